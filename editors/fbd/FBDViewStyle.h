#pragma once
// The drawing resources of the FBD view: the element style every block draws
// with, and the pens, brushes, fonts and colours the view, its networks,
// links and line comments add. Fonts are sized for the screen's dots per
// inch as 120 * dpi / divisor, rounded like the platform's MulDiv.
#include "core/element/ElementViewStyle.h"
#include "platform/DrawContext.h"

#include <cstdint>

namespace qv {

struct FBDViewStyle {
    ElementViewStyle element;

    // The font without an accessor of its own (same size as the bold one).
    Font normalFont{"Times New Roman", 16, 400};
    Font lineCommentFont{"Times New Roman", 16, 400};

    Pen linkPen{PenStyle::Solid, 1, Rgb(0, 128, 128)};
    Pen rubberBandPen{PenStyle::Dot, 1, Rgb(0, 0, 255)};
    Pen redPen{PenStyle::Solid, 1, Rgb(255, 0, 0)};
    Pen selectedNetworkPen{PenStyle::Solid, 1, Rgb(200, 227, 255)};
    Brush selectedNetworkBrush{false, Rgb(200, 227, 255)};
    Pen networkBandPen{PenStyle::Solid, 1, Rgb(200, 200, 200)};
    Brush networkBandBrush{false, Rgb(200, 200, 200)};
    Pen lineCommentPen{PenStyle::Solid, 2, Rgb(0, 0, 255)};
    Colour lineCommentTextColour = Rgb(0, 128, 128);

    static FBDViewStyle ForDpi(int32_t dpi);
};

// 120 * dpi / divisor, rounded to the nearest pixel (MulDiv).
int32_t FBDFontHeight(int32_t dpi, int32_t divisor);

} // namespace qv
