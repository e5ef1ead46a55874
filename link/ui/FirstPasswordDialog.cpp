/*
 * Base for dialogs that take a password twice and a protection level. The constructor fills grid
 * rows 0 to 2 and applies no dialog texts itself; OnOK exchanges the fields before the two entries
 * are checked.
 */
#include "link/ui/FirstPasswordDialog.h"

#include "link/ui/DialogLabelIds.h"
#include "link/ui/PasswordDialogParts.h"
#include "platform/qt/QtDataExchange.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>

namespace qv {

FirstPasswordDialog::FirstPasswordDialog(bool connected, int32_t modelFamily, QWidget* parent)
    : QtDialog(parent), m_connected(connected), m_modelFamily(modelFamily), m_grid(MakePasswordGrid(this)) {
    AddPasswordRow(this, m_grid, 0, kIdPassword, kIdDialogLabel);
    AddPasswordRow(this, m_grid, 1, kIdConfirmation, kIdDialogLabel + 1);
    m_grid->addWidget(MakePasswordLevelGroup(this, kIdDialogLabel + 2), 2, 0, 1, 2);
}

void FirstPasswordDialog::DoDataExchange(DataExchange& dx) {
    ExchangePasswordEdit(dx, kIdPassword, m_password);
    ExchangePasswordEdit(dx, kIdConfirmation, m_confirmation);
    dx.Radio(kIdPasswordLevel, m_levelIndex);
}

void FirstPasswordDialog::OnOK() {
    if (!UpdateData(true)) return;
    // The check gets the online state and both edit ids along with the entries. When it returns
    // false the dialog stays open.
    if (!AcceptFirstPassword(*this, m_password, m_confirmation, kIdPassword, kIdConfirmation, m_connected,
                             m_modelFamily))
        return;
    EndDialog(Accepted);
}

} // namespace qv
