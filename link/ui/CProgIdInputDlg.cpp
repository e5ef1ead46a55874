/*
 * Gives the shared code entry dialog its resource and edit numbers, and returns the code typed.
 */
#include "link/ui/CProgIdInputDlg.h"

namespace qv {

CProgIdInputDlg::CProgIdInputDlg(QWidget* parent) : CodeEntryDialog(kIdd, kIdCode, parent) {}

bool CProgIdInputDlg::Ask(QWidget* parent, std::string& code) {
    CProgIdInputDlg dialog(parent);
    if (dialog.exec() != Accepted) return false;
    code = dialog.Code();
    return true;
}

} // namespace qv
