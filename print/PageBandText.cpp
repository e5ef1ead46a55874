#include "print/PageBandText.h"

#include <algorithm>
#include <cstdlib>

namespace qv {

namespace {

// A font dimension scaled down by the factor, keeping its sign, and at least
// one unit smaller than it was while it can be; 0 (the face's own) stays 0.
int32_t SmallerFontUnit(int32_t value, double factor) {
    if (value == 0) return 0;
    const int32_t size = std::abs(value);
    const int32_t scaled = std::clamp(int32_t(size * factor), 1, std::max(1, size - 1));
    return value < 0 ? -scaled : scaled;
}

} // namespace

int32_t PageBandSlotRoom(const PageBand& band, size_t slot, int32_t slotX) {
    const int32_t third = (band.right - band.left) / 3;
    int32_t room = 0;
    if (slot == 0)
        room = band.left + third - slotX;
    else if (slot == 1)
        room = std::min(third, 2 * std::min(slotX - band.left, band.right - slotX));
    else
        room = band.right - slotX;
    return std::max(room, 1);
}

void DrawPageBandText(DrawContext& dc, const Font& font, const PageBand& band, size_t slot, int32_t slotX,
                      int32_t y, const std::string& text) {
    dc.SetFont(font);
    const int32_t room = PageBandSlotRoom(band, slot, slotX);
    int32_t width = dc.GetTextExtent(text).cx;
    Font smaller = font;
    // Each round scales by what is left over; the measured widths need not
    // shrink in proportion, so a few rounds may be needed, each at least one
    // unit smaller, down to the smallest font.
    while (width > room && std::abs(smaller.height) > 1) {
        const double factor = double(room) / double(width);
        smaller.height = SmallerFontUnit(smaller.height, factor);
        smaller.width = SmallerFontUnit(smaller.width, factor);
        dc.SetFont(smaller);
        width = dc.GetTextExtent(text).cx;
    }
    dc.TextOut({slot == 1 ? slotX - width / 2 : slotX, y}, text);
    dc.SetFont(font);
}

} // namespace qv
