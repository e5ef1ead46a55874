/*
 * Paints the key list's cells in fixed column colours and finds the cell under a point. Paint
 * covers the rows from topIndex on and then draws the highlighted row over them. Pictures are only
 * appended to the caller's vector, so spots from an earlier call stay in it unless the caller
 * empties it.
 */
#include "controls/KeyListLogic.h"

#include <algorithm>

namespace qv {

namespace {
// Pixels between a cell's left edge and its text, and its picture.
constexpr int32_t kTextIndent = 5;
constexpr int32_t kPictureIndent = 14;
} // namespace

void KeyListLogic::Paint(DrawContext& dc, const ListGeometry& list, const ListContent& content,
                         const Font& parentFont, std::vector<PictureSpot>& pictures) const {
    // The number of whole rows that fit, with 10 as the fallback that also avoids a division by
    // zero. A client height of 200 with rows of 18 gives 11; the loop below adds 2, which covers a
    // row cut off at the bottom.
    const int32_t perPage = list.itemCount > 0 && list.rowHeight > 0 ? list.client.cy / list.rowHeight : 10;
    SavedDrawState saved(dc);
    dc.SetFont(parentFont);
    dc.SetTextColour(Rgb(0, 0, 0));
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    auto drawCell = [&](int32_t row, int32_t column, Colour fill) {
        if (!list.IsColumn(column) || list.ColumnWidth(column) <= 4) return;
        const Rect cell = list.CellRect(row, column);
        dc.SetPen(Pen{PenStyle::Solid, 1, Rgb(220, 220, 220)});
        dc.SetBrush(Brush{false, fill});
        dc.DrawRectangle(cell);
        int32_t textLeft = cell.left + kTextIndent;
        // The list draws its check boxes over this, left of the text.
        if (content.checkBoxes && column == 0) textLeft = list.CheckBoxRect(row).right + kTextIndent;
        if (m_nMode == 1 && column == 1 && PictureId(row) != 0) {
            const Point at{cell.left + kPictureIndent, cell.top};
            pictures.push_back(PictureSpot{PictureId(row), at});
            // With cell.left at 100 the picture stands at 114 and the text starts at 114 + 16 + 5
            // = 135.
            textLeft = at.x + kPictureSize.cx + kTextIndent;
        }
        dc.DrawText(content.ItemText(row, column), Rect{textLeft, cell.top, cell.right, cell.bottom},
                    TextFormat::Left | TextFormat::Top);
    };
    for (int32_t row = list.topIndex; list.IsRow(row) && row < list.topIndex + perPage + 2; ++row) {
        drawCell(row, 0, Rgb(192, 192, 192));
        drawCell(row, 1, Rgb(192, 192, 192));
        drawCell(row, 2, Rgb(255, 192, 192));
        // Column 3 is left out and keeps the list's own painting, except in the highlighted row.
        drawCell(row, 4, Rgb(192, 195, 255));
    }
    // Comes last so that its colour covers the column colours. The default of -1 is no row and
    // draws nothing.
    if (list.IsRow(m_nHighlightRow))
        for (int32_t column = 0; column < list.ColumnCount(); ++column)
            drawCell(m_nHighlightRow, column, Rgb(200, 255, 255));
}

int32_t KeyListLogic::PictureId(int32_t row) {
    switch (row) {
    case 0:
        return 279;
    case 1:
        return 277;
    case 2:
        return 278;
    default:
        // Row 3 gives 30997 and row 13 gives 31007; rows from 14 on have no picture, so their text
        // keeps the ordinary indent.
        return row >= 3 && row <= 13 ? 30997 + (row - 3) : 0;
    }
}

int32_t KeyListLogic::HitTestEx(const ListGeometry& list, Point point, int32_t& column) {
    column = 0;
    if (!list.reportView) return list.HitTest(point);
    const int32_t last = list.LastVisibleRow();
    for (int32_t row = list.topIndex; row >= 0 && row <= last; ++row) {
        if (!list.RowBounds(row).Contains(point)) continue;
        for (int32_t c = 0; c < list.ColumnCount(); ++c) {
            const int32_t left = list.ColumnLeft(c);
            // Columns are tried from the left, so a shared edge belongs to the left one: with
            // column 0 spanning 0 to 50, x = 50 gives column 0. The header test below excludes the
            // right end and gives column 1 for the same x.
            if (point.x >= left && point.x <= left + list.ColumnWidth(c)) {
                column = c;
                return row;
            }
        }
        // Inside the row but in no column's span: the row counts, with column 0.
        return row;
    }
    // Over the header, the column of the header item under the point.
    if (point.y < 0 && point.y >= -list.headerHeight)
        for (int32_t c = 0; c < list.ColumnCount(); ++c) {
            const int32_t left = list.ColumnLeft(c);
            if (point.x >= left && point.x < left + list.ColumnWidth(c)) {
                column = c;
                break;
            }
        }
    // The result is -1 over the header too; there only column carries the answer.
    return -1;
}

} // namespace qv
