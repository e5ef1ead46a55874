#pragma once
// The drawing the mark-up renderer does beyond text: background fills with
// the fill effects, two-coloured borders and styled rules, tiled background
// pictures and images with their effects and shadows.
#include "platform/DrawContext.h"

#include <cstdint>

namespace qv {

// How an image is drawn: effect flags (1 grey, 2 darken, 4 lighten, 8 single
// colour; 0x100 shadow, 0x200 soft shadow), the mask colour that is
// transparent, and the shadow's offsets and blur depths.
struct MarkupImageEffect {
    uint32_t flags = 0;
    bool useMask = false;
    Colour mask = Rgb(255, 0, 255);
    int32_t shadowOffsetX = 0;
    int32_t shadowOffsetY = 0;
    int32_t shadowDepthX = 0;
    int32_t shadowDepthY = 0;
    Colour singleColour = 0;
};

class MarkupPainter {
public:
    // Fills the rectangle with a fill effect: 0 (and above 15) solid in the
    // begin colour, 1 to 6 gradients, 7 to 15 patterns. Effects 14 and 15
    // need some room (14 at least 6 x 2 pixels, 15 a non-empty rectangle);
    // smaller rectangles are filled solid.
    void FillEffect(DrawContext& dc, int32_t effect, const Rect& rect, Colour begin, Colour mid, Colour end,
                    int32_t granularity, int32_t blendPercent);
    // The left and top sides in one colour, the right and bottom sides in the
    // other; nothing for style 0 or a width of 0.
    void DrawRectangle(DrawContext& dc, const Rect& rect, Colour leftTop, Colour rightBottom,
                       int32_t lineStyle, int32_t width);
    void DrawLine(DrawContext& dc, Point from, Point to, Colour colour, int32_t lineStyle, int32_t width);
    // Tiles the image over the rectangle.
    void MultipleCopy(DrawContext& dc, const Rect& dest, const Image& image);
    void DrawBitmap(DrawContext& dc, const Rect& dest, const Image& image, const MarkupImageEffect& effect);
    void DrawIcon(DrawContext& dc, const Rect& dest, const Image& icon, const MarkupImageEffect& effect);
    // Frame index of a strip of frames of the cell size, rows of frames from
    // the top; nothing for an index past the last frame.
    void DrawImageListItem(DrawContext& dc, const Rect& dest, const Image& strip, int32_t index, Size cell,
                           const MarkupImageEffect& effect);
};

} // namespace qv
