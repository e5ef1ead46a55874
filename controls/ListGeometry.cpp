/*
 * Turns the list's scroll position, row height and column widths into rectangles, and points back
 * into rows. SubItemRect joins the vertical extent from RowBounds with the horizontal one from
 * ColumnLeft, and CellRect and CheckBoxRect start from its result. HitTest divides to get a row
 * and then checks it against RowBounds.
 */
#include "controls/ListGeometry.h"

#include <algorithm>

namespace qv {

int32_t ListGeometry::TotalWidth() const {
    int32_t total = 0;
    for (int32_t w : columnWidths)
        total += w;
    return total;
}

Rect ListGeometry::RowBounds(int32_t row) const {
    // Rows above the top one get a negative top: with topIndex 5 and rowHeight 16, row 3 starts at
    // -32.
    const int32_t top = (row - topIndex) * rowHeight;
    return Rect{-scrollX, top, -scrollX + TotalWidth(), top + rowHeight};
}

int32_t ListGeometry::ColumnLeft(int32_t column) const {
    int32_t x = -scrollX;
    for (int32_t c = 0; c < column && c < ColumnCount(); ++c)
        x += columnWidths[size_t(c)];
    return x;
}

Rect ListGeometry::SubItemRect(int32_t row, int32_t column) const {
    const Rect bounds = RowBounds(row);
    const int32_t left = ColumnLeft(column);
    return Rect{left, bounds.top, left + ColumnWidth(column), bounds.bottom};
}

Rect ListGeometry::CheckBoxRect(int32_t row) const {
    constexpr int32_t kSide = 13;
    constexpr int32_t kMargin = 3;
    const Rect cell = SubItemRect(row, 0);
    const int32_t top = cell.top + (cell.Height() - kSide) / 2;
    return Rect{cell.left + kMargin, top, cell.left + kMargin + kSide, top + kSide};
}

Rect ListGeometry::CellRect(int32_t row, int32_t column) const {
    Rect r = SubItemRect(row, column);
    r.right = std::min(r.right, client.cx);
    return r;
}

int32_t ListGeometry::CountPerPage() const {
    return rowHeight > 0 ? std::max(client.cy, 0) / rowHeight : 0;
}

int32_t ListGeometry::LastVisibleRow() const {
    if (itemCount <= 0 || rowHeight <= 0 || client.cy <= 0) return -1;
    // The - 1 leaves out a row that would start exactly at the bottom edge: 32 pixels of 16-pixel
    // rows end at topIndex + 1.
    const int32_t last = topIndex + (client.cy - 1) / rowHeight;
    return std::min(last, itemCount - 1);
}

int32_t ListGeometry::HitTest(Point point) const {
    if (!ClientRect().Contains(point) || rowHeight <= 0) return -1;
    const int32_t row = topIndex + point.y / rowHeight;
    // The bounds test rejects a point beside the last column, which is in the client area but in
    // no row.
    if (!IsRow(row) || !RowBounds(row).Contains(point)) return -1;
    return row;
}

} // namespace qv
