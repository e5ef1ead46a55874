#include "params/CamChartPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace qv {

namespace {

constexpr int32_t kCamMargin = 10;
constexpr int32_t kCamLabelGap = 5;
// Space kept between the reference label and the grid labels.
constexpr int32_t kCamLabelSpacing = 2;
constexpr Colour kCamWhite = Rgb(255, 255, 255);
constexpr Colour kCamBlack = Rgb(0, 0, 0);
constexpr Colour kCamCyan = Rgb(0, 255, 255);
const Pen kCamThinPen{PenStyle::Solid, 0, kCamBlack};
const Pen kCamAxisPen{PenStyle::Solid, 2, kCamBlack};
const Pen kCamGridPen{PenStyle::Dash, 0, Rgb(192, 192, 192)};
const Pen kCamPositionPen{PenStyle::Solid, 1, Rgb(0, 0, 255)};
const Pen kCamVelocityPen{PenStyle::Solid, 1, kCamCyan};

// The vertical extent between the outer grid lines, the base line and the
// middle line of a plot.
struct CamRows {
    int32_t height = 0;
    int32_t base = 0;
    int32_t middle = 0;
};

CamRows CamRowsOf(const Rect& plot) {
    return {plot.bottom - plot.top - 2 * kCamMargin, plot.bottom - kCamMargin,
            plot.top + (plot.bottom - plot.top) / 2};
}

int32_t CamGridY(const CamRows& rows, int32_t i) {
    return rows.base - (i * rows.height) / 4;
}

// In 64 bits: four times a large slave range does not fit 32.
int64_t CamSlaveLevel(const CamChartData& chart, int32_t i) {
    return chart.bipolarSlave ? (i - 2) * int64_t(chart.slaveRange) / 2 : i * int64_t(chart.slaveRange) / 4;
}

std::string CamFloatText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A coordinate, truncated and held far outside any window but inside what
// the drawing can take (a reference far beyond the slave range, say).
int32_t CamTrunc(double value) {
    constexpr double kCamFar = 1 << 24;
    if (!(value > -kCamFar)) return -int32_t(kCamFar);
    if (value > kCamFar) return int32_t(kCamFar);
    return int32_t(std::trunc(value));
}

// x of a master value: the whole plot width from x0 spans the master range.
int32_t CamCurveX(const CamChartData& chart, const Rect& plot, double master) {
    return CamTrunc(double(plot.right - plot.left) / chart.masterRange * master + plot.left);
}

void CamTextRightAligned(DrawContext& dc, int32_t right, int32_t top, const std::string& text) {
    dc.TextOut({right - dc.GetTextExtent(text).cx, top}, text);
}

void DrawCamFrame(DrawContext& dc, const Rect& plot) {
    dc.SetPen(kCamAxisPen);
    dc.DrawLine({plot.left, plot.top}, {plot.left, plot.bottom});
    dc.DrawLine({plot.left, plot.bottom}, {plot.right, plot.bottom});
    dc.SetPen(kCamThinPen);
    dc.DrawLine({plot.right, plot.top}, {plot.right, plot.bottom});
    dc.DrawLine({plot.left, plot.top}, {plot.right, plot.top});
}

// The top of the reference label: centred on the reference line where that
// stands clear of the grid labels, else in the nearest clear place beside
// them. Each grid line has its slave label above it and its velocity label
// below, so the clear places are the gaps between those pairs and above the
// top one; below the bottom one the master labels begin.
int32_t CamReferenceLabelTop(const CamRows& rows, const Rect& client, const Rect& plot, int32_t r,
                             int32_t textHeight) {
    const int32_t wanted = r - textHeight / 2;
    std::vector<std::pair<int32_t, int32_t>> gaps; // [from, to), top down
    int32_t from = client.top;
    for (int32_t i = 4; i >= 0; --i) {
        const int32_t y = CamGridY(rows, i);
        gaps.emplace_back(from, y - textHeight - kCamLabelSpacing);
        from = y + textHeight + kCamLabelSpacing;
    }
    gaps.emplace_back(from, plot.bottom);
    std::optional<int32_t> best;
    for (const auto& [gapTop, gapBottom] : gaps) {
        if (gapBottom - gapTop < textHeight) continue;
        const int32_t top = std::clamp(wanted, gapTop, gapBottom - textHeight);
        if (!best || std::abs(int64_t(top) - wanted) < std::abs(int64_t(*best) - wanted)) best = top;
    }
    // A plot too low for any gap: above the top grid line's label.
    return best.value_or(CamGridY(rows, 4) - 2 * textHeight);
}

void DrawCamReference(DrawContext& dc, const Rect& client, const Rect& plot, const CamRows& rows,
                      const CamChartData& chart) {
    const double reference = chart.reference;
    const int32_t r = chart.bipolarSlave
                          ? CamTrunc(rows.middle - double(rows.height) / (2.0 * chart.slaveRange) * reference)
                          : CamTrunc(rows.base - double(rows.height) / chart.slaveRange * reference);
    dc.SetPen(kCamGridPen);
    dc.DrawLine({plot.left + 1, r}, {plot.right, r});

    // A label moved off its line gets a leader from the line to it.
    dc.SetPen(kCamThinPen);
    const std::string label = std::to_string(chart.reference);
    const int32_t height = dc.GetTextExtent(label).cy;
    const int32_t top = CamReferenceLabelTop(rows, client, plot, r, height);
    const int32_t right = plot.left - kCamLabelGap;
    CamTextRightAligned(dc, right, top, label);
    if (top != r - height / 2) dc.DrawLine({plot.left + 1, r}, {right, top + height / 2});
}

void DrawCamGrid(DrawContext& dc, const Rect& client, const Rect& plot, const CamChartData& chart) {
    SavedDrawState saved(dc);
    dc.SetPen(kCamGridPen);
    dc.SetFont(Font{"Arial", 15, 100});
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    const CamRows rows = CamRowsOf(plot);
    const std::vector<std::string> slave = CamSlaveLabels(chart);
    const std::vector<std::string> velocity = CamVelocityLabels(chart);
    // The slave label stands above its line and the velocity label below,
    // so that neither covers the other.
    for (int32_t i = 0; i <= 4; ++i) {
        const int32_t y = CamGridY(rows, i);
        dc.DrawLine({plot.left + 1, y}, {plot.right, y});
        dc.SetTextColour(kCamBlack);
        const std::string& slaveText = slave[size_t(i)];
        CamTextRightAligned(dc, plot.left - kCamLabelGap, y - dc.GetTextExtent(slaveText).cy, slaveText);
        dc.SetTextColour(kCamCyan);
        CamTextRightAligned(dc, plot.left - kCamLabelGap, y, velocity[size_t(i)]);
    }
    dc.SetTextColour(kCamBlack);
    if (chart.slaveRange != 0) DrawCamReference(dc, client, plot, rows, chart);

    // The master values on the curves' scale: the whole plot width from x0
    // spans the master range. The outer lines are the frame's edges.
    dc.SetPen(kCamGridPen);
    const int32_t width = plot.right - plot.left;
    const std::vector<std::string> master = CamMasterLabels(chart);
    for (int32_t i = 0; i <= 6; ++i) {
        const int32_t x = plot.left + (i * width) / 6;
        if (i > 0 && i < 6) dc.DrawLine({x, plot.top + 1}, {x, plot.bottom - 1});
        const std::string& text = master[size_t(i)];
        dc.TextOut({x - dc.GetTextExtent(text).cx / 2, plot.bottom + kCamLabelGap}, text);
    }
}

} // namespace

