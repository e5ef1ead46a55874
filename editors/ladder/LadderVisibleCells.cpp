#include "editors/ladder/LadderVisibleCells.h"

#include "core/ladder/CLadderCell.h"

namespace qv {

namespace {

constexpr int32_t kProbeX = 100;

// The column under x in an element row: -1 in the row-number margin, -3
// outside the row's cells.
int32_t ColumnFromX(const CLadderRow& row, const LadderViewMetrics& metrics, int32_t x) {
    const int32_t w = metrics.cellWidth;
    const int32_t n = row.CellCount();
    if (n == 0 || x < 0 || x > int32_t((n - 2 + 2.3) * w)) return -3;
    if (x <= int32_t(w * 1.3)) return -1;
    return (x - int32_t(w * 1.3)) / w;
}

} // namespace

bool IsLadderPointOnCell(CLadderProgram& program, const LadderViewMetrics& metrics, int32_t x, int32_t y) {
    const int32_t r = LadderRowFromY(program, metrics, y);
    if (r < 0) return false;
    const CLadderRow& row = *program.rows[size_t(r)];
    const int32_t column = row.IsNormal() ? ColumnFromX(row, metrics, x) : -2;
    if (column < -2) return false;
    const int32_t group = program.FindRowGroup(r);
    if (group < 0) return false;
    const int32_t widest = program.GetGroupMaxColumns(group);
    if (widest < -1) return false;
    if (row.IsNormal()) return column <= widest;
    return x <= int32_t((widest + 2.3) * metrics.cellWidth);
}

void WalkVisibleCells(CLadderProgram& program, const LadderViewMetrics& metrics, int32_t top, int32_t bottom,
                      bool skipEmpty, const VisibleCellSink& sink) {
    const int32_t first = LadderRowFromY(program, metrics, top);
    if (first < 0) return;
    // Each row once, in order, until a row starts below the bottom edge or
    // lies outside every network.
    for (int32_t r = first; r < program.rowCount; ++r) {
        const CLadderRow& row = *program.rows[size_t(r)];
        if (row.yPosition == -1) continue;
        if (r > first &&
            (row.yPosition > bottom || !IsLadderPointOnCell(program, metrics, kProbeX, row.yPosition + 1)))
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
