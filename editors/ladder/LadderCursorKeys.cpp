/*
 * Moves the program cursor for the arrow, Home, End and page keys and reports through CursorMove
 * what the view has to do. The position lives in the program as cursorRow, cursorRowKind and
 * cursorColumn, where column -1 is the label and -2 stands for a comment row. Changes of row go
 * through PutCursor, which sets the three together. Left and right leave a row only for a normal
 * row, while the vertical moves also stop on shown comment rows.
 */
#include "editors/ladder/LadderCursorKeys.h"

#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderCellEditing.h"

#include <algorithm>

namespace qv {

namespace {

void PutCursor(CLadderProgram& p, const CLadderRow& row, int32_t normalColumn) {
    p.cursorRow = row.rowNumber;
    p.cursorRowKind = row.kind;
    p.cursorColumn = row.IsNormal() ? normalColumn : -2;
}

bool Shown(const CLadderRow& row) {
    return row.yPosition != -1;
}

// The column a vertical move keeps: -2 of a comment row becomes 0.
int32_t KeptColumn(const CLadderProgram& p) {
    return p.cursorColumn == -2 ? 0 : p.cursorColumn;
}

} // namespace

// Looks only at the row kind, not at whether the row is shown. With 5 rows and r = 2 just row 3 is
// tried.
int32_t NearestNormalRowBelow(const CLadderProgram& p, int32_t r) {
    for (int32_t i = r + 1; i < p.rowCount - 1; ++i)
        if (p.rows[size_t(i)]->IsNormal()) return i;
    return -1;
}

void CursorToElementHead(CLadderProgram& p) {
    const CLadderRow* row = p.GetRow(p.cursorRow);
    if (!row || !row->IsNormal()) return;
    const CLadderCell* cell = row->GetCellAt(p.cursorColumn);
    if (!cell) return;
    LadderCellKind head;
    if (cell->kind == CellCompareMiddle || cell->kind == CellCompareEnd)
        head = CellCompareHead;
    else if (cell->kind == CellBoxMiddle || cell->kind == CellBoxEnd)
        head = CellBoxHead;
    else
        return;
    int32_t c = p.cursorColumn;
    // Walks left to the head: on a comparison in columns 3 to 5, a cursor at 5 ends at 3. Column 0
    // ends the walk whatever its kind.
    while (c > 0 && row->GetCellAt(c)->kind != head)
        --c;
    p.cursorColumn = c;
}

CursorMove MoveCursorLeft(CLadderProgram& p) {
    const CLadderRow* row = p.GetRow(p.cursorRow);
    if (!row) return CursorMove::None;
    if (p.cursorColumn == -1 || p.cursorColumn == -2) {
        if (p.cursorRow == 0) return CursorMove::None;
        const CLadderRow* above = NearestNormalRowAbove(p, p.cursorRow);
        if (!above) return CursorMove::None;
        const int32_t last = p.GetRowCellCount(p.cursorRow) - 2;
        PutCursor(p, *above, last);
        p.cursorRowKind = RowNormal;
        return CursorMove::Quiet;
    }
    // Steps by single cells, so unlike the right move it can land inside a comparison or box.
    --p.cursorColumn;
    return CursorMove::Moved;
}

CursorMove MoveCursorRight(CLadderProgram& p) {
    const CLadderRow* row = p.GetRow(p.cursorRow);
    if (!row || !row->IsNormal() || row->cells.empty()) return CursorMove::None;
    const int32_t last = row->CellCount() - 2;
    // When no row qualifies the cursor is left untouched, which is why the callers can then return
    // None.
    auto toNextRow = [&p]() {
        const int32_t below = NearestNormalRowBelow(p, p.cursorRow);
        if (below < 0) return false;
        PutCursor(p, *p.rows[size_t(below)], -1);
        return true;
    };
    if (p.cursorColumn >= last) return toNextRow() ? CursorMove::Quiet : CursorMove::None;
    const int32_t target = p.cursorColumn + 1;
    const CLadderCell* cell = row->GetCellAt(target);
    if (cell && cell->kind == CellCompareMiddle) {
        // Past the comparison's end cell: the cells of one contact are one stop.
        const int32_t head = p.ElementHeadColumn(*row, target);
        // For a comparison in columns 3 to 5, the step from 3 meets the middle cell at 4, and
        // after becomes 6.
        const int32_t after = ElementEndIndex(*row, head + 1, CellCompareEnd); // the end cell's column + 1
        if (after <= last) {
            p.cursorColumn = after;
            return CursorMove::Moved;
        }
        // The comparison ends the row: on to the next row, or stay.
        return toNextRow() ? CursorMove::Quiet : CursorMove::None;
    }
    // Nothing to the right of a box is a stop: from its head the move leaves the row at once.
    if (cell && (cell->kind == CellBoxMiddle || cell->kind == CellBoxEnd))
        return toNextRow() ? CursorMove::Quiet : CursorMove::None;
    p.cursorColumn = target;
    return CursorMove::Moved;
}

CursorMove MoveCursorUp(CLadderProgram& p) {
    if (p.cursorRow < 1 || p.cursorRow >= p.rowCount) return CursorMove::None;
    for (int32_t r = p.cursorRow - 1; r >= 0; --r) {
        const CLadderRow& row = *p.rows[size_t(r)];
        if (!Shown(row)) continue;
        // The column is kept as it is between normal rows, but a comment row loses it: column 5
        // becomes -2 there, and 0 on the next normal row.
        PutCursor(p, row, KeptColumn(p));
        return CursorMove::Moved;
    }
    return CursorMove::None;
}

CursorMove MoveCursorDown(CLadderProgram& p) {
    if (p.cursorRow < 0 || p.cursorRow >= p.rowCount - 1) return CursorMove::None;
    for (int32_t r = p.cursorRow + 1; r < p.rowCount; ++r) {
        const CLadderRow& row = *p.rows[size_t(r)];
        if (!Shown(row)) continue;
        PutCursor(p, row, KeptColumn(p));
        return CursorMove::Moved;
    }
    return CursorMove::None;
}

CursorMove MoveCursorHome(CLadderProgram& p, bool ctrl) {
    if (ctrl) {
        for (const auto& row : p.rows)
            if (Shown(*row)) {
                PutCursor(p, *row, -1);
                return CursorMove::Moved;
            }
        return CursorMove::None;
    }
    const CLadderRow* row = p.GetRow(p.cursorRow);
    if (row && row->IsNormal()) p.cursorColumn = -1;
    // Reported as moved even on a comment row, where the column stays at -2.
    return CursorMove::Moved;
}

CursorMove MoveCursorEnd(CLadderProgram& p, bool ctrl, int32_t lastUsedColumn) {
    if (ctrl) {
        for (auto it = p.rows.rbegin(); it != p.rows.rend(); ++it)
            if (Shown(**it)) {
                // Never beyond the row's own cells.
                PutCursor(p, **it, std::min(lastUsedColumn, (*it)->CellCount() - 2));
                return CursorMove::Moved;
            }
        return CursorMove::None;
    }
    const CLadderRow* row = p.GetRow(p.cursorRow);
    if (row && row->IsNormal()) {
        // Without cells the subtraction below would give -2, the mark of a comment row.
        if (row->cells.empty()) return CursorMove::None;
        // Columns start at -1, so a row of 12 cells ends at column 10.
        p.cursorColumn = row->CellCount() - 2;
    }
    return CursorMove::Moved;
}

CursorMove MoveCursorPageUp(CLadderProgram& p, int32_t clientHeight) {
    const CLadderRow* start = p.GetRow(p.cursorRow);
    if (!start) return CursorMove::None;
    // With the row's top at 700 and a height of 500 the target is 200; the loop leaves the cursor
    // on the last shown row it meets with a top of at least 200.
    const int32_t target = std::max(0, start->yPosition - clientHeight);
    const int32_t column = std::max(0, p.cursorColumn);
    for (int32_t r = p.cursorRow; r >= 0; --r) {
        const CLadderRow& row = *p.rows[size_t(r)];
        // Must come before the position test: a hidden row's -1 is below any target and would end
        // the walk early.
        if (!Shown(row)) continue;
        if (row.yPosition < target) break;
        PutCursor(p, row, column);
    }
    return CursorMove::Moved;
}

CursorMove MoveCursorPageDown(CLadderProgram& p, int32_t clientHeight) {
    const CLadderRow* start = p.GetRow(p.cursorRow);
    if (!start) return CursorMove::None;
    const int32_t target = start->yPosition + clientHeight;
    const int32_t column = std::max(0, p.cursorColumn);
    for (int32_t r = p.cursorRow; r < p.rowCount; ++r) {
        const CLadderRow& row = *p.rows[size_t(r)];
        // A hidden row's -1 would pass the test below, and the cursor would land on a row that is
        // not drawn.
        if (!Shown(row)) continue;
        if (row.yPosition > target) break;
        PutCursor(p, row, column);
    }
    return CursorMove::Moved;
}

} // namespace qv
