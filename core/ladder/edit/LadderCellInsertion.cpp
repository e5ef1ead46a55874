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
    bool occupied = at->kind != CellEmpty && at->kind != -1;
    auto cell = std::make_unique<CLadderCell>(this);
    cell->kind = occupied ? CellHorizontalLine : CellEmpty;
    cells.insert(cells.begin() + index, std::move(cell));
    RenumberColumns(index);
    // With the link entry inserted at column + 2 the right-edge link of every
    // shifted cell moves with it; at column + 1 the link at the right edge of
    // column - 1 moves to the right edge of the new cell.
    size_t linkIndex = size_t(afterFlag ? column + 1 : column + 2);
    if (linkIndex > verticalLinks.size()) linkIndex = verticalLinks.size();
    verticalLinks.insert(verticalLinks.begin() + std::ptrdiff_t(linkIndex), 0);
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
    cells.erase(cells.begin() + index);
    RenumberColumns(index);
    size_t linkIndex = size_t(column + 2);
    if (linkIndex < verticalLinks.size())
        verticalLinks.erase(verticalLinks.begin() + std::ptrdiff_t(linkIndex));
    else if (!verticalLinks.empty())
        verticalLinks.pop_back();
    if (ownerProgram) {
        ownerProgram->NoteRowsChanged(rowNumber, rowNumber);
        ownerProgram->NoteRelayout();
    }
    return 1;
}

void CLadderRow::ClearVerticalLink(int32_t column) {
    int32_t n = ownerProgram ? ownerProgram->GetRowCellCount(rowNumber) : CellCount();
    if (n < 1 || column == n - 2 || column < 0) return;
    size_t linkIndex = size_t(column + 2);
    if (linkIndex >= verticalLinks.size()) return;
    verticalLinks[linkIndex] = 0;
    if (!ownerProgram) return;
    LadderEditScope scope(*ownerProgram);
    ownerProgram->CommitRowEdit(rowNumber, 0, 1, 0, 0, 0);
}

} // namespace qv
