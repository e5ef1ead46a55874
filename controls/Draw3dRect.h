#pragma once
// The one-pixel frame that makes a rectangle look raised or sunken: its top
// and left edges in one colour, its right and bottom edges in another.
#include "platform/DrawContext.h"

namespace qv {

// The colours of buttons and bars, from the desktop's palette.
struct ButtonColours {
    Colour face = Rgb(240, 240, 240);
    Colour highlight = Rgb(255, 255, 255);
    Colour shadow = Rgb(160, 160, 160);
    Colour text = Rgb(0, 0, 0);
};

// Draws the frame inside rect (right and bottom exclusive).
void Draw3dRect(DrawContext& dc, const Rect& rect, Colour topLeft, Colour bottomRight);

} // namespace qv
