#pragma once
// Dialog 30754: the change of the program identification code. OK takes the
// old code (8 characters, 63021; hexadecimal, 63022) and the new one typed
// twice alike (63020), 8 characters and hexadecimal; otherwise the message
// is shown and the dialog stays open on the field to fix. Whether the old
// code is the project's is the command's check.
#include "platform/qt/QtDialog.h"

#include <string>

namespace qv {

class CProgIdModifyDlg : public QtDialog {
public:
    static constexpr int kIdd = 30754;
    static constexpr int kIdOldCode = 1168;
    static constexpr int kIdNewCode = 1024;
    static constexpr int kIdConfirmation = 1169;

    explicit CProgIdModifyDlg(QWidget* parent = nullptr);

    // Shows the dialog modally: true with the codes typed on OK.
    static bool Ask(QWidget* parent, std::string& oldCode, std::string& newCode);

    const std::string& OldCode() const { return m_old; }
    const std::string& NewCode() const { return m_new; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;

private:
    std::string m_old;
    std::string m_new;
    std::string m_confirmation;
};

} // namespace qv
