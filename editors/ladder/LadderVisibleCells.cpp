#include "editors/ladder/LadderVisibleCells.h"

#include "core/ladder/CLadderCell.h"

namespace qv {

namespace {

// A point right of the row-number margin: a row is in a network when this
// point of its top lies on one of its cells.
constexpr int32_t kProbeX = 100;

} // namespace

void WalkVisibleCells(CLadderProgram& program, const LadderViewGeometry& geometry, int32_t top, int32_t bottom,
                      bool skipEmpty, const VisibleCellSink& sink) {
    const int32_t first = geometry.RowFromY(program, top);
    if (first < 0) return;
    // Each row once, in order, until a row starts below the bottom edge or
    // lies outside every network.
    for (int32_t r = first; r < program.rowCount; ++r) {
        const CLadderRow& row = *program.rows[size_t(r)];
        if (row.yPosition == -1) continue;
        if (r > first && (row.yPosition > bottom || !geometry.IsPointOnCell(program, {kProbeX, row.yPosition + 1})))
            break;
        if (!row.IsNormal()) continue;
        for (const auto& cell : row.cells) {
            const std::string text = program.GetCellStatementText(row, *cell);
            if (skipEmpty && text.empty()) continue;
            sink(text, cell->kind);
        }
    }
}

} // namespace qv
