/*
 * Builds, combines and queries areas of whole pixels held as horizontal bands, each with a sorted
 * list of spans. RoundRect and Polygon work out spans row by row and pass them to FromRows, while
 * United, Intersected and Subtracted run through Combine, which cuts both operands into strips and
 * lets CombineSpans settle each strip. Both routes finish in AppendBand, which drops empty bands
 * and joins equal neighbours. The defaulted comparison, Contains and Bounds all rely on the order
 * and canonical form this produces.
 */
#include "platform/Region.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

// A rectangle without pixels adds no band, so the region equals a default-constructed one.
Region::Region(const Rect& rect) {
    const Rect r = rect.Normalized();
    if (!r.IsEmpty()) m_bands.push_back({r.top, r.bottom, {{r.left, r.right}}});
}

// Bands must arrive from top to bottom without overlap, because only the last one is looked at.
// Dropping bands without spans is what lets Bounds call front() and back() on any stored band.
void Region::AppendBand(int32_t top, int32_t bottom, std::vector<Span> spans) {
    if (spans.empty() || bottom <= top) return;
    if (!m_bands.empty() && m_bands.back().bottom == top && m_bands.back().spans == spans) {
        m_bands.back().bottom = bottom;
        return;
    }
    m_bands.push_back({top, bottom, std::move(spans)});
}

Region Region::FromRows(int32_t top, const std::vector<std::vector<Span>>& rows) {
    Region out;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::vector<Span> spans = rows[i];
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
        std::vector<Span> merged;
        for (const Span& s : spans) {
            if (s.right <= s.left) continue;
            // Touching spans are joined as well as overlapping ones: {0,3} and {3,5} become {0,5}.
            // Left apart, they would cover the same pixels but compare unequal.
            if (!merged.empty() && s.left <= merged.back().right)
                merged.back().right = std::max(merged.back().right, s.right);
            else
                merged.push_back(s);
        }
        const int32_t y = top + int32_t(i);
        out.AppendBand(y, y + 1, std::move(merged));
    }
    return out;
}

Region Region::RoundRect(const Rect& rect, int32_t ellipseWidth, int32_t ellipseHeight) {
    const Rect r = rect.Normalized();
    if (r.IsEmpty()) return {};
    const int32_t w = std::min(std::abs(ellipseWidth), r.Width());
    const int32_t h = std::min(std::abs(ellipseHeight), r.Height());
    if (w < 2 || h < 2) return Region(r);

    // Each corner row is inset by the pixels whose centres lie outside the
    // corner ellipse; rows between the two halves of the ellipse are whole.
    const double rx = w / 2.0;
    const double ry = h / 2.0;
    std::vector<std::vector<Span>> rows(size_t(r.Height()));
    for (int32_t i = 0; i < r.Height(); ++i) {
        int32_t inset = 0;
        // Counting from the nearer of the top and bottom edges makes the lower corners mirror the
        // upper ones.
        const int32_t fromEdge = std::min(i, r.Height() - 1 - i);
        if (fromEdge < h / 2) {
            // For a 4 x 4 ellipse, row 0 gives dy = 0.75 and half = 1.32, so the inset is
            // ceil(0.18) = 1; row 1 gives dy = 0.25 and half = 1.94, so the inset is 0.
            const double dy = (ry - (fromEdge + 0.5)) / ry;
            const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
            inset = std::max(0, int32_t(std::ceil(rx - half - 0.5)));
        }
        // The insets can use up a narrow row entirely: a rectangle 2 wide and 100 high with an
        // ellipse of the same size has inset 1 in its first row, which then stays empty.
        if (r.left + inset < r.right - inset) rows[size_t(i)].push_back({r.left + inset, r.right - inset});
    }
    return FromRows(r.top, rows);
}

