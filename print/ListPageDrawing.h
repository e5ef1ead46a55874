#pragma once
// What the two project lists share on paper: their font, margins turned into
// 0.1 mm, the row pitch, a framed title and a cell text kept inside its
// column. Coordinates are the metric mode's (0.1 mm, y upwards, the page's
// content at negative y below the top of the printable area).
#include "platform/DrawContext.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct PrintJobInfo;
struct PrintSettings;

// The font both lists are drawn with: character height 36, average width 22,
// normal weight, of a sans-serif (Swiss) family that holds Chinese.
Font ListFont();

// A margin in centimetres as whole 0.1 mm, cut toward zero; a margin beyond
// any page (or not a number) is held at +-1,000,000.
int32_t MarginUnits(float centimetres);

// The margins and page of a job in 0.1 mm: page width and height (the
// device's printable area), the four margins.
struct ListPageFrame {
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t left = 0;
    int32_t right = 0;

    // The height between the top and the bottom margin.
    int32_t HeightBetweenMargins() const { return pageHeight - top - bottom; }
    int32_t WidthBetweenMargins() const { return pageWidth - left - right; }
};
ListPageFrame PageFrameOf(const PrintJobInfo& info, const PrintSettings& settings);

// The character height of the list font in 0.1 mm; the context's state is
// left as it was.
int32_t ListFontHeight(DrawContext& dc);
// The distance from one list row to the next for a character height.
inline int32_t ListRowPitch(int32_t charHeight) {
    return charHeight + charHeight / 3 > 0 ? charHeight + charHeight / 3 : 1;
}

// The column edges of a table whose texts should stand whole: the edges as
// laid out when every text (with inset on both sides) fits its column;
// otherwise each column gets the room its widest text needs and the room
// left over between the first and last edge goes to the columns in
// proportion to their laid-out widths. Texts wider than the whole table
// share it in proportion to their needs (and are cut when drawn).
std::vector<int32_t> FittedColumnEdges(DrawContext& dc, const std::vector<int32_t>& edges,
                                       const std::vector<std::vector<std::string>>& rows, int32_t inset);

// Draws text with its top-left corner at (x, y) and a hollow rectangle
// around it from (x - 1 - pad, y + pad) to (x + width + pad, y - bottomPad - h).
void DrawFramedTitle(DrawContext& dc, int32_t x, int32_t y, const std::string& text, int32_t pad,
                     int32_t bottomPad, int32_t charHeight);

// The column edges of a table whose texts should stand whole: the edges as
// laid out when every text (with inset on both sides) fits its column;
// otherwise each column gets the room its widest text needs and the room
// left over between the first and last edge goes to the columns in
// proportion to their laid-out widths. Texts wider than the whole table
// share it in proportion to their needs (and are cut when drawn).
std::vector<int32_t> FittedColumnEdges(DrawContext& dc, const std::vector<int32_t>& edges,
                                       const std::vector<std::vector<std::string>>& rows, int32_t inset);

// Draws text with its top-left corner at (x, y), cut with "..." where it would
// run past cellRight, so a long comment never covers the next column.
void DrawCellText(DrawContext& dc, int32_t x, int32_t y, int32_t cellRight, int32_t charHeight,
                  const std::string& text);

// Selects what every list page starts from: the metric mode, the list font,
// black text on a transparent background, a thin solid pen and no fill.
void BeginListPage(DrawContext& dc);

} // namespace qv
