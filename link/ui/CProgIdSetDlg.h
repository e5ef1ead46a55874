#pragma once
// Dialog 30752: a first program identification code, typed twice. OK takes
// it only when both entries are alike (63020), it has 8 characters (63021)
// and is hexadecimal (63022); otherwise the message is shown and the dialog
// stays open on the field to fix. Dialog 30755 (CPlcIdDlg) is the same for
// the controller identification code.
#include "platform/qt/QtDialog.h"

#include <string>

namespace qv {

class CProgIdSetDlg : public QtDialog {
public:
    static constexpr int kIdd = 30752;
    static constexpr int kIdCode = 1171;
    static constexpr int kIdConfirmation = 1172;

    explicit CProgIdSetDlg(QWidget* parent = nullptr);

    // Shows the dialog modally: true with the code typed on OK.
    static bool Ask(QWidget* parent, std::string& code);

    const std::string& Code() const { return m_code; }

protected:
    // idd: the dialog number whose caption and labels it shows.
    CProgIdSetDlg(int idd, QWidget* parent);

    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;

private:
    std::string m_code;
    std::string m_confirmation;
};

} // namespace qv