Region Region::Polygon(const std::vector<Point>& points) {
    if (points.size() < 3) return {};
    int32_t minY = points[0].y, maxY = points[0].y;
    for (const Point& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    std::vector<std::vector<Span>> rows(size_t(maxY - minY));
    std::vector<double> xs;
    for (int32_t y = minY; y < maxY; ++y) {
        // Points have whole coordinates, so a scan line at y + 0.5 never passes through a vertex.
        // Horizontal edges are never crossed, and a closed outline gives an even number of
        // crossings to pair up.
        const double yc = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            if ((a.y <= yc && yc < b.y) || (b.y <= yc && yc < a.y))
                xs.push_back(a.x + (yc - a.y) * double(b.x - a.x) / double(b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        // Pixels whose centres lie in [x0, x1) of each pair of crossings.
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Crossings at 2.5 and 4.2 give from = 2 and to = 4: pixels 2 and 3, with centres at
            // 2.5 and 3.5. The half-open rule keeps two shapes that share an edge from both
            // claiming a pixel.
            const int32_t from = int32_t(std::ceil(xs[i] - 0.5));
            const int32_t to = int32_t(std::ceil(xs[i + 1] - 0.5));
            if (from < to) rows[size_t(y - minY)].push_back({from, to});
        }
    }
    return FromRows(minY, rows);
}

// Between two neighbouring edges of either list membership cannot change, so testing the left end
// of each interval is enough. Subtracting {4,6} from {0,10} gives edges 0, 4, 6, 10 and the result
// {0,4}, {6,10}. Both lists must be sorted and disjoint, since ia and ib only move forward.
std::vector<Region::Span> Region::CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b,
                                               Op op) {
    std::vector<int32_t> xs;
    for (const Span& s : a)
        xs.insert(xs.end(), {s.left, s.right});
    for (const Span& s : b)
        xs.insert(xs.end(), {s.left, s.right});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    std::vector<Span> out;
    size_t ia = 0, ib = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const int32_t x = xs[i];
        while (ia < a.size() && a[ia].right <= x)
            ++ia;
        while (ib < b.size() && b[ib].right <= x)
            ++ib;
        const bool inA = ia < a.size() && a[ia].left <= x;
        const bool inB = ib < b.size() && b[ib].left <= x;
        const bool in = op == Op::Union ? (inA || inB) : op == Op::Intersect ? (inA && inB) : (inA && !inB);
        if (!in) continue;
        if (!out.empty() && out.back().right == x)
            out.back().right = xs[i + 1];
        else
            out.push_back({x, xs[i + 1]});
    }
    return out;
}

// The same sweep as in CombineSpans, turned vertical: no band of either region starts or ends
// inside a strip, so one span list per operand describes it.
Region Region::Combine(const Region& a, const Region& b, Op op) {
    std::vector<int32_t> ys;
    for (const Band& band : a.m_bands)
        ys.insert(ys.end(), {band.top, band.bottom});
    for (const Band& band : b.m_bands)
        ys.insert(ys.end(), {band.top, band.bottom});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    static const std::vector<Span> kNone;
    Region out;
    size_t ia = 0, ib = 0;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const int32_t y = ys[i];
        while (ia < a.m_bands.size() && a.m_bands[ia].bottom <= y)
            ++ia;
        while (ib < b.m_bands.size() && b.m_bands[ib].bottom <= y)
            ++ib;
        const bool inA = ia < a.m_bands.size() && a.m_bands[ia].top <= y;
        const bool inB = ib < b.m_bands.size() && b.m_bands[ib].top <= y;
        // Strips cut only because the other operand had an edge there are joined again by
        // AppendBand when their results match.
        out.AppendBand(
            y, ys[i + 1],
            CombineSpans(inA ? a.m_bands[ia].spans : kNone, inB ? b.m_bands[ib].spans : kNone, op));
    }
    return out;
}

Region Region::United(const Region& other) const {
    return Combine(*this, other, Op::Union);
}

Region Region::Intersected(const Region& other) const {
    return Combine(*this, other, Op::Intersect);
}

Region Region::Subtracted(const Region& other) const {
    return Combine(*this, other, Op::Subtract);
}

// Moving everything by the same amount keeps order and gaps, so the bands stay canonical without
// going through AppendBand.
Region Region::Offset(int32_t dx, int32_t dy) const {
    Region out = *this;
    for (Band& band : out.m_bands) {
        band.top += dy;
        band.bottom += dy;
        for (Span& s : band.spans) {
            s.left += dx;
            s.right += dx;
        }
    }
    return out;
}

// Each shift is of the whole region, not of the intersection so far. For a 10 x 10 square at the
// origin, Frame(2, 1) leaves an inner part of x 2 to 8 and y 1 to 9, which is then cut out.
Region Region::Frame(int32_t width, int32_t height) const {
    const Region inner = Intersected(Offset(width, 0))
                             .Intersected(Offset(-width, 0))
                             .Intersected(Offset(0, height))
                             .Intersected(Offset(0, -height));
    return Subtracted(inner);
}

bool Region::Contains(Point p) const {
    for (const Band& band : m_bands) {
        // Bands are sorted by top, so no later one can hold the point either.
        if (p.y < band.top) return false;
        if (p.y >= band.bottom) continue;
        for (const Span& s : band.spans)
            if (p.x >= s.left && p.x < s.right) return true;
        return false;
    }
    return false;
}

Rect Region::Bounds() const {
    if (m_bands.empty()) return {};
    Rect r{m_bands.front().spans.front().left, m_bands.front().top, m_bands.front().spans.back().right,
           m_bands.back().bottom};
    // The top and bottom come from the first and last band, but any band may reach furthest left
    // or right.
    for (const Band& band : m_bands) {
        r.left = std::min(r.left, band.spans.front().left);
        r.right = std::max(r.right, band.spans.back().right);
    }
    return r;
}

std::vector<Rect> Region::Rects() const {
    std::vector<Rect> out;
    for (const Band& band : m_bands)
        for (const Span& s : band.spans)
            out.push_back({s.left, band.top, s.right, band.bottom});
    return out;
}

} // namespace qv
