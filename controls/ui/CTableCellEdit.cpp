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

std::string CTableCellEdit::StoredText() const {
    return Trim(Text());
}

void CTableCellEdit::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (Carry(TableEditorKeyDown(VirtualKeyOf(*event), At(), EditorRows{}))) return;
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

void CTableCellEdit::FocusLost() {
    if (!Cancelled()) {
        const std::string closing = m_table.Table().ClosingText(Text(), Column());
        SetText(closing);
        Store(closing);
    }
    Close();
}

} // namespace qv
