/*
 * Extends the password change dialog with a protection level group, which is exchanged together
 * with the base class's passwords, and returns all of it from one modal run.
 */
#include "link/ui/CPasswordSetDlg.h"

#include "link/ui/DialogLabelIds.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>

namespace qv {

CPasswordSetDlg::CPasswordSetDlg(bool connected, int32_t modelFamily, QWidget* parent)
    : PasswordChangeDialog(connected, modelFamily, parent) {
    setObjectName(QString::number(kIdd));
    Grid()->addWidget(MakePasswordLevelGroup(this, kIdDialogLabel + 3), 3, 0, 1, 2);
    Grid()->addLayout(MakeOkCancelRow(this), 4, 0, 1, 2);
    ApplyDialogTexts(this, kIdd);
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
    // The base exchange has to stay in this override, since it carries the password fields. The
    // level is a zero-based radio index: the opening value 1 picks the second button, level 2.
    PasswordChangeDialog::DoDataExchange(dx);
    dx.Radio(kIdPasswordLevel, m_levelIndex);
}

} // namespace qv
