/*
 * Adds the level group, the read-protection box and the button row to the grid of the
 * password-change base class, and moves the values between controls and members. Ask runs the
 * dialog and copies the results out through the base's and its own accessors.
 */
#include "link/ui/CProjectPasswordDlg.h"

#include "link/ui/DialogLabelIds.h"
#include "link/ui/PasswordDialogParts.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>

namespace qv {

CProjectPasswordDlg::CProjectPasswordDlg(bool connected, int32_t modelFamily, QWidget* parent)
    : PasswordChangeDialog(connected, modelFamily, parent) {
    setObjectName(QString::number(kIdd));
    QGridLayout* grid = Grid();
    // The level group takes label number 3 counted from kIdDialogLabel, 0xE003. Each row added
    // here spans both columns.
    grid->addWidget(MakePasswordLevelGroup(this, kIdDialogLabel + 3), 3, 0, 1, 2);
    grid->addWidget(MakeControl<QCheckBox>(this, kIdProhibitRead), 4, 0, 1, 2);
    grid->addLayout(MakeOkCancelRow(this), 5, 0, 1, 2);
    // Comes after the controls are made: it fills them by their ids, so a control added later
    // would stay without its text.
    ApplyDialogTexts(this, kIdd);
}

bool CProjectPasswordDlg::Ask(QWidget* parent, bool connected, int32_t modelFamily, std::string& oldPassword,
                              std::string& newPassword, int32_t& levelIndex, bool& prohibitRead) {
    CProjectPasswordDlg dialog(connected, modelFamily, parent);
    // On cancel the caller's four output values stay as they were.
    if (dialog.exec() != Accepted) return false;
    oldPassword = dialog.OldPassword();
    newPassword = dialog.NewPassword();
    levelIndex = dialog.LevelIndex();
    prohibitRead = dialog.ProhibitRead();
    return true;
}

// The new password's edits are exchanged before the old one's: a text too
// long is reported on the new password first.
void CProjectPasswordDlg::DoDataExchange(DataExchange& dx) {
    ExchangePasswordEdit(dx, kIdNewPassword, m_new);
    ExchangePasswordEdit(dx, kIdConfirmation, m_confirmation);
    ExchangePasswordEdit(dx, kIdOldPassword, m_old);
    dx.Radio(kIdPasswordLevel, m_levelIndex);
    dx.Check(kIdProhibitRead, m_prohibitRead);
}

} // namespace qv
