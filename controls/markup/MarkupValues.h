#pragma once
// The parsers of attribute and property values: colours, lengths with units,
// font weights and border widths.
#include "controls/markup/MarkupColourTable.h"

#include <cstdint>
#include <string_view>

namespace qv {

// What lengths in font and absolute units are measured with: the current
// font of the pass and the device's vertical resolution.
class MarkupUnits {
public:
    virtual ~MarkupUnits() = default;
    virtual int32_t LogPixelsY() = 0;
    // The cell height of the current font.
    virtual int32_t FontHeight() = 0;
    // The height of the text "x" in the current font.
    virtual int32_t XHeight() = 0;
};

struct MarkupValueContext {
    const MarkupColourTable* colours = nullptr;
    bool coloursEnabled = true;
    Colour disabledColour = 0;
    MarkupUnits* units = nullptr;
};

// The platform's MulDiv: a * b / c rounded half away from zero, -1 when c is 0.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// "#rrggbb", a number (0x00BBGGRR; "0x" hexadecimal, a leading 0 octal) or a
// colour name; fallback for an empty or unreadable value. With colours
// disabled a name gives the disabled colour.
Colour ParseMarkupColour(std::string_view value, Colour fallback, const MarkupValueContext& ctx);

// Lengths are held within this many pixels either way, so that sums and
// products of them in a layout cannot overflow.
inline constexpr int32_t kMaxMarkupLength = 1 << 20;

// A length in pixels: empty gives reference, "n%" a share of it, otherwise a
// number with the units px, ex, em, in, cm, mm, pt or pc, or a bare number;
// with fontScale the bare numbers 1 to 7 are the font sizes 8 to 36.
int32_t ParseMarkupLength(std::string_view value, int32_t reference, bool fontScale,
                          const MarkupValueContext& ctx);

// A bare number as a handle or identifier ("0x" hexadecimal, a leading 0
// octal), not limited like a length; empty gives reference.
uint32_t ParseMarkupNumber(std::string_view value, uint32_t reference);

// "normal" (or empty) 400, "bold" 700, "bolder" 900, "lighter" 100, else the number.
int32_t ParseMarkupFontWeight(std::string_view value);

// "thin" and "thick" are 75 % and 125 % of the current width, "medium" the width.
int32_t ParseMarkupBorderWidth(std::string_view value, int32_t current, const MarkupValueContext& ctx);

// The names of border styles; unknown names give nothing (the style stays).
bool ParseMarkupBorderStyle(std::string_view value, int32_t& style);
// The names of vertical alignments; unknown names leave it.
bool ParseMarkupVAlign(std::string_view value, int32_t& valign);

} // namespace qv
