/*
 * Builds the password change dialog from the base class's fields by adding the buttons and its own
 * resource texts, and runs it modally in one call.
 */
#include "link/ui/CPasswordModifyDlg.h"

#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>

namespace qv {

CPasswordModifyDlg::CPasswordModifyDlg(bool connected, int32_t modelFamily, QWidget* parent)
    : PasswordChangeDialog(connected, modelFamily, parent) {
    setObjectName(QString::number(kIdd));
    // Row 3 holds nothing in this dialog and only sets the buttons apart.
    Grid()->setRowMinimumHeight(3, 4);
    Grid()->addLayout(MakeOkCancelRow(this), 4, 0, 1, 2);
    ApplyDialogTexts(this, kIdd);
}

bool CPasswordModifyDlg::Ask(QWidget* parent, bool connected, int32_t modelFamily, std::string& oldPassword,
                             std::string& newPassword) {
    CPasswordModifyDlg dialog(connected, modelFamily, parent);
    // On Cancel neither output string is touched.
    if (dialog.exec() != Accepted) return false;
    oldPassword = dialog.OldPassword();
    newPassword = dialog.NewPassword();
    return true;
}

} // namespace qv
