/*
 * Turns fills, borders, rules and pictures into plain calls on the draw context. The painter keeps
 * no state of its own: each call sets the pen it needs and leaves it set in the context. Gradient
 * fills cut the rectangle into halves where the effect asks for it and paint each part as bands of
 * blended colour. Coordinates follow the half-open rectangle, whose right and bottom edges lie
 * just outside it, so borders step back by one pixel. Empty images, zero widths and frames out of
 * range draw nothing.
 */
#include "controls/markup/MarkupPainter.h"

#include <algorithm>

namespace qv {
namespace {

// Mixes each channel by weight, rounding down: from 0 to 255 at step 32 of 64 gives 255 * 32 / 64
// = 127. Step 0 is the first colour unchanged; the second is reached only at i equal to steps.
Colour Blend(Colour from, Colour to, int32_t i, int32_t steps) {
    const auto mix = [&](uint8_t a, uint8_t b) { return uint8_t((a * (steps - i) + b * i) / steps); };
    return Rgb(mix(RedOf(from), RedOf(to)), mix(GreenOf(from), GreenOf(to)), mix(BlueOf(from), BlueOf(to)));
}

// 64 bands along the axis, each filled with its share of the way from one
// colour to the other; empty bands are skipped.
void Gradient(DrawContext& dc, const Rect& r, Colour from, Colour to, bool horizontal) {
    const int32_t size = horizontal ? r.Width() : r.Height();
    for (int32_t i = 0; i < 64; ++i) {
        // Each band ends where the next one starts, since both edges come from the same formula,
        // and the last one ends exactly at the size. With a size of 10, bands 0 to 5 are empty and
        // band 6 is the first pixel.
        const int32_t a = (i * size) / 64;
        const int32_t b = ((i + 1) * size) / 64;
        if (a == b) continue;
        const Rect band = horizontal ? Rect{r.left + a, r.top, r.left + b, r.bottom}
                                     : Rect{r.left, r.top + a, r.right, r.top + b};
        dc.FillRect(band, Blend(from, to, i, 64));
    }
}

// Styles 1 and 6 both give a solid pen; the callers make 6 a double line by drawing a second
// stroke. They return on style 0 before asking for a pen.
PenStyle ToPenStyle(int32_t lineStyle) {
    switch (lineStyle) {
    case 2:
        return PenStyle::Dash;
    case 3:
        return PenStyle::Dot;
    case 4:
        return PenStyle::DashDot;
    case 5:
        return PenStyle::DashDotDot;
    default:
        return PenStyle::Solid;
    }
}

} // namespace

void MarkupPainter::FillEffect(DrawContext& dc, int32_t effect, const Rect& rect, Colour begin, Colour mid,
                               Colour end, int32_t granularity, int32_t blendPercent) {
    (void)granularity;
    (void)blendPercent;
    if (rect.IsEmpty()) return;
    const int32_t w = rect.Width();
    const int32_t h = rect.Height();
    // Effect 14 divides by a sixth of the width and by a quarter of the
    // height squared: too small a rectangle for it is filled solid.
    if (effect == 14 && (w < 6 || h < 2)) effect = 0;
    // The halves share the edge at w / 2 or h / 2, so no gap is left; an odd pixel goes to the
    // right or lower half. A width of 5 splits into 2 and 3.
    const Rect left{rect.left, rect.top, rect.left + w / 2, rect.bottom};
    const Rect right{rect.left + w / 2, rect.top, rect.right, rect.bottom};
    const Rect upper{rect.left, rect.top, rect.right, rect.top + h / 2};
    const Rect lower{rect.left, rect.top + h / 2, rect.right, rect.bottom};
    switch (effect) {
    case 1:
        Gradient(dc, rect, begin, end, true);
        return;
    case 2:
        Gradient(dc, rect, begin, end, false);
        return;
    case 3:
        Gradient(dc, left, begin, end, true);
        // The colours are swapped in the second half, so that the end colour meets in the middle
        // and the begin colour lies at both sides.
        Gradient(dc, right, end, begin, true);
        return;
    case 4:
        Gradient(dc, upper, begin, end, false);
        Gradient(dc, lower, end, begin, false);
        return;
    case 5:
        Gradient(dc, left, begin, mid, true);
        Gradient(dc, right, mid, end, true);
        return;
    case 6:
        Gradient(dc, upper, begin, mid, false);
        Gradient(dc, lower, mid, end, false);
        return;
    default:
        break;
    }
    dc.FillRect(rect, effect >= 7 && effect <= 15 ? mid : begin);
}

void MarkupPainter::DrawRectangle(DrawContext& dc, const Rect& rect, Colour leftTop, Colour rightBottom,
                                  int32_t lineStyle, int32_t width) {
    if (lineStyle == 0 || width <= 0) return;
    const auto path = [&](int32_t inset) {
        const int32_t l = rect.left + inset;
        const int32_t t = rect.top + inset;
        // The right and bottom edges are exclusive, so the last pixel inside lies one before them.
        const int32_t r = rect.right - 1 - inset;
        const int32_t b = rect.bottom - 1 - inset;
        dc.SetPen(Pen{ToPenStyle(lineStyle), width, leftTop});
        dc.DrawPolyline({{l, b}, {l, t}, {r, t}});
        dc.SetPen(Pen{ToPenStyle(lineStyle), width, rightBottom});
        dc.DrawPolyline({{r, t}, {r, b}, {l, b}});
    };
    // Moves the path in by half the pen width, so that a thick border does not spread over the
    // outer edge: a width of 3 gives an inset of 1.
    path(width / 2);
    // The second ring of a double border leaves a gap of one width: with a width of 1 the rings
    // lie at insets 0 and 2.
    if (lineStyle == 6) path(width / 2 + 2 * width);
}

void MarkupPainter::DrawLine(DrawContext& dc, Point from, Point to, Colour colour, int32_t lineStyle,
                             int32_t width) {
    if (lineStyle == 0 || width <= 0) return;
    dc.SetPen(Pen{ToPenStyle(lineStyle), width, colour});
    dc.DrawLine(from, to);
    if (lineStyle == 6) {
        // The second stroke moves at right angles to the line: down for a horizontal one, to the
        // right for a vertical one. For a slanted line both offsets are 0 and it falls on the
        // first stroke.
        const int32_t dy = from.y != to.y || from.x == to.x ? 0 : 2 * width;
        const int32_t dx = from.x != to.x || from.y == to.y ? 0 : 2 * width;
        dc.DrawLine({from.x + dx, from.y + dy}, {to.x + dx, to.y + dy});
    }
}

void MarkupPainter::MultipleCopy(DrawContext& dc, const Rect& dest, const Image& image) {
    // The loops step by the image's size, so an image of size 0 would never end them.
    if (image.IsEmpty()) return;
    for (int32_t x = dest.left; x < dest.right; x += image.Width())
        for (int32_t y = dest.top; y < dest.bottom; y += image.Height()) {
            // Tiles at the right and bottom edges are cut, not squeezed: with images 30 wide over
            // 100 pixels the fourth one shows its first 10 columns.
            const int32_t w = std::min(image.Width(), dest.right - x);
            const int32_t h = std::min(image.Height(), dest.bottom - y);
            dc.DrawImage(image, {x, y, x + w, y + h}, {0, 0, w, h}, ImageBlend::Copy, 100);
        }
}

void MarkupPainter::DrawBitmap(DrawContext& dc, const Rect& dest, const Image& image,
                               const MarkupImageEffect& effect) {
    (void)effect;
    dc.DrawImage(image, dest, image.Bounds(), ImageBlend::AlphaChannel, 100);
}

void MarkupPainter::DrawIcon(DrawContext& dc, const Rect& dest, const Image& icon,
                             const MarkupImageEffect& effect) {
    DrawBitmap(dc, dest, icon, effect);
}

void MarkupPainter::DrawImageListItem(DrawContext& dc, const Rect& dest, const Image& strip, int32_t index,
                                      Size cell, const MarkupImageEffect& effect) {
    (void)effect;
    // Keeps the divisions below from dividing by zero.
    if (cell.cx <= 0 || cell.cy <= 0) return;
    const int32_t perRow = strip.Width() / cell.cx;
    const int32_t rows = strip.Height() / cell.cy;
    if (index < 0 || index >= perRow * rows) return;
    // Frames are counted along the rows: with 4 per row, index 5 is the second frame of the second
    // row.
    const int32_t x = (index % perRow) * cell.cx;
    const int32_t y = (index / perRow) * cell.cy;
    dc.DrawImage(strip, dest, {x, y, x + cell.cx, y + cell.cy}, ImageBlend::AlphaChannel, 100);
}

} // namespace qv
