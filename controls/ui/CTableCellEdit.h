#pragma once
// The table list's cell editor: Up and Down move it a row, Page Up and Page
// Down a page (on key release); Tab, Shift+Tab and Enter as in the grid
// editor. Every character typed widens it to its text, stores the trimmed
// text at once and numbers an unnumbered row. Closing stores the text,
// turning an empty or unacceptable value into "0". Esc ends the edit with
// the cell (and the row's number) as they were before it.
#include "controls/CellEditNavigation.h"
#include "controls/ui/CellEditBase.h"

namespace qv {

class CTableListCtrl;

class CTableCellEdit : public CellEditBase {
    Q_OBJECT
public:
    CTableCellEdit(CTableListCtrl& list, int32_t row, int32_t column, const Rect& rect);

    bool Cancelled() const { return m_cancelled; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void FocusLost() override;
    void AfterCommit() override;

private:
    void MoveTo(CellPos to);
    // Stores the text trimmed.
    void StoreTrimmed(const std::string& text);
    void AfterTyping();
    // Puts the cell and the row's number back as they were.
    void Restore();

    CTableListCtrl& m_table;
    std::string m_initialNumber; // column 0 of the row when the edit began
    bool m_cancelled = false;
};

} // namespace qv
