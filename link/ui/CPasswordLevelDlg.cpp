#include "link/ui/CPasswordLevelDlg.h"

#include "link/PasswordEntry.h"
#include "link/ui/PasswordDialogParts.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>

namespace qv {

CPasswordLevelDlg::CPasswordLevelDlg(bool connected, int32_t modelFamily, QWidget* parent)
    : QtDialog(parent), m_connected(connected), m_modelFamily(modelFamily) {
    setWindowTitle(QStringLiteral("设置工程密码"));
    auto* grid = MakePasswordGrid(this);
    AddPasswordRow(this, grid, 0, kIdPassword, QStringLiteral("密码:"));
    AddPasswordRow(this, grid, 1, kIdConfirmation, QStringLiteral("确认密码:"));
    grid->addWidget(MakePasswordLevelGroup(this), 2, 0, 1, 2);
    grid->addWidget(MakeControl<QCheckBox>(this, kIdProhibitRead, QStringLiteral("禁止从PLC读出程序")), 3, 0,
                    1, 2);
    grid->addLayout(MakeOkCancelRow(this), 4, 0, 1, 2);
}

bool CPasswordLevelDlg::Ask(QWidget* parent, bool connected, int32_t modelFamily, std::string& password,
                            int32_t& levelIndex, bool& prohibitRead) {
    CPasswordLevelDlg dialog(connected, modelFamily, parent);
    if (dialog.exec() != Accepted) return false;
    password = dialog.Password();
    levelIndex = dialog.LevelIndex();
    prohibitRead = dialog.ProhibitRead();
    return true;
}

void CPasswordLevelDlg::DoDataExchange(DataExchange& dx) {
    ExchangePasswordEdit(dx, kIdPassword, m_password);
    ExchangePasswordEdit(dx, kIdConfirmation, m_confirmation);
    dx.Radio(kIdPasswordLevel, m_levelIndex);
    dx.Check(kIdProhibitRead, m_prohibitRead);
}

void CPasswordLevelDlg::OnOK() {
    if (!UpdateData(true)) return;
    if (!AcceptFirstPassword(*this, m_password, m_confirmation, kIdPassword, kIdConfirmation, m_connected,
                             m_modelFamily))
        return;
    EndDialog(Accepted);
}

} // namespace qv
