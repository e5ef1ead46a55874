#include "controls/ui/CTableCellEdit.h"

#include "controls/ui/CTableListCtrl.h"
#include "controls/ui/ListQtInput.h"
#include "platform/ByteString.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace qv {

CTableCellEdit::CTableCellEdit(CTableListCtrl& list, int32_t row, int32_t column, const Rect& rect)
    : CellEditBase(list, row, column, kGridEditorId, rect), m_table(list),
      m_initialNumber(list.Content().ItemText(row, 0)) {
    connect(this, &QLineEdit::textChanged, this, [this] { m_table.Table().editorText = Text(); });
}

void CTableCellEdit::MoveTo(CellPos to) {
    // A cell that cannot be edited leaves the editor where it is, refused
    // value or not.
    if (!TableListLogic::EditorRect(m_table.Geometry(), m_table.Content(), to.row, to.column)) return;
    if (RefuseValue()) return;
    m_table.EditSubItem(to.row, to.column);
}

bool CTableCellEdit::RefuseValue() {
    const TableListLogic& logic = m_table.Table();
    if (IsClosing() || !logic.RefusesValue(Text(), Column())) return false;
    // The user is being told already: a refusal queued when the focus left
    // (a press elsewhere) comes due inside that message's own loop.
    if (m_refusing) return true;
    m_refusing = true;
    logic.valueRefused(Row());
    m_refusing = false;
    if (!IsClosing()) {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    }
    return true;
}

void CTableCellEdit::OnEnter() {
    if (RefuseValue()) return;
    // The new editor takes the focus, and this one closes as it loses it;
    // without a next cell the list takes the focus.
    if (m_table.EditSubItem(Row() + 1, Column())) return;
    m_table.setFocus(Qt::OtherFocusReason);
}

std::string CTableCellEdit::StoredText() {
    return Trim(Text());
}

void CTableCellEdit::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (Carry(TableEditorKeyDown(VirtualKeyOf(*event), At(), EditorRows{}))) return;
    if (CharOf(*event) == '\r') return OnEnter();
    TypeKey(event, [](char ch, KeyModifiers m, CellPos at) { return GridEditorChar(ch, m, at); });
}

void CTableCellEdit::keyReleaseEvent(QKeyEvent* event) {
    const EditorRows rows{m_table.Content().ItemCount(), m_table.Geometry().CountPerPage()};
    if (Carry(TableEditorKeyUp(VirtualKeyOf(*event), At(), rows))) {
        event->accept();
        return;
    }
    CellEditBase::keyReleaseEvent(event);
}

void CTableCellEdit::TypeCharacter(QKeyEvent* event, char) {
    DefaultKey(event);
    AfterTyping();
}

void CTableCellEdit::AfterCommit() {
    AfterTyping();
}

void CTableCellEdit::AfterTyping() {
    const std::string trimmed = Trim(Text());
    WidenToText(trimmed);
    Store(trimmed);
    TableListLogic::NumberRow(m_table.Content(), Row(), trimmed);
}

void CTableCellEdit::OnCancel() {
    SetText(InitialText());
    Store(InitialText());
    m_table.Content().SetItemText(Row(), 0, m_initialNumber);
}

void CTableCellEdit::focusOutEvent(QFocusEvent* event) {
    // The focus comes back to the editor with its window.
    if (event->reason() == Qt::ActiveWindowFocusReason) return QLineEdit::focusOutEvent(event);
    CellEditBase::focusOutEvent(event);
}

void CTableCellEdit::FocusLost() {
    if (!Cancelled() && m_table.Table().RefusesValue(Text(), Column())) {
        // The editor stays open with the value; once the focus has settled
        // the owner says why, unless the user was told already and the
        // editor has the focus back, or the window is gone.
        QTimer::singleShot(0, this, [this] {
            if (!hasFocus() && window()->isVisible()) RefuseValue();
        });
        return;
    }
    if (!Cancelled()) {
        const std::string closing = m_table.Table().ClosingText(Text(), Column());
        SetText(closing);
        Store(closing);
    }
    Close();
}

} // namespace qv
