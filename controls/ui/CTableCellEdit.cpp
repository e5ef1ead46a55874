#include "controls/ui/CTableCellEdit.h"

#include "controls/ui/CTableListCtrl.h"
#include "controls/ui/ListQtInput.h"
#include "platform/ByteString.h"

#include <QKeyEvent>

namespace qv {

CTableCellEdit::CTableCellEdit(CTableListCtrl& list, int32_t row, int32_t column, const Rect& rect)
    : CellEditBase(list, row, column, kGridEditorId, rect), m_table(list),
      m_initialNumber(list.Content().ItemText(row, 0)) {
    connect(this, &QLineEdit::textChanged, this, [this] { m_table.Table().editorText = Text(); });
}

void CTableCellEdit::MoveTo(CellPos to) {
    m_table.EditSubItem(to.row, to.column);
}

void CTableCellEdit::StoreTrimmed(const std::string& text) {
    Store(Trim(text));
}

void CTableCellEdit::keyPressEvent(QKeyEvent* event) {
    const CellPos at{Row(), Column()};
    event->accept();
    const EditorAction key = TableEditorKeyDown(VirtualKeyOf(*event), at, EditorRows{});
    if (key.kind == EditorAction::Move) return MoveTo(key.to);
    if (key.kind == EditorAction::Ignore) return;

    const char ch = CharOf(*event);
    if (ch == 0) return DefaultKey(event);
    const EditorAction typed = GridEditorChar(ch, ModifiersOf(*event), at);
    switch (typed.kind) {
    case EditorAction::Move:
        return MoveTo(typed.to);
    case EditorAction::Ignore:
        return;
    case EditorAction::Store:
        StoreTrimmed(Text());
        if (!(typed.to == at)) MoveTo(typed.to);
        return;
    case EditorAction::Cancel:
        m_cancelled = true;
        Restore();
        m_table.setFocus(Qt::OtherFocusReason);
        return;
    case EditorAction::Default:
        break;
    }
    DefaultKey(event);
    AfterTyping();
}

void CTableCellEdit::keyReleaseEvent(QKeyEvent* event) {
    const EditorAction key =
        TableEditorKeyUp(VirtualKeyOf(*event), CellPos{Row(), Column()},
                         EditorRows{m_table.Content().ItemCount(), m_table.Geometry().CountPerPage()});
    if (key.kind == EditorAction::Move) {
        event->accept();
        return MoveTo(key.to);
    }
    CellEditBase::keyReleaseEvent(event);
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

void CTableCellEdit::Restore() {
    SetText(InitialText());
    Store(InitialText());
    m_table.Content().SetItemText(Row(), 0, m_initialNumber);
}

void CTableCellEdit::FocusLost() {
    if (!m_cancelled) {
        const std::string closing = m_table.Table().ClosingText(Text(), Column());
        SetText(closing);
        Store(closing);
    }
    Close();
}

} // namespace qv
