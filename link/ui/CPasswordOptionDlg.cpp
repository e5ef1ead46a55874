/*
 * Completes the first-password fields of the base class with a button row and the texts of its own
 * resource, and returns the password and level of one modal run.
 */
#include "link/ui/CPasswordOptionDlg.h"

#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>

namespace qv {

CPasswordOptionDlg::CPasswordOptionDlg(bool connected, int32_t modelFamily, QWidget* parent)
    : FirstPasswordDialog(connected, modelFamily, parent) {
    setObjectName(QString::number(kIdd));
    Grid()->addLayout(MakeOkCancelRow(this), 3, 0, 1, 2);
    ApplyDialogTexts(this, kIdd);
}

bool CPasswordOptionDlg::Ask(QWidget* parent, bool connected, int32_t modelFamily, std::string& password,
                             int32_t& levelIndex) {
    CPasswordOptionDlg dialog(connected, modelFamily, parent);
    // Without OK the caller's password and level keep their values.
    if (dialog.exec() != Accepted) return false;
    password = dialog.Password();
    levelIndex = dialog.LevelIndex();
    return true;
}

} // namespace qv
