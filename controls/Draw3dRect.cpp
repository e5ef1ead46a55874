/*
 * Builds the frame from four one-pixel fills; an empty or inverted rectangle draws nothing.
 */
#include "controls/Draw3dRect.h"

namespace qv {

void Draw3dRect(DrawContext& dc, const Rect& rect, Colour topLeft, Colour bottomRight) {
    const int32_t x = rect.left, y = rect.top, cx = rect.Width(), cy = rect.Height();
    if (cx <= 0 || cy <= 0) return;
    dc.FillRect({x, y, x + cx - 1, y + 1}, topLeft);
    dc.FillRect({x, y, x + 1, y + cy - 1}, topLeft);
    // The right and bottom edges own the top-right and bottom-left corners.
    dc.FillRect({x + cx - 1, y, x + cx, y + cy}, bottomRight);
    dc.FillRect({x, y + cy - 1, x + cx, y + cy}, bottomRight);
}

} // namespace qv
