/*
 * Sets and clears the selected marks of rows and cells for a drag over the ladder. The marking
 * functions only add marks, so those of an earlier, larger drag stay until ClearSelectionMarks
 * resets them.
 */
#include "editors/ladder/LadderDragMarking.h"

#include "core/ladder/CLadderProgram.h"
#include "editors/ladder/LadderElementSpan.h"

#include <algorithm>

namespace qv {

void ClearSelectionMarks(CLadderProgram& program) {
    for (const auto& row : program.rows) {
        row->selected = 0;
        for (const auto& cell : row->cells)
            cell->selected = 0;
    }
}

// Moves the anchor up to the topmost block comment in the unbroken run of comment rows above it.
// With an output comment at 5, a block comment at 4 and a normal row at 3, anchor 6 becomes 4.
int32_t RowDragAnchor(const CLadderProgram& program, int32_t anchorRow, bool skipMove) {
    const CLadderRow* anchor = program.GetRow(anchorRow);
    if (skipMove || !anchor || anchorRow == 0 || anchorRow == program.rowCount - 1 ||
        anchor->kind == RowBlockComment)
        return anchorRow;
    int32_t moved = anchorRow;
    for (int32_t r = anchorRow - 1; r >= 0; --r) {
        const CLadderRow& row = *program.rows[size_t(r)];
        if (!row.IsComment()) break;
        if (row.kind == RowBlockComment) moved = r;
    }
    return moved;
}

// Works in either direction. Comment rows get no mark but still count as lastRow, which stays -1
// when the first row is missing or has no cells.
RowDragEnd MarkWholeRows(CLadderProgram& program, int32_t from, int32_t to, int32_t lastColumn) {
    RowDragEnd end{-1, lastColumn};
    const int32_t step = to >= from ? 1 : -1;
    for (int32_t r = from;; r += step) {
        CLadderRow* row = program.GetRow(r);
        if (!row) break;
        if (row->IsNormal()) {
            if (row->cells.empty()) break;
            for (const auto& cell : row->cells)
                cell->selected = 1;
            end.lastColumn = row->cells.back()->column;
        }
        end.lastRow = r;
        if (r == to) break;
    }
    return end;
}

bool MultiCellElementAt(const CLadderProgram& program, const CLadderRow& row, int32_t column, int32_t& head,
                        int32_t& end) {
    const CLadderCell* cell = row.GetCellAt(column);
    if (!cell || !(IsCompareCellKind(cell->kind) || IsBoxCellKind(cell->kind))) return false;
    // A comparison of three cells with its head in column 3 gives end 5. Both outputs are left
    // unset when the result is false.
    head = program.ElementHeadColumn(row, column);
    end = head + ElementCellCount(row, head) - 1;
    return true;
}

void MarkCellBlock(CLadderProgram& program, int32_t rowA, int32_t rowB, int32_t columnA, int32_t columnB) {
    const int32_t firstColumn = std::min(columnA, columnB);
    const int32_t lastColumn = std::max(columnA, columnB);
    for (int32_t r = std::min(rowA, rowB); r <= std::max(rowA, rowB); ++r) {
        CLadderRow* row = program.GetRow(r);
        if (!row) break;
        if (row->IsComment()) continue;
        if (row->cells.empty()) break;
        for (int32_t c = firstColumn; c <= lastColumn; ++c) {
            CLadderCell* cell = row->GetCellAt(c);
            if (!cell) continue;
            cell->selected = 1;
            int32_t head = 0;
            int32_t end = 0;
            if (!MultiCellElementAt(program, *row, c, head, end)) continue;
            // An element is marked whole even beyond the block's columns: a block of column 4
            // alone marks a comparison's cells 3, 4 and 5.
            for (int32_t k = head; k <= end; ++k)
                if (CLadderCell* part = row->GetCellAt(k)) part->selected = 1;
        }
    }
}

} // namespace qv
