// Horizontal lines, inverters and labels in a ladder row.
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderCellEditing.h"
#include "core/ladder/edit/LadderEditListener.h"

namespace qv {

void CLadderRow::InsertHorizontalLine(int32_t column) {
    InsertLineCell(CellHorizontalLine, column);
}

void CLadderRow::InsertInverter(int32_t column) {
    InsertLineCell(CellInverter, column);
}

// The row to edit is settled first, then the old element is cleared or a column opened, and last
// the one cell at c is rewritten and committed. A missing owner program, a refused row or a column
// without a cell ends the call early.
void CLadderRow::InsertLineCell(LadderCellKind kind, int32_t c) {
    if (!ownerProgram) return;
    CLadderProgram& p = *ownerProgram;
    LadderEditScope scope(p);
    if (p.RefusedOnUndrawnRow(*this)) return;
    CLadderRow* row = p.RowForPlacement(*this, c);
    if (!row || !row->GetCellAt(c)) return;
    const int32_t n = row->CellCount();
    // Read before the cells change, so the commit gets the row's state from before the edit.
    const bool continued = row->ContinuesNetwork();
    // Column c is cell index c + 1, so the output cell n - 1 is column n - 2. With n = 12, columns
    // -1 to 9 move the cursor one to the right, and column 10 keeps it. This uses the column
    // pointed at, before c moves to the element's head.
    int32_t cursor = c >= -1 && c <= n - 3 ? c + 1 : c;

    // The whole element is replaced, whatever cell of it was pointed at.
    c = p.ElementHeadColumn(*row, c);
    CLadderCell& target = *row->GetCellAt(c);
    if (target.kind == CellCompareHead || target.kind == CellBoxHead) {
        const bool compare = target.kind == CellCompareHead;
        // The head cell, index c + 1, is rewritten further down, so the loop starts at c + 2.
        const int32_t end = ElementEndIndex(*row, c + 1, compare ? CellCompareEnd : CellBoxEnd);
        for (int32_t i = c + 2; i <= end; ++i)
            compare ? MakeLineCell(*row->cells[size_t(i)]) : MakeEmptyCell(*row->cells[size_t(i)]);
    } else if (c == n - 2) {
        // The output column takes no line: a column is opened before it.
        if (!p.WidenPiece(row->rowNumber, c)) return;
        // The opened column now stands at c and the output at c + 1, where the cursor goes.
        cursor = c + 1;
    }
    CLadderCell& cell = *row->GetCellAt(c);
    MakeLineCell(cell);
    cell.kind = kind;
    p.CommitElementEdit(row->rowNumber, continued);
    p.cursorRow = row->rowNumber;
    p.cursorColumn = cursor;
    p.cursorRowKind = RowNormal;
}

void CLadderRow::InsertLabel(const std::string& label, int32_t column, const DeviceCommentSource* comments) {
    if (!ownerProgram) return;
    CLadderProgram& p = *ownerProgram;
    LadderEditScope scope(p);
    if (p.RefusedOnUndrawnRow(*this)) return;
    CLadderRow* row = p.RowForPlacement(*this, column);
    CLadderCell* cell = row ? row->GetCellAt(column) : nullptr;
    if (!cell) return;
    const bool continued = row->ContinuesNetwork();
    // The label serves both as the cell's text and as the device whose comment is looked up.
    GiveCellElement(*row, *cell, CellLabel, label, label, comments);
    p.CommitElementEdit(row->rowNumber, continued);
    p.cursorRow = row->rowNumber;
    p.cursorColumn = column + 1;
    p.cursorRowKind = RowNormal;
}

} // namespace qv
