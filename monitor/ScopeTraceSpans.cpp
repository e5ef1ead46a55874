#include "monitor/ScopeTraceSpans.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qv {

namespace {

// What stays the same for every segment of one line: the pen's radius and,
// since ends and pixel centres lie half a pixel apart, the half-height of
// an end's disc at each whole-column distance k from it (the centre lies
// k + 0.5 beside it).
struct ScopePen {
    explicit ScopePen(int32_t width) : radius(width / 2.0) {
        for (int32_t k = 0; k + 0.5 < radius; ++k)
            discHalfHeights.push_back(std::sqrt(radius * radius - (k + 0.5) * (k + 0.5)));
    }
    // The disc of an end at column x over the centre of column c; false
    // when it misses it.
    bool DiscOver(int32_t c, int32_t x, double& halfHeight) const {
        const size_t k = size_t(c >= x ? c - x : x - c - 1);
        if (k >= discHalfHeights.size()) return false;
        halfHeight = discHalfHeights[k];
        return true;
    }

    double radius;
    std::vector<double> discHalfHeights;
};

// floor(v) for values well inside the int32_t range, without a call into
// the maths library.
int32_t ScopeFloor(double v) {
    const auto i = int32_t(v);
    return i - int32_t(v < double(i));
}

// Rows whose centre (r + 0.5) lies inside the open interval low..high, put
// into the column's span.
void AddScopeRows(ScopeSpan& span, double low, double high) {
    const int32_t top = ScopeFloor(low - 0.5) + 1;
    const int32_t bottom = -ScopeFloor(0.5 - high);
    if (bottom <= top) return;
    if (span.Empty()) {
        span = {top, bottom};
    } else {
        span.top = std::min(span.top, top);
        span.bottom = std::max(span.bottom, bottom);
    }
}

// Adds the pixels whose centres lie within the pen's radius of the vertical
// segment from (x, top) to (x, bottom): in each column the segment widened
// by the disc of its ends over that column.
void AddScopeColumnSegment(const ScopePen& pen, int32_t x, int32_t top, int32_t bottom, int32_t firstColumn,
                           int32_t lastColumn, std::vector<ScopeSpan>& spans) {
    const int32_t reach = int32_t(pen.discHalfHeights.size());
    for (int32_t c = std::max(firstColumn, x - reach); c < std::min(lastColumn, x + reach); ++c) {
        double h = 0;
        if (pen.DiscOver(c, x, h)) AddScopeRows(spans[size_t(c - firstColumn)], top - h, bottom + h);
    }
}

// Adds the pixels whose centres lie within the pen's radius of the segment
// p-q (p.x < q.x). On the vertical line through a column's centre that is
// one interval, the union of the discs at both ends and the band along the
// segment, since the stroke of a segment is convex.
void AddScopeSegment(const ScopePen& pen, Point p, Point q, int32_t firstColumn, int32_t lastColumn,
                     std::vector<ScopeSpan>& spans) {
    const double r = pen.radius;
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    const double lengthSquared = dx * dx + dy * dy;
    const double bandHalf = r * std::sqrt(lengthSquared) / dx;
    const double slope = dy / dx;
    const double perDy = dy != 0 ? 1.0 / dy : 0.0;
    // Columns whose centre (c + 0.5) lies less than the radius beside it.
    const int32_t from = std::max(firstColumn, ScopeFloor(p.x - r - 0.5) + 1);
    const int32_t to = std::min(lastColumn, -ScopeFloor(0.5 - r - q.x));
    for (int32_t c = from; c < to; ++c) {
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        double h = 0;
        if (pen.DiscOver(c, p.x, h)) {
            low = p.y - h;
            high = p.y + h;
        }
        if (pen.DiscOver(c, q.x, h)) {
            low = std::min(low, q.y - h);
            high = std::max(high, q.y + h);
        }
        // Within the radius of the segment's line, where the point's foot
        // lies on the segment itself.
        const double ox = c + 0.5 - p.x;
        const double centre = p.y + ox * slope;
        double bandLow = centre - bandHalf;
        double bandHigh = centre + bandHalf;
        const double along = ox * dx;
        if (dy != 0) {
            const double e = p.y - along * perDy;
            const double f = p.y + (lengthSquared - along) * perDy;
            bandLow = std::max(bandLow, std::min(e, f));
            bandHigh = std::min(bandHigh, std::max(e, f));
        } else if (along < 0 || along > lengthSquared) {
            bandHigh = bandLow;
        }
        if (bandLow < bandHigh) {
            low = std::min(low, bandLow);
            high = std::max(high, bandHigh);
        }
        if (low < high) AddScopeRows(spans[size_t(c - firstColumn)], low, high);
    }
}

} // namespace

void ScopeTraceSpans(const std::vector<Point>& points, int32_t width, int32_t firstColumn, int32_t lastColumn,
                     std::vector<ScopeSpan>& spans) {
    spans.assign(size_t(std::max(0, lastColumn - firstColumn)), ScopeSpan{});
    if (points.size() < 2) return;
    const ScopePen pen(width);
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
        if (bottom > top) AddScopeColumnSegment(pen, x, top, bottom, firstColumn, lastColumn, spans);
        if (j < points.size()) {
            Point from = points[j - 1];
            Point to = points[j];
            if (from.x > to.x) std::swap(from, to);
            AddScopeSegment(pen, from, to, firstColumn, lastColumn, spans);
        }
        i = j;
    }
}

} // namespace qv
