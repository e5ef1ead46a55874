#pragma once
// The header and footer lines of a printed program page: each has a left, a
// centre and a right slot. The left and right texts start at their slot's
// point; the centre text is centred on its point, so that it stands in the
// middle of the page whatever its length. Each text keeps to its slot's part
// of the band: a text too long for it is drawn in a smaller font, whole,
// never cut at the page's edge.
#include "platform/DrawContext.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

// The band's ends, in the page's units: the texts stay between them.
struct PageBand {
    int32_t left = 0;
    int32_t right = 0;
};

// How wide a slot's text may be: the left one from its point to the end of
// the band's first third; the centre one the band's middle third, and no
// wider than its point lets it stay in the band; the right one from its
// point to the band's end. At least 1.
int32_t PageBandSlotRoom(const PageBand& band, size_t slot, int32_t slotX);

// Draws a slot's text with its top at y in the font given, or, when it is
// wider than the slot's room, in that font made smaller until it fits. The
// context's font is the font given afterwards.
void DrawPageBandText(DrawContext& dc, const Font& font, const PageBand& band, size_t slot, int32_t slotX,
                      int32_t y, const std::string& text);

} // namespace qv
