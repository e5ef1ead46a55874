#pragma once
// The header and footer lines of a printed program page: each has a left, a
// centre and a right slot. The left and right texts start at their slot's
// point; the centre text is centred on its point, so that it stands in the
// middle of the page whatever its length. Each text keeps to its slot's part
// of the band: a text too long for one line is wrapped onto more lines in the
// band's font, and only a text that even on the most lines a band takes does
// not fit is drawn in a smaller font, down to a readable size first and then
// smaller still, whole, never cut at the page's edge. The pages ask how tall
// their bands' texts stand, so that the content starts below the header and
// ends above the footer.
#include "platform/DrawContext.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

// The most lines one slot's text takes.
inline constexpr size_t kPageBandMaxLines = 4;
// The smallest font, in percent of the band's, that a text is made smaller to
// before it is wrapped onto more lines than the band takes: smaller than it,
// a text is only drawn when nothing else fits.
inline constexpr int32_t kPageBandReadablePercent = 75;

// The band's ends, in the page's units: the texts stay between them. On a
// page whose y grows upwards (tenths of a millimetre) a slot's next line
// stands at a smaller y.
struct PageBand {
    int32_t left = 0;
    int32_t right = 0;
    bool yUp = false;
};

// The three slots' points and texts of a band, left, centre and right.
using PageBandPoints = std::array<int32_t, 3>;
using PageBandTexts = std::array<std::string, 3>;

// A band's texts for a page from its three slots as the print settings hold
// them: each slot's text as the page kind shows it on that page (its page
// number field filled in), none for an empty slot.
PageBandTexts PageBandTextsOf(const std::array<std::string, 3>& slots, int32_t page,
                              std::string (*shownOnPage)(const std::string& slot, int32_t page));

// How wide a slot's text may be: the left one from its point to the end of
// the band's first third; the centre one the band's middle third, and no
// wider than its point lets it stay in the band; the right one from its
// point to the band's end. At least 1.
int32_t PageBandSlotRoom(const PageBand& band, size_t slot, int32_t slotX);

// The lines of a text no wider than room as
// textWidth measures them: a line breaks at its last space that lets it fit
// (the spaces at a break are dropped; a text that fits stays as it is), or,
// in a word wider than the room, after its last whole character that fits;
// a character is never split, and a line holds at least one character.
std::vector<std::string> WrapPageBandText(const std::string& text, int32_t room,
                                          const std::function<int32_t(const std::string&)>& textWidth);

// A slot's text as the band draws it: its lines in the font they are drawn
// in, one line height apart.
struct PageBandLines {
    Font font;
    std::vector<std::string> lines;
    int32_t lineHeight = 0;
    int32_t Height() const { return lineHeight * int32_t(lines.size()); }
};

// Lays a slot's text out: wrapped in the font given when that takes at most
// kPageBandMaxLines lines; otherwise in the largest smaller font, down to the
// readable size, in which it does; otherwise smaller still until it fits
// those lines. The context's font is the one laid out in afterwards.
PageBandLines LayOutPageBandText(DrawContext& dc, const Font& font, const PageBand& band, size_t slot,
                                 int32_t slotX, const std::string& text);

// The height of one line of the font.
int32_t PageBandLineHeight(DrawContext& dc, const Font& font);

// How tall the band's texts stand: the tallest slot's lines, and one line of
// the font at least (also when every slot is empty). The context's font is
// the font given afterwards.
int32_t PageBandTextHeight(DrawContext& dc, const Font& font, const PageBand& band, const PageBandPoints& xs,
                           const PageBandTexts& texts);

// Draws a slot's text laid out as above, its first line's top at y. The
// context's font is the font given afterwards.
void DrawPageBandText(DrawContext& dc, const Font& font, const PageBand& band, size_t slot, int32_t slotX,
                      int32_t y, const std::string& text);

// Draws the band's non-empty texts, their first lines' tops at y.
void DrawPageBand(DrawContext& dc, const Font& font, const PageBand& band, const PageBandPoints& xs,
                  int32_t y, const PageBandTexts& texts);

} // namespace qv
