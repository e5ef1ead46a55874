#include "link/ui/CodeEntryDialog.h"

#include "document/MessageText.h"
#include "link/PasswordEntry.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"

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
    return edit.fontMetrics().horizontalAdvance(QStringLiteral("W")) * 16;
}

} // namespace

CodeEntryDialog::CodeEntryDialog(int editId, const QString& caption, const QString& label, QWidget* parent)
    : QtDialog(parent), m_editId(editId) {
    setWindowTitle(caption);
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(14);
    auto* edit = MakeControl<QLineEdit>(this, editId);
    edit->setMinimumWidth(EditWidth(*edit));
    auto* labelText = new QLabel(label, this);
    labelText->setBuddy(edit);
    grid->addWidget(labelText, 0, 0);
    grid->addWidget(edit, 0, 1);
    QHBoxLayout* buttons = MakeOkCancelRow(this);
    grid->addLayout(buttons, 1, 0, 1, 2);
}

void CodeEntryDialog::DoDataExchange(DataExchange& dx) {
    dx.Text(m_editId, m_text);
    dx.MaxBytes(m_editId, m_text, kPasswordEntryLength);
}

void CodeEntryDialog::OnOK() {
    if (!UpdateData(true)) return;
    if (const int32_t message = PasswordEntryMessage(m_text)) {
        ShowMessage(message);
        if (auto* edit = FindControl<QLineEdit>(*this, m_editId)) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
        }
        return;
    }
    EndDialog(Accepted);
}

} // namespace qv
