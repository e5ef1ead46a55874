// The row editing operations that place no element: vertical links, clearing
// an element and connector cells.
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderCellEditing.h"
#include "core/ladder/edit/LadderEditListener.h"
#include "platform/ByteString.h"

namespace qv {

void CLadderRow::SetVerticalLink(int32_t column) {
    if (!ownerProgram) return;
    LadderEditScope scope(*ownerProgram);
    const int32_t result = LinkDown(column);
    if (result > 0) ownerProgram->RefuseEdit(this, result);
}

int32_t CLadderRow::LinkDown(int32_t column) {
    CLadderProgram& p = *ownerProgram;
    if (rowNumber == p.rowCount - 1) return 31; // nothing below the last row
    // A network the ladder cannot draw takes no link, neither its own nor one
    // from above that would join it to that network.
    if (p.IsUndrawnNetworkRow(rowNumber)) return 31;
    const int32_t n = p.GetRowCellCount(rowNumber);
    const CLadderCell* cell = GetCellAt(column);
    if (n < 1 || !cell) return -1;
    if (IsBoxCellKind(cell->kind)) return -1;
    if (IsCompareCellKind(cell->kind)) {
        // A link always leaves a comparison contact at its right end.
        const int32_t end = ElementEndIndex(*this, column, CellCompareEnd);
        const CLadderCell& last = *cells[size_t(end)];
        if (last.kind != CellCompareEnd || last.isLast != 1) return -1;
        column = end - 1;
    }

    // The cell the link lands on, in the first normal row below.
    const int32_t below = p.FirstNormalRowIn(rowNumber + 1, p.rowCount - 1);
    if (!p.GetRow(rowNumber + 1) || below < 0) return -1;
    const CLadderCell* landing = p.rows[size_t(below)]->GetCellAt(column);
    if (!landing) return -1;
    if (p.IsUndrawnNetworkRow(below)) return 31;
    // A link may land only on a cell boundary that no element spans.
    if (IsBoxCellKind(landing->kind) || landing->kind == CellCompareHead ||
        landing->kind == CellCompareMiddle || (landing->kind == CellCompareEnd && landing->isLast == 0))
        return 31;
    if (column == -1 || column == -2 || column == n - 2) return -1;

    if (rowNumber == p.rowCount - 2) {
        // The link would land on the trailing row: a new row takes it.
        p.InsertRow(p.rowCount - 1);
        p.NoteRowInserted(p.rowCount - 2);
        p.cursorColumn = column;
        p.cursorRow = p.rowCount - 3;
        p.cursorRowKind = RowNormal;
    }

    // A link that joins two networks of different widths widens the narrower
    // one by a column, inserted before its output (or the box that ends it).
    const int32_t next = p.FirstNormalRowIn(rowNumber + 1, p.rowCount - 1);
    if (next < 0) return -1;
    const int32_t groupA = p.FindRowGroup(rowNumber);
    const int32_t groupB = p.FindRowGroup(next);
    if (groupA < 0 || groupB < 0) return -1;
    if (groupA != groupB) {
        const int32_t widthA = p.GetGroupMaxColumns(groupA);
        const int32_t widthB = p.GetGroupMaxColumns(groupB);
        if (widthA < 1 || widthB < 1) return -1;
        if (widthA != widthB) {
            const int32_t savedRow = p.cursorRow, savedColumn = p.cursorColumn;
            const RowRange range = p.rowGroups[size_t(widthA < widthB ? groupA : groupB)];
            const int32_t first = p.FirstNormalRowIn(range.firstRow, range.lastRow);
            if (first < 0) return -1;
            const CLadderRow& firstRow = *p.rows[size_t(first)];
            if (firstRow.cells.empty()) return -1;
            int32_t at = firstRow.CellCount() - 2;
            for (int32_t i = firstRow.CellCount() - 1; i >= 0; --i) {
                const LadderCellKind kind = firstRow.cells[size_t(i)]->kind;
                if (kind == CellBoxMiddle || kind == CellBoxEnd) continue;
                at = i - 1;
                break;
            }
            if (p.rows[size_t(range.firstRow)]->IsNormal()) p.WidenPiece(range.firstRow, at);
            p.cursorRow = savedRow;
            p.cursorColumn = savedColumn;
        }
    }

    CLadderCell* rightEdge = CellAtIndex(column + 2);
    if (!rightEdge) return -1;
    rightEdge->verticalLink = 1;
    p.CommitRowEdit(rowNumber, 1, 0, 0, 0, 0);
    return 0;
}

void CLadderRow::ClearElementAt(int32_t column) {
    if (!ownerProgram) return;
    CLadderProgram& p = *ownerProgram;
    LadderEditScope scope(p);
    CLadderCell* cell = GetCellAt(column);
    if (cells.empty() || !cell || p.RefusedOnUndrawnRow(*this)) return;

    // An output element takes its output comment along.
    if (IsOutputCellKind(cell->kind) && rowNumber != 0) {
        const CLadderRow* above = p.GetRow(rowNumber - 1);
        if (above && above->kind == RowOutputComment) {
            const int32_t group = p.FindRowGroup(rowNumber - 1);
            if (group < 0 || p.GetGroupFirstNormalRow(group) == -1) return;
            const int32_t commentRow = rowNumber - 1;
            p.RemoveRowAt(commentRow);
            p.NoteRowRemoved(commentRow);
            p.SetEditFlags(0, 0, 0, 0, 0);
            if (p.cursorRow > 0) --p.cursorRow;
        }
    }

    const bool startConnector = column == 0 && cell->kind == CellConnector;
    const int32_t span = cell->span < 1 ? 1 : cell->span;
    for (int32_t i = column + 1; i < column + 1 + span && i < CellCount(); ++i)
        cells[size_t(i)]->Clear();

    if (startConnector)
        p.SetEditFlags(0, 0, 0, 0, 1);
    else
        p.SetEditFlags(0, 0, 1, 0, 0);
    p.UpdateNetworkAfterEdit(rowNumber, RowEdit::CellsOrLinks);
    p.UpdateRowGroupsForConnector(rowNumber);
    p.NoteRowsChanged(rowNumber, rowNumber);
}

void CLadderRow::SetConnectorCell(const std::string& connectorText, int32_t column) {
    if (!ownerProgram) return;
    CLadderProgram& p = *ownerProgram;
    LadderEditScope scope(p);
    const int32_t n = p.GetRowCellCount(rowNumber);
    CLadderCell* cell = GetCellAt(column);
    if (n < 1 || !cell || p.RefusedOnUndrawnRow(*this)) return;
    // A connector carries a three-digit number; anything else would make the
    // row unreadable to the wrapping and the compile.
    if (connectorText.size() != 3 || !IsAsciiDigit(connectorText[0]) || !IsAsciiDigit(connectorText[1]) ||
        !IsAsciiDigit(connectorText[2]))
        return;
    cell->text = connectorText;
    cell->kind = CellConnector;
    cell->isLast = 0;
    cell->span = 1;
    const bool outputColumn = column == n - 2;
    if (outputColumn)
        p.CommitRowEdit(rowNumber, 0, 0, 1, 0, 0);
    else
        p.CommitRowEdit(rowNumber, 0, 0, 0, 1, 0);
    p.UpdateRowGroupsForConnector(rowNumber);
    if (outputColumn) {
        ++p.cursorRow;
        p.cursorColumn = 0;
    } else {
        ++p.cursorColumn;
    }
}

} // namespace qv
