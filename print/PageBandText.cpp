/*
 * Fits the three texts of a header or footer band into their slots and draws them.
 * LayOutPageBandText is the core: it takes the slot's room, wraps the text, and shrinks the font
 * until the lines fit. Measuring the band's height and drawing it both run this same layout, so
 * they agree only when given the same font, band, points and texts. Widths are measured in
 * whatever font the context holds, so the font must be selected before any wrapping.
 */
#include "print/PageBandText.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <cstdlib>

namespace qv {

PageBandTexts PageBandTextsOf(const std::array<std::string, 3>& slots, int32_t page,
                              std::string (*shownOnPage)(const std::string& slot, int32_t page)) {
    PageBandTexts out;
    // The callback is not called for an empty slot, whose text simply stays empty.
    for (size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].empty()) out[i] = shownOnPage(slots[i], page);
    return out;
}

namespace {

// Where the character that starts at i ends.
size_t BandCharEnd(const std::string& text, size_t i) {
    return i + ReadTextCharacter(std::string_view(text).substr(i)).length;
}

// The font with its height's magnitude made 'size' (its sign kept), its
// average width scaled alike; 0 (the face's own) stays 0.
Font BandFontOfSize(const Font& font, int32_t size) {
    Font out = font;
    const int32_t from = std::abs(font.height);
    out.height = font.height < 0 ? -size : size;
    if (font.width != 0 && from > 0) {
        // Height 40 and width 18 brought to size 30 give 18 * 30 / 40 = 13. The floor of 1 stops a
        // small width from becoming 0, which would mean the face's own width.
        const int32_t width = std::max(1, int32_t(int64_t(std::abs(font.width)) * size / from));
        out.width = font.width < 0 ? -width : width;
    }
    return out;
}

bool BandLinesFit(const std::vector<std::string>& lines, int32_t room,
                  const std::function<int32_t(const std::string&)>& textWidth) {
    if (lines.size() > kPageBandMaxLines) return false;
    // The line count alone is not enough: a single character wider than the room still gets a line
    // of its own.
    return std::all_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return textWidth(line) <= room; });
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

std::vector<std::string> WrapPageBandText(const std::string& text, int32_t room,
                                          const std::function<int32_t(const std::string&)>& textWidth) {
    std::vector<std::string> lines;
    const size_t n = text.size();
    size_t pos = 0;
    while (pos < n) {
        // The longest run of whole characters from pos that fits (at least
        // one), and the last space after its first character, where a line
        // can end with all before it fitting.
        size_t end = BandCharEnd(text, pos);
        size_t space = std::string::npos;
        while (end < n) {
            // Noted before the width test, so a word that exactly fills the room can still end its
            // line: "AB CD EF" with room for five characters gives "AB CD" and "EF".
            if (text[end] == ' ') space = end;
            const size_t next = BandCharEnd(text, end);
            if (textWidth(text.substr(pos, next - pos)) > room) break;
            end = next;
        }
        size_t cut = end;
        size_t resume = end;
        // When end has reached n the rest of the text fits, so it is taken whole, spaces included.
        if (end < n && space != std::string::npos) {
            cut = space;
            resume = space + 1;
        }
        std::string line = text.substr(pos, cut - pos);
        if (cut < n) {
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
        }
        // A stretch made up of spaces alone trims down to nothing and adds no line.
        if (!line.empty()) lines.push_back(std::move(line));
        pos = resume;
        // The spaces at a break belong to no line.
        while (pos < n && text[pos] == ' ')
            ++pos;
    }
    return lines;
}

PageBandLines LayOutPageBandText(DrawContext& dc, const Font& font, const PageBand& band, size_t slot,
                                 int32_t slotX, const std::string& text) {
    const int32_t room = PageBandSlotRoom(band, slot, slotX);
    const auto textWidth = [&dc](const std::string& s) { return dc.GetTextExtent(s).cx; };
    // Rounded up, so a height of 30 gives 23 rather than 22.
    const int32_t readable = std::max(1, (std::abs(font.height) * kPageBandReadablePercent + 99) / 100);
    PageBandLines out;
    out.font = font;
    for (;;) {
        // textWidth measures with the context's current font, so each round selects its font
        // before wrapping.
        dc.SetFont(out.font);
        out.lines = WrapPageBandText(text, room, textWidth);
        const int32_t size = std::abs(out.font.height);
        // At size 1 the loop ends even if the text still does not fit, and those lines are
        // returned.
        if (BandLinesFit(out.lines, room, textWidth) || size <= 1) break;
        // A tenth smaller each round, at least one unit, resting once at the
        // readable size before going below it.
        int32_t next = std::max(1, std::min(size - 1, size * 9 / 10));
        // From height 40 the sizes run 40, 36, 32, then 30 instead of 28, and then 27 and on down.
        // The readable size is below the current one here, so each round still shrinks.
        if (size > readable) next = std::max(next, readable);
        out.font = BandFontOfSize(out.font, next);
    }
    // The last font tried is still selected, so this is the height of the lines just laid out.
    out.lineHeight = dc.GetTextMetrics().height;
    return out;
}

int32_t PageBandLineHeight(DrawContext& dc, const Font& font) {
    dc.SetFont(font);
    return dc.GetTextMetrics().height;
}

int32_t PageBandTextHeight(DrawContext& dc, const Font& font, const PageBand& band, const PageBandPoints& xs,
                           const PageBandTexts& texts) {
    // Starting from one line keeps the height from falling below it when a slot's text was shrunk.
    int32_t height = PageBandLineHeight(dc, font);
    for (size_t slot = 0; slot < texts.size(); ++slot)
        if (!texts[slot].empty())
            height =
                std::max(height, LayOutPageBandText(dc, font, band, slot, xs[slot], texts[slot]).Height());
    // A layout may have left a smaller font selected.
    dc.SetFont(font);
    return height;
}

void DrawPageBandText(DrawContext& dc, const Font& font, const PageBand& band, size_t slot, int32_t slotX,
                      int32_t y, const std::string& text) {
    const PageBandLines laid = LayOutPageBandText(dc, font, band, slot, slotX, text);
    int32_t top = y;
    for (const std::string& line : laid.lines) {
        // Measured in the font the layout left selected, which is also the one TextOut draws with.
        const int32_t width = dc.GetTextExtent(line).cx;
        // Each centre line is centred on its own: 300 wide at point 900, it starts at 750.
        dc.TextOut({slot == 1 ? slotX - width / 2 : slotX, top}, line);
        top += band.yUp ? -laid.lineHeight : laid.lineHeight;
    }
    dc.SetFont(font);
}

void DrawPageBand(DrawContext& dc, const Font& font, const PageBand& band, const PageBandPoints& xs,
                  int32_t y, const PageBandTexts& texts) {
    // All slots start at the same y, so a text with fewer lines leaves its space below it.
    for (size_t slot = 0; slot < texts.size(); ++slot)
        if (!texts[slot].empty()) DrawPageBandText(dc, font, band, slot, xs[slot], y, texts[slot]);
}

} // namespace qv
