/*
 * Supplies the measures and drawing steps that list pages are built from, all in tenths of a
 * millimetre with y growing upwards. A page's frame comes from the job and the settings, and its
 * row pitch from the height of the list font. ListFontHeight and BeginListPage select the same
 * font and map mode, so the rows counted at layout match the rows drawn later. BeginListPage
 * leaves its selections in the context, so a caller that needs the old state must save it first.
 */
#include "print/ListPageDrawing.h"

#include "document/PrintSettings.h"
#include "print/PrintJobInfo.h"

#include <algorithm>
#include <cmath>

namespace qv {

Font ListFont() {
    Font font;
    // A sans serif (the Swiss family) that holds Chinese and Latin letters
    // alike, so that device names and comments share one base line and the
    // measured height covers both.
    font.face = "SimHei";
    // Negative asks for the character height rather than the cell height, as in Windows logical
    // fonts; 36 units are 3.6 mm in the metric mode.
    font.height = -36;
    font.width = 22;
    font.weight = 400;
    return font;
}

int32_t MarginUnits(float centimetres) {
    constexpr double kLimit = 1e6;
    const double units = double(centimetres) * 100.0;
    // NaN fails both comparisons below, and converting it or an out-of-range value to an integer
    // is undefined, so these cases are settled before the cast.
    if (std::isnan(units)) return int32_t(kLimit);
    if (units > kLimit) return int32_t(kLimit);
    if (units < -kLimit) return -int32_t(kLimit);
    return int32_t(units);
}

ListPageFrame PageFrameOf(const PrintJobInfo& info, const PrintSettings& settings) {
    ListPageFrame frame;
    frame.pageWidth = info.pageWidthMm * 10;
    frame.pageHeight = info.pageHeightMm * 10;
    frame.top = MarginUnits(settings.fTopMargin);
    frame.bottom = MarginUnits(settings.fBottomMargin);
    frame.left = MarginUnits(settings.fLeftMargin);
    frame.right = MarginUnits(settings.fRightMargin);
    return frame;
}

int32_t ListFontHeight(DrawContext& dc) {
    // Puts back the map mode and font when the function returns, after the height has been read.
    SavedDrawState saved(dc);
    dc.SetMapMode(MapMode::LowMetric);
    dc.SetFont(ListFont());
    return dc.GetTextMetrics().height;
}

void DrawFramedTitle(DrawContext& dc, int32_t x, int32_t y, const std::string& text, int32_t pad,
                     int32_t bottomPad, int32_t charHeight) {
    dc.TextOut({x, y}, text);
    const int32_t width = dc.GetTextExtent(text).cx;
    // With x 100, y -200, both pads 13, a width of 300 and a height of 40, the frame runs from
    // (86, -187) to (413, -253).
    dc.DrawRectangle({x - 1 - pad, y + pad, x + width + pad, y - bottomPad - charHeight});
}

void DrawCellText(DrawContext& dc, int32_t x, int32_t y, int32_t cellRight, int32_t charHeight,
                  const std::string& text) {
    if (text.empty()) return;
    if (x + dc.GetTextExtent(text).cx <= cellRight) {
        dc.TextOut({x, y}, text);
        return;
    }
    // NoPrefix keeps an ampersand in a comment as a plain character instead of an underline mark.
    dc.DrawText(text, {x, y, cellRight, y - charHeight},
                TextFormat::SingleLine | TextFormat::NoPrefix | TextFormat::EndEllipsis);
}

std::vector<int32_t> FittedColumnEdges(DrawContext& dc, const std::vector<int32_t>& edges,
                                       const std::vector<std::vector<std::string>>& rows, int32_t inset) {
    if (edges.size() < 2) return edges;
    const size_t columns = edges.size() - 1;
    // Sums and products are kept in 64 bits, since a width times the room can pass 32 bits.
    std::vector<int64_t> need(columns, 0);
    for (const auto& row : rows)
        for (size_t c = 0; c < row.size() && c < columns; ++c)
            if (!row[c].empty())
                need[c] = std::max<int64_t>(need[c], dc.GetTextExtent(row[c]).cx + 2 * int64_t(inset));
    bool fits = true;
    int64_t needed = 0;
    for (size_t c = 0; c < columns; ++c) {
        fits = fits && need[c] <= edges[c + 1] - edges[c];
        needed += need[c];
    }
    if (fits) return edges;
    const int64_t room = int64_t(edges.back()) - edges.front();
    if (room <= 0) return edges;
    std::vector<int32_t> fitted = {edges.front()};
    int64_t x = edges.front();
    for (size_t c = 0; c < columns; ++c) {
        const int64_t laid = int64_t(edges[c + 1]) - edges[c];
        // Edges 0, 100, 200 with needs 130 and 40 leave 30 over, giving widths 145 and 55. Needs
        // of 300 and 100 exceed the room of 200 and shrink to 150 and 50.
        const int64_t width = needed <= room ? need[c] + (room - needed) * laid / room
                                             : (needed > 0 ? need[c] * room / needed : laid);
        x += width;
        // The last edge is pinned, so the units lost to integer division never move the table's
        // right side.
        fitted.push_back(int32_t(c + 1 == columns ? edges.back() : x));
    }
    return fitted;
}

void BeginListPage(DrawContext& dc) {
    dc.SetMapMode(MapMode::LowMetric);
    dc.SetFont(ListFont());
    dc.SetTextColour(Rgb(0, 0, 0));
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetPen(Pen{PenStyle::Solid, 1, Rgb(0, 0, 0)});
    dc.SetBrush(Brush{true, Rgb(255, 255, 255)});
}

} // namespace qv
