/*
 * Turns cell size, zoom and grid size into whole-pixel geometry and maps cells to pixels and
 * points back to cells. MakeSfcChartLayout fills the struct, CellRect and HitCell read it, and
 * ApplySfcChartLayout also leaves the margins in the chart. A layout keeps the zoom it was made
 * with, so a zoom change needs a new one.
 */
#include "editors/sfc/SfcChartLayout.h"

#include "core/sfc/CSFCChart.h"
#include "editors/sfc/SfcZoom.h"

namespace qv {

Rect SfcChartLayout::CellRect(int32_t row, int32_t column) const {
    const int32_t left = leftMargin + cellPitchX * (column - 1);
    const int32_t top = RowY(row);
    return {left, top, left + cellPitchX, top + cellPitchY};
}

bool SfcChartLayout::HitCell(Point p, int32_t& row, int32_t& column) const {
    // Inside strictly between the grid's outer lines; a point on an inner
    // line belongs to the cell left of or above it.
    if (cellPitchX <= 0 || cellPitchY <= 0) return false;
    if (p.x <= leftMargin || p.x >= leftMargin + cellPitchX * gridColumns) return false;
    if (p.y <= topMargin || p.y >= topMargin + cellPitchY * gridRows) return false;
    // Division rounded up gives the 1-based column: with margin 30 and pitch 50, x 80 gives 99 /
    // 50 = 1 and x 81 gives 100 / 50 = 2.
    column = (p.x - leftMargin + cellPitchX - 1) / cellPitchX;
    row = (p.y - topMargin + cellPitchY - 1) / cellPitchY;
    return true;
}

SfcChartLayout MakeSfcChartLayout(int32_t cellWidth, int32_t cellHeight, int32_t gridColumns,
                                  int32_t gridRows) {
    const float z = SfcZoomFactor();
    SfcChartLayout layout;
    layout.leftMargin = SfcScaled(30.0f);
    layout.topMargin = SfcScaled(16.0f);
    layout.cellPitchX = int32_t(float(cellWidth) * z);
    layout.cellPitchY = int32_t(float(cellHeight) * z);
    layout.gridColumns = gridColumns;
    layout.gridRows = gridRows;
    // The product is scaled before it is cut, so this can exceed the sum of the pitches: 10
    // columns of 75 at zoom 1.5 give 1125, ten pitches of 112 give 1120.
    layout.totalWidth = int32_t(float(gridColumns * cellWidth) * z + float(2 * layout.leftMargin));
    layout.totalHeight = int32_t(float(gridRows * cellHeight) * z + float(2 * layout.topMargin));
    return layout;
}

SfcChartLayout ApplySfcChartLayout(CSFCChart& chart, int32_t gridColumns, int32_t gridRows) {
    const SfcChartLayout layout =
        MakeSfcChartLayout(chart.cellWidth, chart.cellHeight, gridColumns, gridRows);
    chart.leftMargin = layout.leftMargin;
    chart.topMargin = layout.topMargin;
    return layout;
}

float SfcZoomedIn(float zoom) {
    return zoom + kSfcZoomStep;
}

float SfcZoomedOut(float zoom) {
    return zoom - kSfcZoomStep;
}

bool SfcCanZoomIn(float zoom) {
    return zoom < 2.0f;
}

bool SfcCanZoomOut(float zoom) {
    return zoom > 0.5f;
}

int32_t SfcZoomComboIndex(float zoom) {
    // The added 0.5 rounds to the nearest entry, so small errors of repeated 0.1 steps do not pick
    // the one below; 1.0 gives 5.5, cut to 5.
    return int32_t((zoom - 0.5f) * 10.0f + 0.5f);
}

float SfcZoomOfComboIndex(int32_t index) {
    return float(index) * 0.1f + 0.5f;
}

} // namespace qv
