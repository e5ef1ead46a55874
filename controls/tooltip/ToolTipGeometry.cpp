/*
 * Computes a tip's placement and outline from plain rectangles and a direction code, without
 * touching a window. ComputeToolTipDirection settles the final code first and derives the anchor
 * and the shifted rectangles from it. CreateToolTipShape and PaintAnchorStrip read the same codes,
 * so they need the direction it returns, not the one first wanted: a flipped tip has its strip on
 * the opposite edge. Coordinates in the results are relative to the full rectangle, whose origin
 * is (0, 0).
 */
#include "controls/tooltip/ToolTipGeometry.h"

#include "controls/CDrawManager.h"

#include <algorithm>
#include <vector>

namespace qv {
namespace {

bool Below(int32_t d) {
    return d >= 0 && d <= 2;
}
bool Above(int32_t d) {
    return d >= 16 && d <= 18;
}
bool RightOf(int32_t d) {
    return d >= 32 && d <= 34;
}
bool LeftOf(int32_t d) {
    return d >= 48 && d <= 50;
}

// Along the body's edge: 0 near the start, 1 near the end, 2 centred.
int32_t Along(int32_t d) {
    // Each side's codes start at a multiple of 16, so 33 gives 1. Adding or subtracting 16
    // therefore changes the side and keeps the position along the edge.
    return d % 16;
}

// Fits the anchor's position along an edge of the given length between lo
// and hi (the screen's ends on that axis), the point being p: the code's side
// part changes to the end or the centre where the tip would leave the screen.
int32_t FitAlong(int32_t d, int32_t p, int32_t length, int32_t margin, int32_t lo, int32_t hi) {
    const int32_t base = d - Along(d);
    switch (Along(d)) {
    case 0:
        // With the anchor near the start the tip runs from p - margin to p - margin + length. For
        // p = 950, length 200, margin 16 and a screen from 0 to 1000 it would end at 1134;
        // anchored near the end it starts at 766, which fits, so the code becomes base + 1. If
        // neither fits, it is centred.
        if (p + length - margin > hi) return base + (p - length + margin >= lo ? 1 : 2);
        return d;
    case 1:
        if (p + margin - length < lo) return base + (p - margin + length > hi ? 2 : 0);
        return d;
    default:
        // A centred anchor closer to a screen end than the margin allows becomes a start or end
        // anchor.
        if (p - lo <= margin) return base;
        if (hi - p <= margin) return base + 1;
        return d;
    }
}

// The anchor's offset along the edge, kept so that the tip stays on screen.
int32_t AnchorAlong(int32_t d, int32_t p, int32_t length, int32_t margin, int32_t lo, int32_t hi) {
    int32_t a;
    switch (Along(d)) {
    case 0:
        a = margin;
        break;
    case 1:
        a = length - margin;
        break;
    default:
        a = length / 2;
        // A centred tip slides back by its overhang if only one end is off screen. For p = 950,
        // length 200 and hi = 1000 the overhang is 50, so the offset grows from 100 to 150 and the
        // tip covers 800 to 1000.
        if (p + length / 2 > hi && p - length / 2 >= lo) a += p + length / 2 - hi;
        if (p + length / 2 <= hi && p - length / 2 < lo) a += p - length / 2 - lo;
        break;
    }
    // An end anchor is corrected against hi, the others against lo. The tip's edge then lies
    // exactly on the screen's end and the anchor still meets the point, even if that brings it
    // closer to the corner than the margin.
    if (Along(d) == 1) {
        if (p - a + length > hi) a = p - hi + length;
    } else if (p - a < lo) {
        a = p - lo;
    }
    return a;
}

} // namespace

ToolTipSizes DefaultToolTipSizes(bool balloon) {
    if (balloon) return {16, 16, 12, 12, 12, 16, 16, 0, 0};
    // With zero anchor width and height the strip is empty and the shape has no triangle.
    return {0, 0, 3, 1, 0, 0, 0, 0, 0};
}

ToolTipPlacement ComputeToolTipDirection(int32_t direction, Point point, const Rect& body,
                                         const Rect& content, const ToolTipSizes& sizes, const Rect& screen) {
    const int32_t h = sizes[ToolTipSize::AnchorHeight];
    const int32_t m = sizes[ToolTipSize::AnchorMargin];
    ToolTipPlacement p;
    p.body = body;
    p.content = content;
    p.full = body;
    int32_t d = direction;
    if (Below(d) || Above(d))
        p.full.bottom += h;
    else if (RightOf(d) || LeftOf(d))
        p.full.right += h;
    // The full size already includes the strip and holds for both sides of a pair, so the flips
    // below need no new measuring.
    const int32_t fullRight = p.full.right;
    const int32_t fullBottom = p.full.bottom;

    // Sideways: below or above the point the anchor moves along the edge;
    // beside it the tip changes side.
    if (Below(d) || Above(d))
        d = FitAlong(d, point.x, fullRight, m, screen.left, screen.right);
    else if (RightOf(d) && point.x + fullRight > screen.right)
        d += 16;
    else if (LeftOf(d) && point.x - fullRight < screen.left)
        d -= 16;
    // Up and down likewise.
    if (Below(d) && point.y + fullBottom > screen.bottom)
        d += 16;
    else if (Above(d) && point.y - fullBottom < screen.top)
        d -= 16;
    else if (RightOf(d) || LeftOf(d))
        d = FitAlong(d, point.y, fullBottom, m, screen.top, screen.bottom);

    // A 200 x 50 body with h = 16 and m = 16, wanted at code 0 for the point (950, 700) on a 1000
    // x 740 screen, ends as code 17: it is too wide to start there and 700 + 66 passes the bottom.
    // Its anchor is (184, 66).
    if (Below(d) || Above(d)) {
        p.anchor.y = Below(d) ? 0 : fullBottom;
        p.anchor.x = AnchorAlong(d, point.x, fullRight, m, screen.left, screen.right);
    } else if (RightOf(d) || LeftOf(d)) {
        p.anchor.x = RightOf(d) ? 0 : fullRight;
        p.anchor.y = AnchorAlong(d, point.y, fullBottom, m, screen.top, screen.bottom);
    }
    // Below and right of the point the strip comes first, so body and content move past it;
    // otherwise they stay at the origin.
    if (Below(d)) {
        p.body = p.body.Offset(0, h);
        p.content = p.content.Offset(0, h);
    } else if (RightOf(d)) {
        p.body = p.body.Offset(h, 0);
        p.content = p.content.Offset(h, 0);
    }
    p.direction = d;
    return p;
}

Region CreateToolTipShape(int32_t d, Point anchor, int32_t width, int32_t height, const ToolTipSizes& sizes) {
    const int32_t w = sizes[ToolTipSize::AnchorWidth];
    const int32_t h = sizes[ToolTipSize::AnchorHeight];
    const int32_t m = sizes[ToolTipSize::AnchorMargin];
    Rect outline{0, 0, width, height};
    if (Below(d)) outline.top = h;
    if (Above(d)) outline.bottom = height - h;
    if (RightOf(d)) outline.left = h;
    if (LeftOf(d)) outline.right = width - h;
    Region shape =
        Region::RoundRect(outline, sizes[ToolTipSize::CornerWidth], sizes[ToolTipSize::CornerHeight]);
    if (h == 0 || w == 0) return shape;

    std::vector<Point> triangle{anchor};
    if (Below(d) || Above(d)) {
        const int32_t y = Below(d) ? outline.top : outline.bottom;
        int32_t x1;
        int32_t x2;
        if (Along(d) == 0) {
            // The base stays at the margin even when the anchor was pushed nearer the corner, so
            // the arrow then slants.
            x1 = outline.left + m;
            x2 = x1 + w;
        } else if (Along(d) == 1) {
            x1 = outline.right - m;
            x2 = x1 - w;
        } else {
            // A centred base follows the anchor, which may have slid away from the middle of the
            // edge.
            x1 = anchor.x - w / 2;
            x2 = x1 + w;
        }
        triangle.push_back({x1, y});
        triangle.push_back({x2, y});
    } else if (RightOf(d) || LeftOf(d)) {
        const int32_t x = RightOf(d) ? outline.left : outline.right;
        int32_t y1;
        int32_t y2;
        if (Along(d) == 0) {
            y1 = outline.top + m;
            y2 = y1 + w;
        } else if (Along(d) == 1) {
            y1 = outline.bottom - m;
            y2 = y1 - w;
        } else {
            y1 = anchor.y - w / 2;
            y2 = y1 + w;
        }
        triangle.push_back({x, y1});
        triangle.push_back({x, y2});
    } else {
        return shape;
    }
    return shape.United(Region::Polygon(triangle));
}

void PaintAnchorStrip(Image& image, int32_t d, const Rect& body, const Rect& full) {
    if (body.IsEmpty() || full.IsEmpty()) return;
    // The line next to the strip, repeated over it.
    Rect line;
    Rect strip;
    if (Below(d)) {
        line = {full.left, body.top + 1, full.right, body.top + 2};
        strip = {full.left, full.top, full.right, body.top};
    } else if (Above(d)) {
        line = {full.left, body.bottom - 1, full.right, body.bottom};
        strip = {full.left, body.bottom, full.right, full.bottom};
    } else if (RightOf(d)) {
        line = {body.left + 1, full.top, body.left + 2, full.bottom};
        strip = {full.left, full.top, body.left, full.bottom};
    } else if (LeftOf(d)) {
        line = {body.right - 1, full.top, body.right, full.bottom};
        strip = {body.right, full.top, full.right, full.bottom};
    } else {
        return;
    }
    // The line is copied out first, so the painting reads from a separate picture and not from the
    // one it changes.
    const Image source = CopyImageRect(image, line);
    if (source.IsEmpty() || strip.IsEmpty()) return;
    CDrawManager().MultipleCopy(image, strip.left, strip.top, strip.Width(), strip.Height(), source, 0, 0,
                                source.Width(), source.Height());
}

} // namespace qv
