/*
 * Marks the ladder's cells as selected and lists them, each item holding an unowned pointer to its
 * cell.
 */
#include "editors/ladder/LadderSelectAll.h"

#include "core/ladder/CLadderProgram.h"

namespace qv {

LadderSelectionItems SelectAllRows(CLadderProgram& program) {
    for (const auto& row : program.rows)
        for (const auto& cell : row->cells)
            cell->selected = 0;
    LadderSelectionItems selection;
    // The bound leaves out the last row: with 5 rows, rows 0 to 3 are visited, with one row none.
    for (int32_t r = 0; r + 1 < program.rowCount; ++r) {
        CLadderRow& row = *program.rows[size_t(r)];
        if (row.IsComment()) continue;
        if (row.cells.empty()) break;
        for (const auto& cell : row.cells) {
            cell->selected = 1;
            selection.push_back({r, cell->column, cell.get(), RowNormal, {}});
        }
    }
    return selection;
}

} // namespace qv
