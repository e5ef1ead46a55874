/*
 * Paints over the list's own drawing and turns a press into a selection. Paint redraws the
 * selected row first and the colour lines after it, because the row's white fill would otherwise
 * cover its line. Press finds its row with ListCtrlHitTestCell and marks it in the content, where
 * Paint looks up the selection.
 */
#include "controls/PaintListLogic.h"

#include "controls/GridListLogic.h"
#include "controls/ListCtrlHitTestCell.h"

namespace qv {

void PaintListLogic::Paint(DrawContext& dc, const ListGeometry& list, const ListContent& content,
                           Font listFont) const {
    SavedDrawState saved(dc);
    const int32_t selected = content.NextSelected();
    // A selected row scrolled above the client area keeps the list's own
    // drawing.
    if (selected >= 0 && list.RowBounds(selected).top >= 0) {
        const Rect bounds = list.RowBounds(selected);
        // Wipes what the list drew across all columns; the loop below puts back the texts from
        // column 1 on.
        dc.FillRect(bounds, Rgb(255, 255, 255));
        // listFont is a copy, so the caller's font keeps its weight.
        listFont.weight = 400;
        dc.SetFont(listFont);
        dc.SetTextColour(Rgb(0, 0, 0));
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        for (int32_t column = 1; column < list.ColumnCount(); ++column) {
            const Rect cell = list.SubItemRect(selected, column);
            dc.DrawText(content.ItemText(selected, column), cell,
                        TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine |
                            TextFormat::NoPrefix | TextFormat::EndEllipsis);
        }
        dc.SetPen(Pen{PenStyle::Solid, 1, Rgb(10, 33, 192)});
        dc.SetBrush(Brush{true});
        dc.DrawRectangle(bounds);
    }
    if (!IsDrawnColumn(list, 2)) return;
    const int32_t last = list.LastVisibleRow();
    // rowColours may be shorter than the list, so rows without an entry are left alone. An empty
    // list gives last = -1 and no pass.
    for (int32_t row = list.topIndex; row <= last && row < int32_t(rowColours.size()); ++row) {
        const Rect cell = list.CellRect(row, 2);
        dc.FillRect(Rect{cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom - 2}, Rgb(255, 255, 255));
        dc.SetPen(Pen{PenStyle::Solid, 3, rowColours[size_t(row)]});
        // A cell from x 100 to 160 and y 32 to 48 gets its line from x 110 to 150 at y 40.
        const int32_t middle = (cell.top + cell.bottom) / 2;
        dc.DrawLine(Point{cell.left + 10, middle}, Point{cell.right - 10, middle});
    }
}

bool PaintListLogic::Press(const ListGeometry& list, ListContent& content, Point point) {
    int32_t column = 0;
    const int32_t row = ListCtrlHitTestCell(list, point, column);
    if (row < 0) return false;
    content.SetItemState(row, ItemState::Selected, ItemState::Selected);
    return true;
}

} // namespace qv
