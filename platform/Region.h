#pragma once
// An area of whole pixels made of rectangles, round rectangles and polygons,
// combined by union, intersection and difference: the shape of a window with
// elliptic corners and an anchor, a frame around such a shape, a clip area.
// It is held in a canonical form (horizontal bands of disjoint spans), so two
// regions that cover the same pixels compare equal.
#include "platform/DrawGeometry.h"

#include <vector>

namespace qv {

class Region {
public:
    // The empty region.
    Region() = default;
    // The pixels of the rectangle (right and bottom exclusive).
    explicit Region(const Rect& rect);

    // The rectangle with its four corners cut along a quarter of an ellipse of
    // ellipseWidth x ellipseHeight pixels. It covers the rectangle's own
    // pixels, right and bottom exclusive; the platform's round-rectangle
    // region stops one pixel short of those, so where a caller there passed
    // (right + 1, bottom + 1) to cover the rectangle, pass the rectangle here.
    // Ellipse sizes are limited to the rectangle's; below 2 the corners stay
    // square.
    static Region RoundRect(const Rect& rect, int32_t ellipseWidth, int32_t ellipseHeight);
    // The inside of the closed polygon by the alternate (even-odd) rule: a
    // pixel belongs to it when its centre lies inside.
    static Region Polygon(const std::vector<Point>& points);

    Region United(const Region& other) const;
    Region Intersected(const Region& other) const;
    Region Subtracted(const Region& other) const;
    Region Offset(int32_t dx, int32_t dy) const;
    // The border of the region, width pixels thick at its left and right
    // edges and height pixels at its top and bottom edges: the pixels of the
    // region that are not also covered when it is moved by width or height in
    // any of the four directions.
    Region Frame(int32_t width, int32_t height) const;

    bool IsEmpty() const { return m_bands.empty(); }
    bool Contains(Point p) const;
    // The smallest rectangle holding the region; all zero when empty.
    Rect Bounds() const;
    // Disjoint rectangles that together cover the region, from the top, left
    // to right within a band.
    std::vector<Rect> Rects() const;

    bool operator==(const Region&) const = default;

private:
    struct Span {
        int32_t left = 0;
        int32_t right = 0;
        bool operator==(const Span&) const = default;
    };
    struct Band {
        int32_t top = 0;
        int32_t bottom = 0;
        std::vector<Span> spans;
        bool operator==(const Band&) const = default;
    };
    enum class Op { Union, Intersect, Subtract };

    static Region Combine(const Region& a, const Region& b, Op op);
    static std::vector<Span> CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, Op op);
    // Appends a band, merging it with the last one when they touch and hold
    // the same spans.
    void AppendBand(int32_t top, int32_t bottom, std::vector<Span> spans);
    // Builds the region from one span list per row starting at row top.
    static Region FromRows(int32_t top, const std::vector<std::vector<Span>>& rows);

    std::vector<Band> m_bands;
};

} // namespace qv
