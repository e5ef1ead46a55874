#pragma once
// The table list's cell editor: Up and Down move it a row, Page Up and Page
// Down a page (on key release); Tab, Shift+Tab and Enter as in the grid
// editor. Every character typed widens it to its text, stores the trimmed
// text at once and numbers an unnumbered row. Closing stores the text,
// turning an empty or unacceptable value into "0". Esc ends the edit with
// the cell (and the row's number) as they were before it.
#include "controls/ui/CellEditBase.h"

namespace qv {

class CTableListCtrl;

class CTableCellEdit : public CellEditBase {
    Q_OBJECT
public:
    CTableCellEdit(CTableListCtrl& list, int32_t row, int32_t column, const Rect& rect);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void FocusLost() override;
    void AfterCommit() override;
    void MoveTo(CellPos to) override;
    // Stored trimmed.
    std::string StoredText() const override;
    // Puts the cell and the row's number back as they were.
    void OnCancel() override;
    void TypeCharacter(QKeyEvent* event, char ch) override;

private:
    void AfterTyping();

    CTableListCtrl& m_table;
    std::string m_initialNumber; // column 0 of the row when the edit began
};

} // namespace qv
