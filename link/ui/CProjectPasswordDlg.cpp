#include "link/ui/CProjectPasswordDlg.h"

#include "document/MessageText.h"
#include "link/PasswordDialogChecks.h"
#include "link/PasswordEntry.h"
#include "link/ui/PasswordDialogParts.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>

namespace qv {

CProjectPasswordDlg::CProjectPasswordDlg(bool connected, int32_t modelFamily, QWidget* parent)
    : QtDialog(parent), m_connected(connected), m_modelFamily(modelFamily) {
    setWindowTitle(QStringLiteral("修改工程密码"));
    auto* grid = MakePasswordGrid(this);
    // The old password first, as in the program password's change.
    AddPasswordRow(this, grid, 0, kIdOldPassword, QStringLiteral("旧密码:"));
    AddPasswordRow(this, grid, 1, kIdNewPassword, QStringLiteral("新密码:"));
    AddPasswordRow(this, grid, 2, kIdConfirmation, QStringLiteral("确认新密码:"));
    grid->addWidget(MakePasswordLevelGroup(this), 3, 0, 1, 2);
    grid->addWidget(MakeControl<QCheckBox>(this, kIdProhibitRead, QStringLiteral("禁止从PLC读出程序")), 4, 0,
                    1, 2);
    grid->addLayout(MakeOkCancelRow(this), 5, 0, 1, 2);
}

bool CProjectPasswordDlg::Ask(QWidget* parent, bool connected, int32_t modelFamily, std::string& oldPassword,
                              std::string& newPassword, int32_t& levelIndex, bool& prohibitRead) {
    CProjectPasswordDlg dialog(connected, modelFamily, parent);
    if (dialog.exec() != Accepted) return false;
    oldPassword = dialog.OldPassword();
    newPassword = dialog.NewPassword();
    levelIndex = dialog.LevelIndex();
    prohibitRead = dialog.ProhibitRead();
    return true;
}

void CProjectPasswordDlg::DoDataExchange(DataExchange& dx) {
    ExchangePasswordEdit(dx, kIdNewPassword, m_new);
    ExchangePasswordEdit(dx, kIdConfirmation, m_confirmation);
    ExchangePasswordEdit(dx, kIdOldPassword, m_old);
    dx.Radio(kIdPasswordLevel, m_levelIndex);
    dx.Check(kIdProhibitRead, m_prohibitRead);
}

void CProjectPasswordDlg::OnOK() {
    if (!UpdateData(true)) return;
    if (!AcceptPasswordChange(*this, m_old, m_new, m_confirmation, m_connected, m_modelFamily)) return;
    EndDialog(Accepted);
}

} // namespace qv
