/*
 * Sets out three password rows and, on OK, copies the edits into the strings, checks them together
 * and closes only when the check accepts them.
 */
#include "link/ui/PasswordChangeDialog.h"

#include "link/ui/DialogLabelIds.h"
#include "platform/qt/QtDataExchange.h"

#include <QtWidgets/QGridLayout>

namespace qv {

PasswordChangeDialog::PasswordChangeDialog(bool connected, int32_t modelFamily, QWidget* parent)
    : QtDialog(parent), m_connected(connected), m_modelFamily(modelFamily), m_grid(MakePasswordGrid(this)) {
    AddPasswordRow(this, m_grid, 0, kIdOldPassword, kIdDialogLabel);
    AddPasswordRow(this, m_grid, 1, kIdNewPassword, kIdDialogLabel + 1);
    AddPasswordRow(this, m_grid, 2, kIdConfirmation, kIdDialogLabel + 2);
}

void PasswordChangeDialog::DoDataExchange(DataExchange& dx) {
    ExchangePasswordEdit(dx, kIdOldPassword, m_old);
    ExchangePasswordEdit(dx, kIdNewPassword, m_new);
    ExchangePasswordEdit(dx, kIdConfirmation, m_confirmation);
}

void PasswordChangeDialog::OnOK() {
    // The check below reads the strings, not the edits, so the exchange must come first; if either
    // step fails, the dialog stays open.
    if (!UpdateData(true)) return;
    if (!AcceptPasswordChange(*this, m_old, m_new, m_confirmation, m_connected, m_modelFamily)) return;
    EndDialog(Accepted);
}

} // namespace qv
