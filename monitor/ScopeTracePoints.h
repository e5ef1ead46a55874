#pragma once
// The points through which the scope chart draws one trace. Drawn as they
// come, a window of many samples puts most of them on the same pixel
// columns; within one column the line only runs up and down, so the
// column's points are cut to where the line enters it, its two extremes in
// the order it reaches them, and where it leaves it. The line looks the
// same and costs at most four points a column, however many samples the
// window holds.
#include "monitor/ScopeGeometry.h"
#include "monitor/ScopeSamples.h"

#include <cstddef>
#include <vector>

namespace qv {

// The point of every sample, oldest first.
void ScopeTracePolyline(const ScopeSamples& samples, size_t trace, const ScopeGeometry& geometry,
                        double secondsPerDiv, double valuePerDiv, std::vector<Point>& points);
// The same line with at most four points per pixel column.
void ScopeTraceColumns(const ScopeSamples& samples, size_t trace, const ScopeGeometry& geometry,
                       double secondsPerDiv, double valuePerDiv, std::vector<Point>& points);

} // namespace qv
