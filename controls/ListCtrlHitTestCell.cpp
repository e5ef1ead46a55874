/*
 * Finds the row under a point, then walks the column widths from the row's left edge to find the
 * column.
 */
#include "controls/ListCtrlHitTestCell.h"

#include <algorithm>

namespace qv {

int32_t ListCtrlHitTestCell(const ListGeometry& list, Point point, int32_t& column) {
    column = 0;
    if (!list.reportView) return list.HitTest(point);
    // CountPerPage counts whole rows only, so one more row is tried: with rowHeight 16 and 100
    // pixels of height, 6 rows fit and the seventh is partly visible.
    const int32_t last = std::min(list.topIndex + list.CountPerPage(), list.itemCount - 1);
    for (int32_t row = list.topIndex; row <= last; ++row) {
        if (!list.RowBounds(row).Contains(point)) continue;
        int32_t x = list.RowBounds(row).left;
        for (int32_t c = 0; c < list.ColumnCount(); ++c) {
            const int32_t width = list.ColumnWidth(c);
            if (point.x >= x && point.x <= x + width) {
                column = c;
                return row;
            }
            x += width;
        }
    }
    return -1;
}

} // namespace qv
