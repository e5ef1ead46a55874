/*
 * Asks for a password in a modal code entry dialog and changes the caller's string only on OK.
 */
#include "link/ui/CPasswordInputDlg.h"

namespace qv {

CPasswordInputDlg::CPasswordInputDlg(QWidget* parent) : CodeEntryDialog(kIdd, kIdPassword, parent) {}

bool CPasswordInputDlg::Ask(QWidget* parent, std::string& password) {
    CPasswordInputDlg dialog(parent);
    if (dialog.exec() != Accepted) return false;
    password = dialog.Password();
    return true;
}

} // namespace qv
