#include "link/ui/CPasswordInputDlg.h"

namespace qv {

CPasswordInputDlg::CPasswordInputDlg(QWidget* parent)
    : CodeEntryDialog(kIdPassword, QStringLiteral("输入密码"), QStringLiteral("密码:"), parent) {}

bool CPasswordInputDlg::Ask(QWidget* parent, std::string& password) {
    CPasswordInputDlg dialog(parent);
    if (dialog.exec() != Accepted) return false;
    password = dialog.Password();
    return true;
}

} // namespace qv
