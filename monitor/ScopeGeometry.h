#pragma once
// Where the scope chart puts things in its client area: the frame, the
// plot with its grid and clip, the two time-scale arrows, the trigger
// markers, and the pixel of a sample's time and value.
#include "platform/DrawGeometry.h"
#include "platform/Region.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct ScopeGeometry {
    Rect client;
    // The client less 3 pixels on every side.
    Rect frame;
    // The frame less 40 on the left, 5 at the top, 23 on the right and 25
    // at the bottom: the traces and the grid.
    Rect plot;
    // The column right of the plot that holds the arrows.
    Rect arrowStrip;
    // The plot less 2 pixels on every side; traces and grid lines stay in it.
    Region clip;
    Region rightArrow;
    Region leftArrow;
    // The zero line: half-way down the plot.
    int32_t zeroY = 0;
};

ScopeGeometry LayoutScope(Size client);

// The horizontal grid lines (the zero line first, then those below it and
// above it that lie inside the plot, a quarter of its height apart) and the
// three vertical ones.
std::vector<int32_t> ScopeGridRows(const ScopeGeometry& geometry);
std::vector<int32_t> ScopeGridColumns(const ScopeGeometry& geometry);

// The pixel column of a time offset from the oldest sample (a window of four
// divisions spans the plot's width), truncated.
int32_t ScopeColumn(const ScopeGeometry& geometry, double offset, double secondsPerDiv);
// The pixel row of a chart value (two divisions above the zero line is the
// plot's top edge), truncated and kept 2 pixels inside the plot.
int32_t ScopeRow(const ScopeGeometry& geometry, double value, double valuePerDiv);

// The trigger markers: a triangle under the plot at the trigger time, and
// one left of the plot at the level (a fraction of the plot's height).
Region ScopeTriggerTimeMarker(const ScopeGeometry& geometry, double triggerTime, double secondsPerDiv);
Region ScopeTriggerLevelMarker(const ScopeGeometry& geometry, double levelFraction);

// A value label: "%.1f" below 1, "%.0f" below 1000, then thousands,
// millions and milliards as "%.0fK", "%.0fM" and "%.0fG".
std::string ScopeValueText(double value);

} // namespace qv
