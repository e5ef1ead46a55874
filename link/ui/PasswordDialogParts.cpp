/*
 * Builds the shared pieces of the password dialogs and runs their checks on OK. A dialog makes the
 * grid first, adds rows to it, and later exchanges each edit's text with a string. The two Accept
 * functions take those strings: a non-zero message number is a refusal, and zero lets the dialog
 * close after an optional note.
 */
#include "link/ui/PasswordDialogParts.h"

#include "document/MessageText.h"
#include "link/PasswordDialogChecks.h"
#include "link/PasswordEntry.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

QGridLayout* MakePasswordGrid(QWidget* dialog) {
    auto* grid = new QGridLayout(dialog);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    return grid;
}

QLineEdit* AddPasswordRow(QWidget* dialog, QGridLayout* grid, int row, int id, int labelId) {
    auto* edit = MakeControl<QLineEdit>(dialog, id);
    // Room for the 8 digits with space to spare.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("W")) * 14);
    auto* text = MakeControl<QLabel>(dialog, labelId);
    text->setBuddy(edit);
    grid->addWidget(text, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

QGroupBox* MakePasswordLevelGroup(QWidget* dialog, int labelId) {
    auto* box = MakeControl<QGroupBox>(dialog, labelId);
    auto* radios = new QVBoxLayout(box);
    // The button group is exclusive, so checking one radio clears the others; the dialog owns it
    // and deletes it.
    auto* group = new QButtonGroup(dialog);
    for (int id : {kIdPasswordLevel, kIdPasswordLevel2, kIdPasswordLevel3}) {
        auto* radio = MakeControl<QRadioButton>(box, id);
        group->addButton(radio);
        radios->addWidget(radio);
    }
    return box;
}

void FocusPasswordEdit(QWidget& dialog, int id) {
    // Nothing happens when the dialog has no edit of this id.
    if (auto* edit = FindControl<QLineEdit>(dialog, id)) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

void ExchangePasswordEdit(DataExchange& dx, int id, std::string& text) {
    dx.Text(id, text);
    // The limit counts bytes, so a two-byte character uses up two of the eight.
    dx.MaxBytes(id, text, kPasswordEntryLength);
}

bool AcceptFirstPassword(QWidget& dialog, const std::string& password, const std::string& confirmation,
                         int passwordId, int confirmationId, bool connected, int32_t modelFamily) {
    if (const int32_t message = PasswordFirstSetMessage(password, confirmation)) {
        ShowMessage(message);
        FocusPasswordEdit(dialog, message == kPasswordsDifferText ? confirmationId : passwordId);
        return false;
    }
    // The note only informs: the password is accepted whether or not there is one. The last
    // argument is true for a first password and false for a change.
    if (const int32_t note = PasswordEffectNote(connected, modelFamily, true)) ShowMessage(note);
    return true;
}

bool AcceptPasswordChange(QWidget& dialog, const std::string& oldPassword, const std::string& newPassword,
                          const std::string& confirmation, bool connected, int32_t modelFamily) {
    if (const int32_t message = PasswordChangeMessage(oldPassword, newPassword, confirmation)) {
        ShowMessage(message);
        // An ill-formed entry can be the old or the new password, so the old one is tested again
        // by itself. With a well-formed old password, two new ones that differ send the focus to
        // the confirmation, and any other refusal sends it to the new password.
        const int field = PasswordEntryMessage(oldPassword) != 0 ? kIdOldPasswordEdit
                          : message == kPasswordsDifferText      ? kIdConfirmationEdit
                                                                 : kIdNewPasswordEdit;
        FocusPasswordEdit(dialog, field);
        return false;
    }
    if (const int32_t note = PasswordEffectNote(connected, modelFamily, false)) ShowMessage(note);
    return true;
}

} // namespace qv
