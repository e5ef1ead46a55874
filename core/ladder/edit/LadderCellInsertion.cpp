// The primitive cell operations of a ladder row: inserting and deleting one
// cell (column insertion and deletion across a network are built on them) and
// clearing a vertical link.
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderEditListener.h"

#include <optional>

namespace qv {

int32_t CLadderRow::InsertBlankCell(int32_t column, int32_t afterFlag) {
    CLadderCell* at = GetCellAt(column);
    if (!at) return 0;
    int32_t index = column + 1;
    if (CellAtIndex(index) != at) return 0; // columns out of step with positions
    bool occupied = at->kind != CellEmpty;
    auto cell = std::make_unique<CLadderCell>(this);
    cell->kind = occupied ? CellHorizontalLine : CellEmpty;
    if (!afterFlag) {
        // The right-edge link of every shifted cell moves with it: the link
        // at the left edge of the cell of column c stays at that edge, which
        // is now the new cell's. With afterFlag every cell keeps its own link,
        // so the link at the right edge of column - 1 ends up at the right
        // edge of the new cell.
        cell->verticalLink = at->verticalLink;
        at->verticalLink = 0;
    }
    cells.insert(cells.begin() + index, std::move(cell));
    RenumberColumns(index);
    return 1;
}

int32_t CLadderRow::DeleteCell(int32_t column) {
    CLadderCell* at = GetCellAt(column);
    if (!at) return 0;
    int32_t index = column + 1;
    if (CellAtIndex(index) != at) return 0;
    std::optional<LadderEditScope> scope;
    if (ownerProgram) scope.emplace(*ownerProgram);
    if (column < CellCount() - 2) ClearVerticalLink(column);
    // The link at the deleted cell's right edge goes; the one at its left
    // edge stays at that edge, which the next cell's left edge becomes.
    if (CLadderCell* next = CellAtIndex(index + 1)) next->verticalLink = cells[size_t(index)]->verticalLink;
    cells.erase(cells.begin() + index);
    RenumberColumns(index);
    if (ownerProgram) {
        ownerProgram->NoteRowsChanged(rowNumber, rowNumber);
        ownerProgram->NoteRelayout();
    }
    return 1;
}

void CLadderRow::ClearVerticalLink(int32_t column) {
    int32_t n = ownerProgram ? ownerProgram->GetRowCellCount(rowNumber) : CellCount();
    if (n < 1 || column == n - 2 || column < 0) return;
    CLadderCell* rightEdge = CellAtIndex(column + 2);
    if (!rightEdge) return;
    rightEdge->verticalLink = 0;
    if (!ownerProgram) return;
    LadderEditScope scope(*ownerProgram);
    ownerProgram->CommitRowEdit(rowNumber, 0, 1, 0, 0, 0);
}

} // namespace qv
