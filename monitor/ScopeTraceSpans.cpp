#include "monitor/ScopeTraceSpans.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace {

// The open interval of heights on the vertical line x = cx whose points lie
// closer than radius to the segment p-q: the union of the discs at both ends
// and the band along the segment, which meet in one interval since the
// stroke of a segment is convex. False when the line misses it.
bool ScopeSegmentCrossing(Point p, Point q, double cx, double radius, double& low, double& high) {
    low = std::numeric_limits<double>::infinity();
    high = -low;
    for (const Point end : {p, q}) {
        const double ox = cx - end.x;
        if (std::abs(ox) >= radius) continue;
        const double h = std::sqrt(radius * radius - ox * ox);
        low = std::min(low, end.y - h);
        high = std::max(high, end.y + h);
    }
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    if (dx != 0) {
        const double length = std::sqrt(dx * dx + dy * dy);
        const double ox = cx - p.x;
        // Within radius of the segment's line...
        const double a = p.y + (ox * dy - radius * length) / dx;
        const double b = p.y + (ox * dy + radius * length) / dx;
        double bandLow = std::min(a, b);
        double bandHigh = std::max(a, b);
        // ...where the point's foot lies on the segment itself.
        const double along = ox * dx;
        if (dy != 0) {
            const double c = p.y - along / dy;
            const double d = p.y + (length * length - along) / dy;
            bandLow = std::max(bandLow, std::min(c, d));
            bandHigh = std::min(bandHigh, std::max(c, d));
        } else if (along < 0 || along > length * length) {
            bandHigh = bandLow;
        }
        if (bandLow < bandHigh) {
            low = std::min(low, bandLow);
            high = std::max(high, bandHigh);
        }
    }
    return low < high;
}

// Adds the pixels of the segment p-q (p.x <= q.x) whose centres lie within
// radius of it.
void AddScopeSegment(Point p, Point q, double radius, int32_t firstColumn, int32_t lastColumn,
                     std::vector<ScopeSpan>& spans) {
    // Columns whose centre (c + 0.5) lies less than radius beside the segment.
    const int32_t from = std::max(firstColumn, int32_t(std::floor(p.x - radius - 0.5)) + 1);
    const int32_t to = std::min(lastColumn, int32_t(std::ceil(q.x + radius - 0.5)));
    for (int32_t c = from; c < to; ++c) {
        double low = 0;
        double high = 0;
        if (!ScopeSegmentCrossing(p, q, c + 0.5, radius, low, high)) continue;
        // Rows whose centre (r + 0.5) lies inside the interval.
        const int32_t top = int32_t(std::floor(low - 0.5)) + 1;
        const int32_t bottom = int32_t(std::ceil(high - 0.5));
        if (bottom <= top) continue;
        ScopeSpan& span = spans[size_t(c - firstColumn)];
        if (span.Empty()) {
            span = {top, bottom};
        } else {
            span.top = std::min(span.top, top);
            span.bottom = std::max(span.bottom, bottom);
        }
    }
}

} // namespace

void ScopeTraceSpans(const std::vector<Point>& points, int32_t width, int32_t firstColumn, int32_t lastColumn,
                     std::vector<ScopeSpan>& spans) {
    spans.assign(size_t(std::max(0, lastColumn - firstColumn)), ScopeSpan{});
    if (points.size() < 2) return;
    const double radius = width / 2.0;
    // The points of one column only run up and down: together they are one
    // vertical segment from their highest to their lowest. Between columns
    // the line runs from the last point of one to the first of the next.
    size_t i = 0;
    while (i < points.size()) {
        const int32_t x = points[i].x;
        int32_t top = points[i].y;
        int32_t bottom = top;
        size_t j = i + 1;
        for (; j < points.size() && points[j].x == x; ++j) {
            top = std::min(top, points[j].y);
            bottom = std::max(bottom, points[j].y);
        }
        if (bottom > top) AddScopeSegment({x, top}, {x, bottom}, radius, firstColumn, lastColumn, spans);
        if (j < points.size())
            AddScopeSegment(points[j - 1], points[j], radius, firstColumn, lastColumn, spans);
        i = j;
    }
}

} // namespace qv
