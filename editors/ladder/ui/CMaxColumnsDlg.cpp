/*
 * Lets the user edit a column count and checks it at two moments. Each keystroke goes through the
 * data exchange, which puts the last good count back if the text is refused. The range is checked
 * only on OK, so a number that is too small may stand while typing.
 */
#include "editors/ladder/ui/CMaxColumnsDlg.h"

#include "editors/ladder/MaxColumnsSetting.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qv {

CMaxColumnsDlg::CMaxColumnsDlg(uint32_t columnsIn, int32_t minimum, QWidget* parent)
    : QtDialog(parent), columns(columnsIn), m_minimum(minimum) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_edit = MakeControl<QLineEdit>(this, kColumnsEditId);
    m_edit->setMinimumWidth(120);
    form->addRow(DialogText(kIdd, kColumnsLabelText), m_edit);
    layout->addLayout(form);
    layout->addLayout(MakeOkCancelRow(this));
    connect(m_edit, &QLineEdit::textEdited, this, [this] { OnChangeColumns(); });
}

void CMaxColumnsDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kColumnsEditId, columns);
}

void CMaxColumnsDlg::OnChangeColumns() {
    // Writing the old count back must not start another check.
    if (m_restoring) return;
    // Saved first, since a refused exchange may leave columns changed.
    const uint32_t previous = columns;
    if (UpdateData(true)) return;
    // The data exchange has shown its refusal; the last good count comes back.
    columns = previous;
    m_restoring = true;
    UpdateData(false);
    m_restoring = false;
}

void CMaxColumnsDlg::OnOK() {
    if (!UpdateData(true)) return;
    const MaxColumnsRefusal refusal = CheckMaxColumns(columns, m_minimum);
    // A messageId of 0 means the count is accepted.
    if (refusal.messageId != 0) {
        Ui().MessageBox(MaxColumnsMessage(refusal), {}, MsgBox::Ok);
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    EndDialog(QDialog::Accepted);
}

} // namespace qv
