/*
 * Lays out one labelled edit with an OK and Cancel row, for derived dialogs that supply the dialog
 * number and the edit's id. On OK the text is exchanged into m_text and checked there; the dialog
 * ends only when no message results.
 */
#include "link/ui/CodeEntryDialog.h"

#include "document/MessageText.h"
#include "link/PasswordEntry.h"
#include "link/ui/DialogLabelIds.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace qv {

namespace {

// Room for the 8 digits with space to spare, so that the caption fits the
// window too.
int EditWidth(const QLineEdit& edit) {
    // Measured with a wide letter in the edit's own font: a W of 12 pixels gives 192.
    return edit.fontMetrics().horizontalAdvance(QStringLiteral("W")) * 16;
}

} // namespace

CodeEntryDialog::CodeEntryDialog(int dialogId, int editId, QWidget* parent)
    : QtDialog(parent), m_editId(editId) {
    setObjectName(QString::number(dialogId));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(14);
    auto* edit = MakeControl<QLineEdit>(this, editId);
    edit->setMinimumWidth(EditWidth(*edit));
    auto* labelText = MakeControl<QLabel>(this, kIdDialogLabel);
    // A shortcut key in the label's text moves the focus to the edit.
    labelText->setBuddy(edit);
    grid->addWidget(labelText, 0, 0);
    grid->addWidget(edit, 0, 1);
    QHBoxLayout* buttons = MakeOkCancelRow(this);
    // A row in a grid of unequal spacings gets none of its own: keep the
    // buttons apart.
    buttons->setSpacing(grid->horizontalSpacing());
    grid->addLayout(buttons, 1, 0, 1, 2);
    ApplyDialogTexts(this, dialogId);
}

void CodeEntryDialog::DoDataExchange(DataExchange& dx) {
    // Text goes first, so that the length limit is checked on the text just read. The limit counts
    // bytes, not characters.
    dx.Text(m_editId, m_text);
    dx.MaxBytes(m_editId, m_text, kPasswordEntryLength);
}

void CodeEntryDialog::OnOK() {
    if (!UpdateData(true)) return;
    // 0 means the text is accepted.
    if (const int32_t message = PasswordEntryMessage(m_text)) {
        ShowMessage(message);
        if (auto* edit = FindControl<QLineEdit>(*this, m_editId)) {
            edit->setFocus(Qt::OtherFocusReason);
            // With everything selected, the next key typed replaces the refused text.
            edit->selectAll();
        }
        return;
    }
    EndDialog(Accepted);
}

} // namespace qv
