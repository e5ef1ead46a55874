/*
 * Finds the rectangle for an in-place editor: one shared function refuses the cells that take no
 * editor, and two others adjust its result for their list.
 */
#include "controls/ListCellEditorRect.h"

namespace qv {

std::optional<Rect> ListCellEditorRect(const ListGeometry& list, int32_t row, int32_t column) {
    if (column <= 0 || !list.IsRow(row) || !list.IsColumn(column) || list.ColumnWidth(column) <= 4)
        return std::nullopt;
    return list.CellRect(row, column);
}

std::optional<Rect> EditListEditorRect(const ListGeometry& list, int32_t row, int32_t column,
                                       bool narrowColumn2) {
    auto rect = ListCellEditorRect(list, row, column);
    // A cell from 100 to 180 gives an editor from 100 to 162.
    if (rect && column == 2 && narrowColumn2) rect->right -= 18;
    return rect;
}

std::optional<Rect> KeyListEditorRect(const ListGeometry& list, int32_t row, int32_t column) {
    auto rect = ListCellEditorRect(list, row, column);
    // A refused cell stays refused; a cell 20 pixels high gives an editor 23 high.
    if (rect) {
        rect->top -= 2;
        rect->bottom += 1;
    }
    return rect;
}

} // namespace qv
