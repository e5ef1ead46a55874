#pragma once
// Where a rich tooltip goes and what shape it has: the placement of the body
// and its anchor (the arrow that points at the screen point) on the side of
// the point that fits the screen, and the window's shape, a rectangle with
// elliptic corners united with the anchor's triangle.
#include "platform/DrawGeometry.h"
#include "platform/Image.h"
#include "platform/Region.h"

#include <array>
#include <cstdint>

namespace qv {

// The size parameters of a tooltip, by index.
namespace ToolTipSize {
enum : int32_t {
    CornerWidth = 0,  // of the corner ellipse
    CornerHeight = 1, //
    MarginX = 2,      // text margins
    MarginY = 3,      //
    AnchorWidth = 4,  // the anchor's base
    AnchorHeight = 5, // the anchor's length
    AnchorMargin = 6, // distance of the anchor from the end of the body's edge
    Count = 9,        // 7 and 8 are kept but used by no layout
};
}
using ToolTipSizes = std::array<int32_t, ToolTipSize::Count>;

// The balloon or the rectangle defaults.
ToolTipSizes DefaultToolTipSizes(bool balloon);

// Placement codes: the tip below (0 to 2), above (16 to 18), right of (32 to
// 34) or left of (48 to 50) the point, its anchor near the left or top end of
// the edge (0, 16, 32, 48), near the right or bottom end (1, 17, 33, 49) or
// centred (2, 18, 34, 50).
struct ToolTipPlacement {
    int32_t direction = 0;
    Point anchor; // relative to the full rectangle
    Rect full;    // body plus the anchor's strip, from (0, 0)
    Rect body;    // text plus margins
    Rect content; // where the text goes
};

// Chooses the side of the point on which a tip with the body rectangle (from
// (0, 0)) fits the screen, starting from the wanted direction, and puts the
// anchor where it points at the point without leaving the screen.
ToolTipPlacement ComputeToolTipDirection(int32_t direction, Point point, const Rect& body,
                                         const Rect& content, const ToolTipSizes& sizes, const Rect& screen);

// The window's shape: the body rectangle with elliptic corners, without the
// anchor's strip, united with the anchor's triangle.
Region CreateToolTipShape(int32_t direction, Point anchor, int32_t width, int32_t height,
                          const ToolTipSizes& sizes);

// Paints the anchor's strip of the background (the full rectangle less the
// body) by repeating the body's outermost line next to it, so that the anchor
// continues the body's fill.
void PaintAnchorStrip(Image& background, int32_t direction, const Rect& body, const Rect& full);

} // namespace qv
