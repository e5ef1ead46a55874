#include "link/ui/CPasswordModifyDlg.h"

#include "document/MessageText.h"
#include "link/PasswordDialogChecks.h"
#include "link/PasswordEntry.h"
#include "link/ui/PasswordDialogParts.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>

namespace qv {

CPasswordModifyDlg::CPasswordModifyDlg(bool connected, int32_t modelFamily, QWidget* parent)
    : QtDialog(parent), m_connected(connected), m_modelFamily(modelFamily) {
    setWindowTitle(QStringLiteral("修改密码"));
    auto* grid = MakePasswordGrid(this);
    AddPasswordRow(this, grid, 0, kIdOldPassword, QStringLiteral("旧密码:"));
    AddPasswordRow(this, grid, 1, kIdNewPassword, QStringLiteral("新密码:"));
    AddPasswordRow(this, grid, 2, kIdConfirmation, QStringLiteral("确认新密码:"));
    grid->setRowMinimumHeight(3, 4);
    grid->addLayout(MakeOkCancelRow(this), 4, 0, 1, 2);
}

bool CPasswordModifyDlg::Ask(QWidget* parent, bool connected, int32_t modelFamily, std::string& oldPassword,
                             std::string& newPassword) {
    CPasswordModifyDlg dialog(connected, modelFamily, parent);
    if (dialog.exec() != Accepted) return false;
    oldPassword = dialog.OldPassword();
    newPassword = dialog.NewPassword();
    return true;
}

void CPasswordModifyDlg::DoDataExchange(DataExchange& dx) {
    ExchangePasswordEdit(dx, kIdOldPassword, m_old);
    ExchangePasswordEdit(dx, kIdNewPassword, m_new);
    ExchangePasswordEdit(dx, kIdConfirmation, m_confirmation);
}

void CPasswordModifyDlg::OnOK() {
    if (!UpdateData(true)) return;
    if (!AcceptPasswordChange(*this, m_old, m_new, m_confirmation, m_connected, m_modelFamily)) return;
    EndDialog(Accepted);
}

} // namespace qv
