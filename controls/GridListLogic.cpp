/*
 * Turns mouse presses and drags over a report list into a row range, copies and pastes column 2
 * over that range, and paints boxed cells over the list by display mode. Press starts the range
 * and DragTo moves only its end, so either end may be the smaller row and the code that walks the
 * range sorts the two first. The clipboard belongs to the object and outlives the range. Painting
 * and editor placement share one test of which columns are wide enough.
 */
#include "controls/GridListLogic.h"

#include "controls/ListCtrlHitTestCell.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace qv {

Font GridListLogic::FixedFont() {
    Font font{"Courier New", 15, 300, false};
    font.width = 10;
    return font;
}

bool IsDrawnColumn(const ListGeometry& list, int32_t column) {
    return list.IsColumn(column) && list.ColumnWidth(column) >= 5;
}

// Leaves its pen, brush and background mode set in dc; Paint holds a SavedDrawState around its
// calls.
void DrawBoxedCell(DrawContext& dc, const Rect& cell, Colour fill, Colour border, const std::string& text) {
    dc.SetPen(Pen{PenStyle::Solid, 1, border});
    dc.SetBrush(Brush{false, fill});
    dc.DrawRectangle(cell);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.DrawText(text, Rect{cell.left + 5, cell.top + 1, cell.right, cell.bottom - 1}, TextFormat::NoPrefix);
}

bool GridListLogic::Press(const ListGeometry& list, Point point) {
    // The old range goes before the hit test, so a press off the rows or on another column clears
    // it too, and copy and paste then do nothing.
    rangeStart = rangeEnd = -1;
    int32_t column = 0;
    const int32_t row = ListCtrlHitTestCell(list, point, column);
    if (row < 0) return false;
    const bool ranged = displayMode == 5 ? column == 1 : (column == 1 || column == 3);
    if (!ranged) return false;
    rangeStart = rangeEnd = row;
    return true;
}

// The column found is ignored: a drag may leave the column it began in. Off the rows the end keeps
// its last row. Without a range started by Press only rangeEnd is set, and HasRange stays false
// because rangeStart is -1.
void GridListLogic::DragTo(const ListGeometry& list, Point point) {
    int32_t column = 0;
    const int32_t row = ListCtrlHitTestCell(list, point, column);
    if (row >= 0) rangeEnd = row;
}

void GridListLogic::CopyColumn(const ListContent& list) {
    // Tested before the clear, so a copy without a range keeps the texts copied earlier.
    if (!HasRange()) return;
    clipboard.clear();
    // A range dragged upwards from row 6 to row 4 is copied as rows 4, 5, 6.
    for (int32_t row = std::min(rangeStart, rangeEnd); row <= std::max(rangeStart, rangeEnd); ++row)
        clipboard.push_back(list.ItemText(row, 2));
}

void GridListLogic::PasteColumn(ListContent& list) const {
    if (clipboard.empty() || !HasRange()) return;
    // Only the smaller end of the range matters here; the number of rows written is the
    // clipboard's size. Three texts pasted at row 8 of a 10-row list fill rows 8 and 9, and the
    // third is dropped.
    const int32_t first = std::min(rangeStart, rangeEnd);
    for (size_t i = 0; i < clipboard.size(); ++i) {
        const int32_t row = first + int32_t(i);
        if (!list.IsRow(row)) break;
        list.SetItemText(row, 2, clipboard[i]);
    }
}

void GridListLogic::Paint(DrawContext& dc, const ListGeometry& list, const ListContent& content) const {
    // Rows beyond the client area are not drawn: they would be clipped away.
    const int32_t lastVisible = list.LastVisibleRow();
    // Filters the fixed rows of mode 1 and also ends the loops of modes 2 and 3, which go through
    // the rows in order.
    auto visible = [&](int32_t row) { return list.IsRow(row) && row >= list.topIndex && row <= lastVisible; };
    SavedDrawState saved(dc);
    switch (displayMode) {
    case 1:
        for (int32_t column : {7, 8}) {
            if (!IsDrawnColumn(list, column)) continue;
            for (int32_t row : {0, 1, 3, 4, 5})
                if (visible(row))
                    DrawBoxedCell(dc, list.CellRect(row, column), Rgb(255, 255, 255), Rgb(220, 220, 220),
                                  content.ItemText(row, column));
        }
        break;
    case 2:
        if (!IsDrawnColumn(list, 2)) break;
        dc.SetFont(FixedFont());
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        for (int32_t row = list.topIndex; visible(row); ++row) {
            const Rect cell = list.CellRect(row, 2);
            dc.SetPen(Pen{PenStyle::Solid, 1, Rgb(240, 240, 240)});
            dc.SetBrush(Brush{false, Rgb(255, 255, 255)});
            dc.DrawRectangle(cell);
            const std::string& text = content.ItemText(row, 2);
            // The fixed font is 10 pixels a column; a double-byte character
            // takes two.
            const int32_t columns = int32_t(EncodedLength(text, SystemCodePage()));
            // The right edge comes from the text, not from the cell: an encoded length of 4 gives
            // 40 pixels starting at cell.left + 5.
            const Rect textRect{cell.left + 5, cell.top + 1, cell.left + 5 + 10 * columns, cell.bottom - 1};
            dc.DrawText(text, textRect, TextFormat::SingleLine | TextFormat::VCenter | TextFormat::NoPrefix);
        }
        break;
    case 3:
        if (!HasRange() || !IsDrawnColumn(list, 2)) break;
        // The start is raised to topIndex because a row above it would fail visible and end the
        // loop at once: a range of 2 to 9 with topIndex 5 is drawn from row 5.
        for (int32_t row = std::max(std::min(rangeStart, rangeEnd), list.topIndex);
             row <= std::max(rangeStart, rangeEnd) && visible(row); ++row)
            DrawBoxedCell(dc, list.CellRect(row, 2), Rgb(200, 255, 255), Rgb(0, 0, 0),
                          content.ItemText(row, 2));
        break;
    default:
        break;
    }
}

int32_t GridListLogic::FilterFor(int32_t column) const {
    if (numericColumns != 1) return 0;
    if (column == 2) return 1;
    if (column == 3) return 2;
    return 0;
}

std::optional<Rect> GridListLogic::EditorRect(const ListGeometry& list, int32_t row, int32_t column) {
    if (column < 2 || !list.IsRow(row) || !IsDrawnColumn(list, column)) return std::nullopt;
    return list.CellRect(row, column);
}

} // namespace qv
