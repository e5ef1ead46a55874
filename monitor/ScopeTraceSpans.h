#pragma once
// The pixels a trace line of some width covers, as one span of rows per
// pixel column. A wide pen strokes a line of many points slowly (each point
// adds a round join to one large outline); a trace only moves to the right,
// so in each column the pixels whose centres lie within half the width of
// the line form one run of rows, and filling those runs gives the same
// picture as the stroke.
#include "platform/DrawGeometry.h"

#include <cstdint>
#include <vector>

namespace qv {

// Rows top to bottom, bottom excluded; empty when bottom <= top.
struct ScopeSpan {
    int32_t top = 0;
    int32_t bottom = 0;

    bool Empty() const { return bottom <= top; }
    bool operator==(const ScopeSpan&) const = default;
};

// The spans of the line through points (x never decreasing) drawn with a
// round pen of width pixels, for the columns firstColumn to lastColumn - 1:
// spans[i] belongs to column firstColumn + i. Fewer than two points draw
// nothing, as a polyline of them does.
void ScopeTraceSpans(const std::vector<Point>& points, int32_t width, int32_t firstColumn, int32_t lastColumn,
                     std::vector<ScopeSpan>& spans);

} // namespace qv
