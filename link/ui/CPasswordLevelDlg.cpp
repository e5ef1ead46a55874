/*
 * Extends the first-password dialog with a check box that prohibits reading. The base class
 * supplies the grid, the password and the level; this class adds its rows and its part of the
 * exchange. Ask runs the dialog and returns the three results together.
 */
#include "link/ui/CPasswordLevelDlg.h"

#include "link/ui/PasswordDialogParts.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>

namespace qv {

CPasswordLevelDlg::CPasswordLevelDlg(bool connected, int32_t modelFamily, QWidget* parent)
    : FirstPasswordDialog(connected, modelFamily, parent) {
    setObjectName(QString::number(kIdd));
    Grid()->addWidget(MakeControl<QCheckBox>(this, kIdProhibitRead), 3, 0, 1, 2);
    Grid()->addLayout(MakeOkCancelRow(this), 4, 0, 1, 2);
    ApplyDialogTexts(this, kIdd);
}

bool CPasswordLevelDlg::Ask(QWidget* parent, bool connected, int32_t modelFamily, std::string& password,
                            int32_t& levelIndex, bool& prohibitRead) {
    CPasswordLevelDlg dialog(connected, modelFamily, parent);
    // On Cancel the caller's three variables keep their values.
    if (dialog.exec() != Accepted) return false;
    password = dialog.Password();
    levelIndex = dialog.LevelIndex();
    prohibitRead = dialog.ProhibitRead();
    return true;
}

void CPasswordLevelDlg::DoDataExchange(DataExchange& dx) {
    // The base class exchanges its own fields here; without this call the password and level would
    // not be carried over.
    FirstPasswordDialog::DoDataExchange(dx);
    dx.Check(kIdProhibitRead, m_prohibitRead);
}

} // namespace qv
