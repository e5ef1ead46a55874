#include "link/ui/CPasswordOptionDlg.h"

#include "link/PasswordEntry.h"
#include "link/ui/PasswordDialogParts.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>

namespace qv {

CPasswordOptionDlg::CPasswordOptionDlg(bool connected, int32_t modelFamily, QWidget* parent)
    : QtDialog(parent), m_connected(connected), m_modelFamily(modelFamily) {
    setObjectName(QString::number(kIdd));
    setWindowTitle(QStringLiteral("设置PLC密码"));
    auto* grid = MakePasswordGrid(this);
    AddPasswordRow(this, grid, 0, kIdPassword, QStringLiteral("密码:"));
    AddPasswordRow(this, grid, 1, kIdConfirmation, QStringLiteral("确认密码:"));
    grid->addWidget(MakePasswordLevelGroup(this), 2, 0, 1, 2);
    grid->addLayout(MakeOkCancelRow(this), 3, 0, 1, 2);
}

bool CPasswordOptionDlg::Ask(QWidget* parent, bool connected, int32_t modelFamily, std::string& password,
                             int32_t& levelIndex) {
    CPasswordOptionDlg dialog(connected, modelFamily, parent);
    if (dialog.exec() != Accepted) return false;
    password = dialog.Password();
    levelIndex = dialog.LevelIndex();
    return true;
}

void CPasswordOptionDlg::DoDataExchange(DataExchange& dx) {
    ExchangePasswordEdit(dx, kIdPassword, m_password);
    ExchangePasswordEdit(dx, kIdConfirmation, m_confirmation);
    dx.Radio(kIdPasswordLevel, m_levelIndex);
}

void CPasswordOptionDlg::OnOK() {
    if (!UpdateData(true)) return;
    if (!AcceptFirstPassword(*this, m_password, m_confirmation, kIdPassword, kIdConfirmation, m_connected,
                             m_modelFamily))
        return;
    EndDialog(Accepted);
}

} // namespace qv
