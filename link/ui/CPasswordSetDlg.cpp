#include "link/ui/CPasswordSetDlg.h"

#include "link/PasswordEntry.h"
#include "link/ui/PasswordDialogParts.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>

namespace qv {

CPasswordSetDlg::CPasswordSetDlg(bool connected, int32_t modelFamily, QWidget* parent)
    : QtDialog(parent), m_connected(connected), m_modelFamily(modelFamily) {
    setObjectName(QString::number(kIdd));
    setWindowTitle(QStringLiteral("修改PLC密码"));
    auto* grid = MakePasswordGrid(this);
    AddPasswordRow(this, grid, 0, kIdOldPasswordEdit, QStringLiteral("旧密码:"));
    AddPasswordRow(this, grid, 1, kIdNewPasswordEdit, QStringLiteral("新密码:"));
    AddPasswordRow(this, grid, 2, kIdConfirmationEdit, QStringLiteral("确认新密码:"));
    grid->addWidget(MakePasswordLevelGroup(this), 3, 0, 1, 2);
    grid->addLayout(MakeOkCancelRow(this), 4, 0, 1, 2);
}

bool CPasswordSetDlg::Ask(QWidget* parent, bool connected, int32_t modelFamily, std::string& oldPassword,
                          std::string& newPassword, int32_t& levelIndex) {
    CPasswordSetDlg dialog(connected, modelFamily, parent);
    if (dialog.exec() != Accepted) return false;
    oldPassword = dialog.OldPassword();
    newPassword = dialog.NewPassword();
    levelIndex = dialog.LevelIndex();
    return true;
}

void CPasswordSetDlg::DoDataExchange(DataExchange& dx) {
    ExchangePasswordEdit(dx, kIdOldPasswordEdit, m_old);
    ExchangePasswordEdit(dx, kIdNewPasswordEdit, m_new);
    ExchangePasswordEdit(dx, kIdConfirmationEdit, m_confirmation);
    dx.Radio(kIdPasswordLevel, m_levelIndex);
}

void CPasswordSetDlg::OnOK() {
    if (!UpdateData(true)) return;
    if (!AcceptPasswordChange(*this, m_old, m_new, m_confirmation, m_connected, m_modelFamily)) return;
    EndDialog(Accepted);
}

} // namespace qv
