// The room a placement makes before it writes an element: a new row before
// the trailing row, a column across a piece of rows, and taking such a column
// back when the placement does not happen.
#include "core/ladder/CLadderProgram.h"

#include <algorithm>

namespace qv {

int32_t CLadderProgram::InsertRowBeforeTrailing() {
    if (rows.empty() || !InsertRow(rowCount - 1)) return -1;
    // InsertRow put the cursor on the new row (never between a comment row
    // and the row below it, so not always directly above the trailing row).
    cursorRowKind = RowNormal;
    NoteRowInserted(cursorRow);
    return cursorRow;
}

CLadderRow* CLadderProgram::RowForPlacement(CLadderRow& row, int32_t column) {
    if (row.rowNumber != rowCount - 1) return &row;
    if (column < -1 || column > NewRowCellCount() - 2) return nullptr;
    const int32_t v = InsertRowBeforeTrailing();
    return v < 0 ? nullptr : rows[size_t(v)].get();
}

bool CLadderProgram::CanWidenPiece(int32_t row) const {
    const CLadderRow* target = GetRow(row);
    if (!target || !target->IsNormal() || target->cells.empty() || IsUndrawnNetworkRow(row)) return false;
    return FindCompiledNetworkOfRow(row) >= 0 || FindNetworkOfRow(row) >= 0;
}

bool CLadderProgram::WidenPiece(int32_t row, int32_t column) {
    if (!CanWidenPiece(row)) return false;
    int32_t start = row, end = row;
    FindNetworkStartRow(0, start, end);
    InsertColumnInNetwork(row, column);
    NoteRowsChanged(start, end);
    NoteRowsChanged(rowCount - 1, rowCount - 1);
    NoteRelayout();
    return InsertedColumnOfRow(row) != -2;
}

int32_t CLadderProgram::InsertedColumnOfRow(int32_t row) const {
    if (!m_columnInsertion.valid) return -2;
    for (const InsertedBlank& blank : m_columnInsertion.blanks)
        if (blank.row == row) return blank.column;
    return -2;
}

bool CLadderProgram::TakeBackColumnInsertion() {
    ColumnInsertion& record = m_columnInsertion;
    if (!record.valid) return false;
    // Every blank must still be where the insertion put it.
    for (const InsertedBlank& blank : record.blanks) {
        const CLadderRow* row = GetRow(blank.row);
        if (!row || !row->IsNormal() || row->CellCount() != blank.cellCount) return false;
        const CLadderCell* cell = row->CellAtIndex(blank.column + 1);
        // The edge whose link the insertion added: the blank's left edge
        // with afterFlag, else its right edge.
        const CLadderCell* addedEdge = row->CellAtIndex(blank.column + (blank.afterFlag ? 1 : 2));
        if (!cell || (cell->kind != CellEmpty && cell->kind != CellHorizontalLine) || !cell->text.empty() ||
            !addedEdge || addedEdge->verticalLink != 0)
            return false;
    }
    if (record.uncompiled) {
        const int32_t stored = FindNetworkOfRow(record.network.firstRow);
        if (stored < 0 || networkRanges[size_t(stored)] != record.network.Range() ||
            record.compiledIndex > int32_t(compiledNetworks.size()))
            return false;
    }

    for (auto it = record.blanks.rbegin(); it != record.blanks.rend(); ++it) {
        CLadderRow& row = *GetRow(it->row);
        const int32_t index = it->column + 1;
        // Without afterFlag the links moved right with the cells: the link
        // at the blank's left edge goes back to the cell after it.
        if (!it->afterFlag)
            row.cells[size_t(index + 1)]->verticalLink = row.cells[size_t(index)]->verticalLink;
        row.cells.erase(row.cells.begin() + index);
        row.RenumberColumns(index);
        NoteRowsChanged(it->row, it->row);
    }
    if (record.uncompiled) {
        networkRanges.erase(networkRanges.begin() + FindNetworkOfRow(record.network.firstRow));
        compiledNetworks.insert(compiledNetworks.begin() + record.compiledIndex, std::move(record.network));
    }
    cursorColumn = record.cursorColumn;
    cursorRowKind = record.cursorRowKind;
    NoteRelayout();
    record = {};
    return true;
}

} // namespace qv
