#pragma once
// The table list's cell editor: Up and Down move it a row, Page Up and Page
// Down a page (on key release); Tab, Shift+Tab and Esc as in the grid
// editor; Enter ends the edit of the cell and goes on in the same column of
// the next row (ending the edit on the last). Every character typed widens
// it to its text, stores the trimmed text at once and numbers an unnumbered
// row. Closing stores the text, turning an empty or unacceptable value into
// "0" unless the list's owner says why it refuses values: a refused value
// then keeps the editor open (Enter, a move, the focus going elsewhere in
// the window), the owner tells the user why, and the editor takes the focus
// back with its text selected, so that the user fixes the value or presses
// Esc. Esc ends the edit with the cell (and the row's number) as they were
// before it. The window going inactive (a message box, another program)
// leaves the edit open.
#include "controls/ui/CellEditBase.h"

namespace qv {

class CTableListCtrl;

class CTableCellEdit : public CellEditBase {
    Q_OBJECT
public:
    CTableCellEdit(CTableListCtrl& list, int32_t row, int32_t column, const Rect& rect);

    // When the list's owner refuses the value being typed: the owner is told
    // (it says why) and the editor keeps the focus with its text selected;
    // true. False, with nothing done, for a value it takes.
    bool RefuseValue();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void FocusLost() override;
    void AfterCommit() override;
    void MoveTo(CellPos to) override;
    // Stored trimmed.
    std::string StoredText() override;
    // Puts the cell and the row's number back as they were.
    void OnCancel() override;
    void TypeCharacter(QKeyEvent* event, char ch) override;

private:
    void AfterTyping();
    // Enter: see the file comment.
    void OnEnter();

    CTableListCtrl& m_table;
    std::string m_initialNumber; // column 0 of the row when the edit began
    bool m_refusing = false;     // the owner is telling the user why
};

} // namespace qv
