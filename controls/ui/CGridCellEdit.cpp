/*
 * Routes each key in a grid cell through fixed stages: notice to the owner, moving to another
 * cell, paste, and last typing. The first stage that uses the key up ends the handling. The filter
 * splits the behaviour in two: with 0 the cell follows the text as it is typed, otherwise
 * characters are checked and AfterTyping stores nothing.
 */
#include "controls/ui/CGridCellEdit.h"

#include "controls/CellEditFilter.h"
#include "controls/CellEditNavigation.h"
#include "controls/ui/CGridListCtrl.h"
#include "controls/ui/ListQtInput.h"
#include "platform/qt/QtText.h"

#include <QKeyEvent>

namespace qv {

CGridCellEdit::CGridCellEdit(CGridListCtrl& list, int32_t row, int32_t column, const Rect& rect,
                             int32_t filter)
    : CellEditBase(list, row, column, kGridEditorId, rect), m_grid(list), m_filter(filter) {}

void CGridCellEdit::MoveTo(CellPos to) {
    m_grid.EditSubItem(to.row, to.column);
}

bool CGridCellEdit::BeforePaste() {
    ListOwner* owner = m_grid.Owner();
    return owner && owner->OnEditorPaste();
}

void CGridCellEdit::keyPressEvent(QKeyEvent* event) {
    const uint32_t vk = VirtualKeyOf(*event);
    const KeyModifiers mods = ModifiersOf(*event);
    event->accept();
    if (mods.ctrl && (vk == 'C' || vk == 'V'))
        if (ListOwner* owner = m_grid.Owner()) owner->OnEditorKeyDown(vk);
    if (Carry(GridEditorKeyDown(vk, mods, At(),
                                EditorRows{m_grid.Content().ItemCount(), m_grid.Geometry().CountPerPage()},
                                m_grid.Grid().arrowNavigation != 0)))
        return;
    // A true result means the owner has dealt with the paste itself; without an owner it is false
    // and the key goes on to TypeKey.
    if (event->matches(QKeySequence::Paste) && BeforePaste()) return;
    const TabColumns columns = m_grid.Grid().tabColumns;
    TypeKey(event,
            [columns](char ch, KeyModifiers m, CellPos at) { return GridEditorChar(ch, m, at, columns); });
}

void CGridCellEdit::TypeCharacter(QKeyEvent* event, char ch) {
    // A typed character replaces the selection, so it is tested at the place where it will land.
    // With "12" wholly selected and the cursor at the end, that is 0 and not 2.
    const int32_t start = hasSelectedText() ? selectionStart() : cursorPosition();
    if (!CellEditFilterAccepts(m_filter, ch, Text(), start)) return;
    DefaultKey(event);
    AfterTyping();
}

bool CGridCellEdit::AcceptsCommit(const QString& text) {
    if (m_filter == 0) return true;
    // Characters from 0x80 up are refused before the cast to char, which would cut them to their
    // low byte: U+0131 would become 0x31 and pass for the digit 1.
    for (QChar c : text)
        if (c.unicode() >= 0x80 ||
            !CellEditFilterAccepts(m_filter, char(c.unicode()), Text(), cursorPosition()))
            return false;
    return true;
}

void CGridCellEdit::AfterCommit() {
    AfterTyping();
}

void CGridCellEdit::AfterTyping() {
    if (m_filter != 0) return;
    const std::string text = Text();
    WidenToText(text);
    Store(text);
}

void CGridCellEdit::FocusLost() {
    // An empty optional stands for a cancelled edit. Storing comes before Close, while the editor
    // still has its text.
    Store(Cancelled() ? std::nullopt : std::optional<std::string>(FinalText()));
    Close();
}

} // namespace qv
