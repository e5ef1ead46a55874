/*
 * Turns the client size into the chart's fixed layout, and times and values into pixels within it.
 * LayoutScope comes first, since the other geometry functions work from the ScopeGeometry it
 * fills. Grid, samples and trigger markers share the same plot rectangle and the same
 * four-division scale, which is what keeps them aligned.
 */
#include "monitor/ScopeGeometry.h"

#include "platform/ByteString.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int32_t kScopeFrameInset = 3;
constexpr int32_t kScopePlotLeft = 40;
constexpr int32_t kScopePlotTop = 5;
constexpr int32_t kScopePlotRight = 23;
constexpr int32_t kScopePlotBottom = 25;
constexpr int32_t kScopeClipInset = 2;
constexpr int32_t kScopeZeroPosition = 100;
constexpr int32_t kScopeZeroSteps = 200;

// A pixel coordinate truncated from a position that may lie far outside the
// client (a sample older than the window after the time scale shrank), kept
// within what an int holds.
int32_t ScopePixel(double position) {
    // std::clamp would hand a NaN through, and converting NaN or an out-of-range double to an
    // integer is undefined.
    if (std::isnan(position)) return 0;
    return int32_t(std::clamp(position, -1.0e6, 1.0e6));
}

} // namespace

ScopeGeometry LayoutScope(Size client) {
    ScopeGeometry g;
    g.client = {0, 0, client.cx, client.cy};
    g.frame = {kScopeFrameInset, kScopeFrameInset, client.cx - kScopeFrameInset,
               client.cy - kScopeFrameInset};
    g.plot = {g.frame.left + kScopePlotLeft, g.frame.top + kScopePlotTop, g.frame.right - kScopePlotRight,
              g.frame.bottom - kScopePlotBottom};
    g.arrowStrip = {g.plot.right + 8, g.plot.top, g.plot.right + 18, g.plot.bottom};
    g.clip = Region(Rect{g.plot.left + kScopeClipInset, g.plot.top + kScopeClipInset,
                         g.plot.right - kScopeClipInset, g.plot.bottom - kScopeClipInset});
    const int32_t c = (g.arrowStrip.left + g.arrowStrip.right) / 2;
    const int32_t b = g.plot.bottom;
    g.rightArrow = Region::Polygon({{c + 8, b + 10}, {c + 1, b + 5}, {c + 1, b + 15}});
    g.leftArrow = Region::Polygon({{c - 8, b + 10}, {c - 1, b + 5}, {c - 1, b + 15}});
    g.zeroY = g.plot.top + kScopeZeroPosition * g.plot.Height() / kScopeZeroSteps;
    return g;
}

std::vector<int32_t> ScopeGridRows(const ScopeGeometry& g) {
    std::vector<int32_t> rows{g.zeroY};
    // With the plot from 8 to 272 and the zero line at 140 the quarter is 66, so the rows are 140,
    // 206 and 74; 272 and 8 fall on the edges and are left out.
    const int32_t quarter = g.plot.Height() / 4;
    for (int32_t k = 1; k <= 3; ++k)
        if (g.zeroY + k * quarter < g.plot.bottom) rows.push_back(g.zeroY + k * quarter);
    for (int32_t k = 3; k >= 1; --k)
        if (g.zeroY - k * quarter > g.plot.top) rows.push_back(g.zeroY - k * quarter);
    return rows;
}

std::vector<int32_t> ScopeGridColumns(const ScopeGeometry& g) {
    std::vector<int32_t> columns;
    for (int32_t i = 1; i <= 3; ++i)
        columns.push_back(g.plot.left + i * g.plot.Width() / 4);
    return columns;
}

int32_t ScopeColumn(const ScopeGeometry& g, double offset, double secondsPerDiv) {
    return ScopePixel(g.plot.left + offset / (4.0 * secondsPerDiv) * g.plot.Width());
}

int32_t ScopeRow(const ScopeGeometry& g, double value, double valuePerDiv) {
    // With the zero line at 140, a height of 264 and 100 per division, 100 lands on row 74, the
    // first grid line above zero. A value of 200 reaches the top edge at 8 and is held at 10.
    const int32_t row = ScopePixel(g.zeroY - value / (4.0 * valuePerDiv) * g.plot.Height());
    return std::clamp(row, g.plot.top + kScopeClipInset, g.plot.bottom - kScopeClipInset);
}

Region ScopeTriggerTimeMarker(const ScopeGeometry& g, double triggerTime, double secondsPerDiv) {
    const int32_t x = ScopeColumn(g, triggerTime, secondsPerDiv);
    const int32_t b = g.plot.bottom;
    return Region::Polygon({{x, b + 15}, {x - 5, b + 22}, {x + 5, b + 22}});
}

Region ScopeTriggerLevelMarker(const ScopeGeometry& g, double levelFraction) {
    const int32_t l = g.frame.left + 15;
    // The level is not held inside the plot: 0 points at its bottom edge, 1 at its top, and other
    // fractions go beyond.
    const int32_t y = ScopePixel(g.plot.bottom - g.plot.Height() * levelFraction);
    return Region::Polygon({{l, y}, {l - 7, y + 5}, {l - 7, y - 5}});
}

std::string ScopeValueText(double value) {
    // The unit is chosen before rounding and the sign is ignored, so -2400 reads "-2K" and 999.6
    // reads "1000".
    const double magnitude = std::fabs(value);
    if (magnitude < 1.0) return Format("%.1f", value);
    if (magnitude < 1000.0) return Format("%.0f", value);
    if (magnitude < 1.0e6) return Format("%.0fK", value * 0.001);
    if (magnitude < 1.0e9) return Format("%.0fM", value * 1.0e-6);
    return Format("%.0fG", value * 1.0e-9);
}

} // namespace qv
