/*
 * Checks each typed change to an editable combo box after the line edit has already taken it, and
 * undoes it if the rule refuses. Accepted text becomes the new fallback, and cursor and selection
 * signals keep a matching position beside it. Choosing a list entry bypasses the rule and is
 * remembered as it is.
 */
#include "editors/fbd/ui/FBDComboTextFilter.h"

#include "platform/qt/QtText.h"

#include <QComboBox>
#include <QLineEdit>

namespace qv {

// The combo box must already be editable, since lineEdit() is null otherwise. As its child, the
// filter is deleted with it.
FBDComboTextFilter::FBDComboTextFilter(QComboBox* combo, Rule rule)
    : QObject(combo), m_combo(combo), m_rule(std::move(rule)) {
    QLineEdit* edit = combo->lineEdit();
    connect(edit, &QLineEdit::textEdited, this, [this] { OnEdited(); });
    connect(edit, &QLineEdit::cursorPositionChanged, this, [this] { OnCursorMoved(); });
    connect(edit, &QLineEdit::selectionChanged, this, [this] { OnCursorMoved(); });
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { Remember(); });
    Remember();
}

void FBDComboTextFilter::Remember() {
    QLineEdit* edit = m_combo->lineEdit();
    m_previous = edit->text();
    OnCursorMoved();
}

// The selection is remembered only while the text is the accepted one, so
// a refused change puts back the selection the user had before it.
void FBDComboTextFilter::OnCursorMoved() {
    QLineEdit* edit = m_combo->lineEdit();
    if (edit->text() != m_previous) return;
    m_cursor = edit->cursorPosition();
    // -1 marks no selection, because 0 is a valid start.
    m_selectionStart = edit->hasSelectedText() ? edit->selectionStart() : -1;
    m_selectionLength = edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
}

void FBDComboTextFilter::OnEdited() {
    QLineEdit* edit = m_combo->lineEdit();
    const FBDEditVerdict verdict = m_rule(ToCodePage(edit->text()));
    if (verdict == FBDEditVerdict::Keep) {
        Remember();
        return;
    }
    // setText does not emit textEdited, so the rule is not run again.
    edit->setText(m_previous);
    if (verdict == FBDEditVerdict::RestoreSelectAll)
        edit->selectAll();
    else if (m_selectionStart >= 0)
        edit->setSelection(m_selectionStart, m_selectionLength);
    else
        edit->setCursorPosition(m_cursor);
    OnCursorMoved();
}

} // namespace qv
