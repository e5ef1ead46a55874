/*
 * Stores the edited text, if there is one, and reports whether the cell is empty.
 */
#include "controls/ListEndLabelEdit.h"

namespace qv {

bool ListEndLabelEdit(ListContent& list, int32_t row, int32_t column,
                      const std::optional<std::string>& text) {
    if (!list.IsRow(row)) return false;
    if (text) list.SetItemText(row, column, *text);
    // Reached after a cancelled edit too, so a cell that was already empty returns true.
    return list.ItemText(row, column).empty();
}

} // namespace qv
