#include "editors/ladder/LadderTrailingRows.h"

#include "core/ladder/CLadderCell.h"

#include <algorithm>

namespace qv {

int32_t RemoveTrailingCommentRows(CLadderProgram& program) {
    int32_t removed = 0;
    for (int32_t r = program.rowCount - 1; r >= 0; --r) {
        const CLadderRow& row = *program.rows[size_t(r)];
        if (row.IsComment()) {
            program.RemoveRowAt(r);
            ++removed;
            continue;
        }
        const bool used = std::any_of(row.cells.begin(), row.cells.end(), [](const auto& cell) {
            return cell->kind != CellEmpty || cell->verticalLink != 0;
        });
        if (used) break;
    }
    return removed;
}

} // namespace qv
