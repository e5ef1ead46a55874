#pragma once
// How many cells an element of a ladder row covers: a comparison contact runs
// from its head to the closing cell of its operator, a box from its head to
// its closing cell; every other cell is an element of its own.
#include "core/ladder/CLadderRow.h"

#include <cstdint>

namespace qv {

// The number of cells of the element whose first cell is at 'column' (1 when
// the column has no cell or holds a one-cell element). A head without its
// closing cell runs to the end of the row.
int32_t ElementCellCount(const CLadderRow& row, int32_t column);

} // namespace qv
