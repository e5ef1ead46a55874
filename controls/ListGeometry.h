#pragma once
// Where the rows and cells of a report-style list lie, in the client
// coordinates of its row area: (0, 0) is the top-left corner below the
// header, rows are all one height, the list scrolls vertically by whole rows
// (the top row starts at y = 0) and horizontally by pixels. Rows and columns
// outside the visible area have their positions too, off the client area.
// A list widget takes this snapshot of itself; the rules of the controls
// compute with it, so that they run without a window.
#include "platform/DrawContext.h"

#include <cstdint>
#include <vector>

namespace qv {

struct ListGeometry {
    int32_t itemCount = 0;
    int32_t topIndex = 0;     // first visible row
    int32_t rowHeight = 16;   // every row's height
    int32_t scrollX = 0;      // pixels scrolled to the right
    int32_t headerHeight = 0; // the header's height, above the client area
    Size client;              // the client area of the rows
    std::vector<int32_t> columnWidths;
    bool reportView = true;

    int32_t ColumnCount() const { return int32_t(columnWidths.size()); }
    bool IsColumn(int32_t column) const { return column >= 0 && column < ColumnCount(); }
    bool IsRow(int32_t row) const { return row >= 0 && row < itemCount; }
    Rect ClientRect() const { return Rect{0, 0, client.cx, client.cy}; }
    int32_t ColumnWidth(int32_t column) const { return IsColumn(column) ? columnWidths[size_t(column)] : 0; }
    int32_t TotalWidth() const;

    // The row across all its columns; computed for any index.
    Rect RowBounds(int32_t row) const;
    // The left edge of a column in client coordinates.
    int32_t ColumnLeft(int32_t column) const;
    // The column's part of the row, left edge to left edge plus width.
    Rect SubItemRect(int32_t row, int32_t column) const;
    // The cell as an in-place editor or a drawn box covers it: the column's
    // part of the row, its right edge cut at the client area's right edge.
    Rect CellRect(int32_t row, int32_t column) const;
    // The check box of a row in a list with check boxes: a square at the
    // left of column 0, centred in the row's height.
    Rect CheckBoxRect(int32_t row) const;

    // Rows that fit wholly in the client area.
    int32_t CountPerPage() const;
    // The last row at least partly in the client area, or -1.
    int32_t LastVisibleRow() const;
    // The list's own hit test: the existing row whose bounds hold a point of
    // the client area, or -1.
    int32_t HitTest(Point point) const;
};

} // namespace qv