Rect CamPlotRect(const Rect& client) {
    return {client.left + 60, client.top + 20, client.right - 30, client.bottom - 40};
}

std::vector<std::string> CamSlaveLabels(const CamChartData& chart) {
    std::vector<std::string> labels;
    for (int32_t i = 0; i <= 4; ++i)
        labels.push_back(std::to_string(CamSlaveLevel(chart, i)));
    return labels;
}

std::vector<std::string> CamVelocityLabels(const CamChartData& chart) {
    std::vector<std::string> labels;
    for (int32_t i = 0; i <= 4; ++i)
        labels.push_back(CamFloatText(chart.bipolarVelocity ? (i - 2) * double(chart.peakSlope) * 0.5
                                                            : i * double(chart.peakSlope) * 0.25));
    return labels;
}

std::vector<std::string> CamMasterLabels(const CamChartData& chart) {
    std::vector<std::string> labels;
    for (int32_t i = 0; i <= 6; ++i)
        labels.push_back(std::to_string(i * int64_t(chart.masterRange) / 6));
    return labels;
}

bool CamCurveDrawable(const CamChartData& chart) {
    return chart.hasCurve && chart.masterRange != 0 && chart.slaveRange != 0 && chart.peakSlope != 0;
}

std::vector<Point> CamPositionCurve(const CamChartData& chart, const Rect& plot) {
    const CamRows rows = CamRowsOf(plot);
    const int32_t zero = chart.bipolarSlave ? rows.middle : rows.base;
    const double scale = chart.bipolarSlave ? double(rows.height) / (2.0 * chart.slaveRange)
                                            : double(rows.height) / chart.slaveRange;
    std::vector<Point> points{{plot.left, zero}};
    for (int32_t k = 0; k < chart.pointCount; ++k)
        points.push_back({CamCurveX(chart, plot, chart.master[size_t(k)]),
                          CamTrunc(zero - scale * chart.slave[size_t(k)])});
    points.push_back({CamCurveX(chart, plot, chart.masterRange), zero});
    return points;
}

std::vector<Point> CamVelocityCurve(const CamChartData& chart, const Rect& plot) {
    const CamRows rows = CamRowsOf(plot);
    const int32_t zero = chart.bipolarVelocity ? rows.middle : rows.base;
    const double scale = chart.bipolarVelocity ? double(rows.height) / (2.0 * chart.peakSlope)
                                               : double(rows.height) / chart.peakSlope;
    const int32_t closing = CamTrunc(zero - scale * std::trunc(chart.closingSlope));
    std::vector<Point> points{{plot.left, closing}};
    for (int32_t k = 0; k < chart.pointCount; ++k)
        points.push_back({CamCurveX(chart, plot, chart.master[size_t(k)]),
                          CamTrunc(zero - scale * std::trunc(chart.slopes[size_t(k)]))});
    points.push_back({CamCurveX(chart, plot, chart.masterRange), closing});
    return points;
}

void PaintCamChart(DrawContext& dc, const Rect& client, const CamChartData& chart) {
    dc.FillRect(client, kCamWhite);
    const Rect plot = CamPlotRect(client);
    DrawCamFrame(dc, plot);
    DrawCamGrid(dc, client, plot, chart);
    if (!CamCurveDrawable(chart)) return;
    dc.SetPen(kCamPositionPen);
    dc.DrawPolyline(CamPositionCurve(chart, plot));
    dc.SetPen(kCamVelocityPen);
    dc.DrawPolyline(CamVelocityCurve(chart, plot));
}

} // namespace qv
