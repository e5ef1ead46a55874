/*
 * Turns Qt's show, accept and reject into one cycle of loading, checking and closing a dialog's
 * fields. The first showing runs OnInitDialog; later accept goes to OnOK, and reject through
 * CloseAskingToSave to OnOK or OnCancel, which close through EndDialog. A derived class lists its
 * fields once, in DoDataExchange, for both loading and saving.
 */
#include "platform/qt/QtDialog.h"

#include "platform/DialogData.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace qv {

void CloseAskingToSave(bool holdsChanges, const std::function<void()>& save,
                       const std::function<void()>& drop) {
    if (holdsChanges) {
        const SaveChangesAnswer answer = AskSaveChanges();
        if (answer == SaveChangesAnswer::Stay) return;
        if (answer == SaveChangesAnswer::Save) return save();
    }
    drop();
}

QtDialog::QtDialog(QWidget* parent) : QDialog(parent) {}

bool QtDialog::UpdateData(bool saveAndValidate) {
    // A new exchange for each pass, so an earlier refusal does not block the next try.
    DataExchange dx(*this, saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed();
}

void QtDialog::DoDataExchange(DataExchange&) {}

void QtDialog::OnInitDialog() {
    if (auto* ok = FindControl<QAbstractButton>(*this, kIdOk)) {
        // The unique connection keeps a second run from making one click call accept twice.
        connect(ok, &QAbstractButton::clicked, this, &QtDialog::accept, Qt::UniqueConnection);
        if (auto* push = qobject_cast<QPushButton*>(ok)) push->setDefault(true);
    }
    // The Cancel button closes as Escape and the close button do: asking
    // first when the dialog holds edits.
    if (auto* cancel = FindControl<QAbstractButton>(*this, kIdCancel))
        connect(cancel, &QAbstractButton::clicked, this, &QtDialog::reject, Qt::UniqueConnection);
    UpdateData(false);
}

void QtDialog::showEvent(QShowEvent* event) {
    if (!m_initialised) {
        // Set before the call, so a show event arriving during OnInitDialog does not run it again.
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void QtDialog::OnOK() {
    if (!UpdateData(true)) return;
    EndDialog(Accepted);
}

void QtDialog::OnCancel() {
    EndDialog(Rejected);
}

// Reaches only the children present at the call; a field added to the area later goes unwatched.
void QtDialog::WatchEdits(QWidget& area) {
    const auto edited = [this] { m_edited = true; };
    // textEdited, unlike textChanged, stays silent when code sets the text, so loading the fields
    // does not count as an edit.
    for (auto* edit : area.findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, this, edited);
    for (auto* combo : area.findChildren<QComboBox*>())
        connect(combo, &QComboBox::activated, this, edited);
    // OK and Cancel close the dialog rather than edit it.
    for (auto* button : area.findChildren<QAbstractButton*>())
        if (button != FindControl(*this, kIdOk) && button != FindControl(*this, kIdCancel))
            connect(button, &QAbstractButton::clicked, this, edited);
}

void QtDialog::EndDialog(int result) {
    done(result);
}

void QtDialog::accept() {
    OnOK();
}

void QtDialog::reject() {
    CloseAskingToSave(
        HoldsChanges(), [this] { OnOK(); }, [this] { OnCancel(); });
}

} // namespace qv
