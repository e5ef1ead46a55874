#pragma once
// The pens, fonts and colours of the FBD view that elements draw with. The
// view creates them once; the defaults are its values at 96 dots per inch.
#include "platform/DrawContext.h"

#include <cstdint>

namespace qv {

struct ElementViewStyle {
    // Box outlines, pin lines and stubs.
    Pen blockPen{PenStyle::Solid, 2, Rgb(0, 0, 0)};
    // The outline of a selected element.
    Pen selectionPen{PenStyle::Solid, 3, Rgb(0, 0, 255)};
    // Operand pin lines.
    Pen lightBluePen{PenStyle::Solid, 1, Rgb(0, 128, 255)};
    // Negation circles.
    Pen thinPen{PenStyle::Solid, 1, Rgb(0, 0, 0)};
    // The outline of a device that is on while monitoring.
    Pen onPen{PenStyle::Solid, 2, Rgb(0, 255, 0)};

    // Mnemonics, device texts and the ON/OFF state.
    Font boldFont{"Times New Roman", 16, 900};
    // "EN", "IN", "OUT" and the other fixed pin labels.
    Font smallFont{"Times New Roman", 12, 500};
    // Pin labels from the instruction tip text.
    Font labelFont{"Times New Roman", 16, 400};
    // Operand texts and live values; operands are measured in it.
    Font operandFont{"Times New Roman", 14, 500};
    // Element comments.
    Font commentFont{"Courier New", 14, 400};

    // A valid operand and the pin labels.
    Colour operandColour = Rgb(0, 128, 255);
    // A placeholder or invalid operand, "OFF".
    Colour errorColour = Rgb(255, 0, 0);
    // Live values.
    Colour commentColour = Rgb(0, 0, 255);

    // The style of a screen of the given dots per inch: the font heights
    // scale, pens and colours stay.
    static ElementViewStyle ForDpi(int32_t dpi);
};

} // namespace qv
