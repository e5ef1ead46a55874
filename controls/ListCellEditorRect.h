#pragma once
// Where the in-place editors of the edit and key lists go.
#include "controls/ListGeometry.h"

#include <optional>

namespace qv {

// The cell, or none: column 0 is never edited, nor a column that does not
// exist or is 4 pixels wide or less. The row is already scrolled into view.
std::optional<Rect> ListCellEditorRect(const ListGeometry& list, int32_t row, int32_t column);
// The edit list ends an editor of column 2 18 pixels early when asked, so
// that the browse box stays visible.
std::optional<Rect> EditListEditorRect(const ListGeometry& list, int32_t row, int32_t column,
                                       bool narrowColumn2);
// The key list's editor reaches 2 pixels above the cell and 1 below it.
std::optional<Rect> KeyListEditorRect(const ListGeometry& list, int32_t row, int32_t column);

} // namespace qv
