/*
 * Measures a ladder element by walking right from its first cell until a closing cell of the
 * matching kind has isLast set.
 */
#include "editors/ladder/LadderElementSpan.h"

#include "core/ladder/CLadderCell.h"

namespace qv {

int32_t ElementCellCount(const CLadderRow& row, int32_t column) {
    const CLadderCell* head = row.GetCellAt(column);
    if (!head) return 1;
    LadderCellKind endKind;
    if (head->kind == CellCompareHead)
        endKind = CellCompareEnd;
    else if (head->kind == CellBoxHead || head->kind == CellBoxMiddle || head->kind == CellBoxEnd)
        endKind = CellBoxEnd;
    else
        return 1;
    if (head->kind == CellBoxEnd && head->isLast == 1) return 1;
    int32_t count = 1;
    // Column c sits in cells[c + 1], since the label column is -1, so the last column is
    // CellCount() - 2.
    for (int32_t c = column + 1; c <= row.CellCount() - 2; ++c) {
        ++count;
        const CLadderCell& cell = *row.cells[size_t(c + 1)];
        if (cell.kind == endKind && cell.isLast == 1) break;
    }
    return count;
}

} // namespace qv
