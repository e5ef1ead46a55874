#pragma once
// The cell under a point of a report-style list.
#include "controls/ListGeometry.h"

namespace qv {

// Returns the row under the point (client coordinates) or -1, and the column
// through column (0 when none is found). Outside report view the list's own
// hit test answers, with column 0. In report view the rows from the first
// visible one to one page further are tried; in the first row that holds the
// point, a column's span counts both of its ends, so a point on the line
// between two columns belongs to the left one.
int32_t ListCtrlHitTestCell(const ListGeometry& list, Point point, int32_t& column);

} // namespace qv
