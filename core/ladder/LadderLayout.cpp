// Pieces of linked rows, widening rows to a column count and the smallest
// column count a program's wide elements allow.
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/LadderJoinUndo.h"

#include <algorithm>

namespace qv {

int32_t CLadderProgram::FindNetworkStartRow(int32_t linkIndex, int32_t& start, int32_t& end) const {
    const int32_t r = start;
    if (r < 0 || r >= rowCount) {
        end = start;
        return -1;
    }
    int32_t count = -1;
    // Upward: linked normal rows belong to the piece; a block comment heads it.
    for (int32_t i = r - 1; i >= 0; --i) {
        start = i;
        const CLadderRow& row = *rows[size_t(i)];
        if (row.kind == RowBlockComment) break;
        if (row.kind == RowOutputComment) continue;
        if (row.HasLink(linkIndex)) {
            ++count;
            continue;
        }
        start = i + 1;
        break;
    }
    // Downward: the first normal row that does not link down ends the piece.
    for (int32_t i = r; i < rowCount; ++i) {
        end = i;
        const CLadderRow& row = *rows[size_t(i)];
        if (row.IsComment()) continue;
        if (i == r) ++count;
        if (!row.HasLink(linkIndex)) break;
    }
    return count;
}

void CLadderProgram::PadRowToCells(CLadderRow& row, int32_t cellCount) {
    const int32_t n = row.CellCount();
    if (!row.IsNormal() || n == 0 || n >= cellCount) return;
    const int32_t added = cellCount - n;
    int32_t at = n - 1;
    LadderCellKind kind = CellEmpty;
    const CLadderCell& last = *row.cells.back();
    if (last.kind != CellEmpty) {
        // Line cells before the output keep it in the output column; a box
        // or comparison contact ending the row stays whole.
        kind = CellHorizontalLine;
        if (last.kind == CellBoxEnd || last.kind == CellCompareEnd) {
            const LadderCellKind head = last.kind == CellBoxEnd ? CellBoxHead : CellCompareHead;
            for (int32_t i = n - 1; i >= 0; --i) {
                if (row.cells[size_t(i)]->kind == head) {
                    at = i;
                    break;
                }
            }
        }
    }
    // The new cells go in at 'at' all at once: the cells from there on move
    // to the end of the row.
    auto& cells = row.cells;
    cells.resize(size_t(cellCount));
    std::move_backward(cells.begin() + at, cells.begin() + n, cells.end());
    for (int32_t i = at; i < at + added; ++i) {
        cells[size_t(i)] = std::make_unique<CLadderCell>(&row);
        cells[size_t(i)]->kind = kind;
    }
    row.RenumberColumns(at);
    // Links stay at their columns: each cell from the insertion point on
    // takes the link of the index it comes to stand at, the new indices at
    // the end having none. Going up the row, the cell that held index i
    // (now at i + added) is read before anything is written over it.
    for (int32_t i = at; i < cellCount; ++i)
        cells[size_t(i)]->verticalLink = i < n ? cells[size_t(i + added)]->verticalLink : 0;
}

void CLadderProgram::PadRowsToColumns(int32_t columns) {
    for (auto& row : rows)
        if (row->IsNormal() && row->CellCount() < columns + 1) PadRowToCells(*row, columns + 1);
}

void CLadderProgram::PadGroupRows(uint32_t group, std::span<const CLadderRow* const> leaveOut) {
    if (group >= rowGroups.size()) return;
    int32_t widest = GetGroupMaxColumns(int32_t(group));
    if (widest < 1) return;
    const RowRange range = rowGroups[group];
    // Rows a running join emptied and left short are all about to be
    // removed: the cell counts they had still count, and they are not widened.
    for (int32_t r = range.firstRow; r <= range.lastRow && r < rowCount; ++r) {
        const CLadderRow& row = *rows[size_t(r)];
        if (row.IsNormal()) widest = std::max(widest, row.cellsBeforeJoin);
    }
    for (int32_t r = range.firstRow; r <= range.lastRow && r < rowCount; ++r) {
        CLadderRow& row = *rows[size_t(r)];
        if (!row.IsNormal() || row.CellCount() >= widest || row.cellsBeforeJoin != 0) continue;
        if (std::find(leaveOut.begin(), leaveOut.end(), &row) != leaveOut.end()) continue;
        if (m_joinUndo) m_joinUndo->NoteRow(row);
        PadRowToCells(row, widest);
    }
}

int32_t CLadderProgram::ResizeRowsToColumns() {
    return PadNarrowRows(GetMaxUsedColumns());
}

int32_t CLadderProgram::PadNarrowRows(int32_t width) {
    if (width < 0) return 0;
    for (int32_t index : narrowRows) {
        if (index < 0 || index >= rowCount) continue;
        CLadderRow& row = *rows[size_t(index)];
        if (row.IsNormal() && row.CellCount() < width + 2) PadRowToCells(row, width + 2);
    }
    return 1;
}

int32_t CLadderProgram::GetMinColumnCount() const {
    int32_t result = 5;
    for (const auto& row : rows) {
        if (!row->IsNormal()) continue;
        const int32_t n = row->CellCount();
        for (int32_t i = 0; i < n; ++i) {
            const LadderCellKind kind = row->cells[size_t(i)]->kind;
            if (kind != CellBoxHead && kind != CellCompareHead) continue;
            const LadderCellKind endKind = kind == CellBoxHead ? CellBoxEnd : CellCompareEnd;
            int32_t j = i;
            while (j < n - 1 &&
                   !(row->cells[size_t(j)]->kind == endKind && row->cells[size_t(j)]->isLast == 1))
                ++j;
            const int32_t cellsOfElement = j - i + 1;
            result = std::max(result, kind == CellBoxHead ? cellsOfElement + 1 : cellsOfElement + 2);
            i = j;
        }
    }
    return result;
}

} // namespace qv
