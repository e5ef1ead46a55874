#pragma once
// Draws one cam table on the chart control: a white background, the frame,
// a dashed grid with the slave values on the left (black, above each line)
// and the velocity values under them (cyan, below each line), a horizontal
// reference line with its label in a place clear of the others, the master
// values below; and, when the chart has a curve, the slave over the master
// as a blue polyline (position) and the slope of each segment as a cyan one
// (velocity). Grid, master labels and curves share one scale: the plot's
// whole width from its left edge spans the master range.
//
// The curves scale by the master range, the slave range and the peak slope:
// when any of them is 0 there is nothing to scale by and only the grid is
// drawn (the reference line too needs a slave range).
#include "params/CamTableEdit.h"
#include "platform/DrawContext.h"

#include <string>
#include <vector>

namespace qv {

// The plot rectangle: the client moved in by 60 pixels on the left, 20 at
// the top, 30 on the right and 40 at the bottom.
Rect CamPlotRect(const Rect& client);

// The grid's labels, bottom to top (slave, velocity) and left to right
// (master).
std::vector<std::string> CamSlaveLabels(const CamChartData& chart);
std::vector<std::string> CamVelocityLabels(const CamChartData& chart);
std::vector<std::string> CamMasterLabels(const CamChartData& chart);

// Whether the curves can be drawn: the chart has one and every range it
// scales by is above 0.
bool CamCurveDrawable(const CamChartData& chart);
// The polylines of the curves in the plot rectangle (n + 2 points each).
std::vector<Point> CamPositionCurve(const CamChartData& chart, const Rect& plot);
std::vector<Point> CamVelocityCurve(const CamChartData& chart, const Rect& plot);

void PaintCamChart(DrawContext& dc, const Rect& client, const CamChartData& chart);

} // namespace qv
