#pragma once
// The pixel geometry of the SFC chart view at the current zoom: margins,
// cell pitch, the cell rectangles, the scroll size and the cell under a
// point, and the zoom steps of the zoom commands and the zoom combo box.
#include "platform/DrawGeometry.h"

#include <cstdint>

namespace qv {

class CSFCChart;

struct SfcChartLayout {
    int32_t leftMargin = 0;
    int32_t topMargin = 0;
    int32_t cellPitchX = 0; // trunc(cell width x z)
    int32_t cellPitchY = 0; // trunc(cell height x z)
    int32_t gridColumns = 0;
    int32_t gridRows = 0;
    int32_t totalWidth = 0;
    int32_t totalHeight = 0;

    // The cell of a 1-based row and column.
    Rect CellRect(int32_t row, int32_t column) const;
    // The y position a chart row is drawn at.
    int32_t RowY(int32_t row) const { return topMargin + (row - 1) * cellPitchY; }
    // The cell under a point of the chart (a point on a grid line belongs to
    // the cell left of or above it); false outside the grid.
    bool HitCell(Point p, int32_t& row, int32_t& column) const;
};

// The layout of a grid with the chart's cell size at the current zoom.
SfcChartLayout MakeSfcChartLayout(int32_t cellWidth, int32_t cellHeight, int32_t gridColumns,
                                  int32_t gridRows);
// The same for a chart; also writes the margins into the chart, which its
// elements use for their rectangles.
SfcChartLayout ApplySfcChartLayout(CSFCChart& chart, int32_t gridColumns, int32_t gridRows);

// The zoom commands: a single-precision step of 0.1 up or down, enabled
// below 2.0 and above 0.5; the combo box holds the factors 0.5 to 2.0.
inline constexpr float kSfcZoomStep = 0.1f;
inline constexpr int32_t kSfcZoomComboItems = 16;
float SfcZoomedIn(float zoom);
float SfcZoomedOut(float zoom);
bool SfcCanZoomIn(float zoom);
bool SfcCanZoomOut(float zoom);
int32_t SfcZoomComboIndex(float zoom);
float SfcZoomOfComboIndex(int32_t index);

} // namespace qv
