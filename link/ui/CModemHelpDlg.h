#pragma once
// Dialog 232: the modem help, one text and an OK button.
#include "platform/qt/QtDialog.h"

#include <string>

namespace qv {

class CModemHelpDlg : public QtDialog {
public:
    static constexpr int kIdd = 232;
    static constexpr int kIdText = 1204;

    explicit CModemHelpDlg(QWidget* parent = nullptr);

    const std::string& Text() const { return m_text; }

protected:
    void DoDataExchange(DataExchange& dx) override;

private:
    std::string m_text;
};

} // namespace qv
