#include "params/CamChartPainter.h"

#include <cmath>
#include <cstdio>

namespace qv {

namespace {

constexpr int32_t kCamMargin = 10;
constexpr int32_t kCamLabelGap = 5;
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

void DrawCamReference(DrawContext& dc, const Rect& plot, const CamRows& rows, const CamChartData& chart) {
    const double reference = chart.reference;
    const int32_t r = chart.bipolarSlave
                          ? CamTrunc(rows.middle - double(rows.height) / (2.0 * chart.slaveRange) * reference)
                          : CamTrunc(rows.base - double(rows.height) / chart.slaveRange * reference);
    dc.SetPen(kCamGridPen);
    dc.DrawLine({plot.left + 1, r}, {plot.right, r});

    // The label keeps clear of the nearer grid line: below the reference
    // line when that line is just above it, above when it is just below.
    int32_t level = 0;
    while (level <= 4 && CamSlaveLevel(chart, level) <= chart.reference)
        ++level;
    int32_t nearer = 0;
    bool nearerAbove = false;
    if (level <= 4 && level > 0) {
        const int32_t halfStep = chart.bipolarSlave ? chart.slaveRange / 4 : chart.slaveRange / 8;
        if (chart.reference > CamSlaveLevel(chart, level) - halfStep) {
            nearer = CamGridY(rows, level);
            nearerAbove = true;
        } else {
            nearer = CamGridY(rows, level - 1);
        }
    }
    dc.SetPen(kCamThinPen);
    const std::string label = std::to_string(chart.reference);
    const int32_t right = plot.left - kCamLabelGap;
    if (std::abs(nearer - r) < 10) {
        if (nearerAbove) {
            CamTextRightAligned(dc, right, r + 10, label);
            dc.DrawLine({plot.left + 1, r}, {right, r + 11});
        } else {
            CamTextRightAligned(dc, right, r - 22, label);
            dc.DrawLine({plot.left + 1, r}, {right, r - 11});
        }
    } else {
        CamTextRightAligned(dc, right, r - 6, label);
    }
}

void DrawCamGrid(DrawContext& dc, const Rect& plot, const CamChartData& chart) {
    SavedDrawState saved(dc);
    dc.SetPen(kCamGridPen);
    dc.SetFont(Font{"Arial", 15, 100});
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    const CamRows rows = CamRowsOf(plot);
    const std::vector<std::string> slave = CamSlaveLabels(chart);
    const std::vector<std::string> velocity = CamVelocityLabels(chart);
    for (int32_t i = 0; i <= 4; ++i) {
        const int32_t y = CamGridY(rows, i);
        dc.DrawLine({plot.left + 1, y}, {plot.right, y});
        dc.SetTextColour(kCamBlack);
        CamTextRightAligned(dc, plot.left - kCamLabelGap, y - 12, slave[size_t(i)]);
        dc.SetTextColour(kCamCyan);
        CamTextRightAligned(dc, plot.left - kCamLabelGap, y - 2, velocity[size_t(i)]);
    }
    dc.SetTextColour(kCamBlack);
    if (chart.slaveRange != 0) DrawCamReference(dc, plot, rows, chart);

    dc.SetPen(kCamGridPen);
    const int32_t width = plot.right - plot.left - 20;
    const std::vector<std::string> master = CamMasterLabels(chart);
    for (int32_t i = 0; i <= 6; ++i) {
        const int32_t x = plot.left + 20 + (i * width) / 6;
        if (i <= 5) dc.DrawLine({x, plot.top + 1}, {x, plot.bottom - 1});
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
    DrawCamGrid(dc, plot, chart);
    if (!CamCurveDrawable(chart)) return;
    dc.SetPen(kCamPositionPen);
    dc.DrawPolyline(CamPositionCurve(chart, plot));
    dc.SetPen(kCamVelocityPen);
    dc.DrawPolyline(CamVelocityCurve(chart, plot));
}

} // namespace qv
