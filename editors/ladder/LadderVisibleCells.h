#pragma once
// The walk over the rows that show between two y values, for monitoring:
// each cell of each element row reached is handed on with its statement
// text and kind. Rows must be laid out (LadderViewGeometry::LayoutRows) before the walk.
#include "core/ladder/CLadderProgram.h"
#include "editors/ladder/LadderViewGeometry.h"

#include <functional>
#include <string>

namespace qv {

using VisibleCellSink = std::function<void(const std::string& statementText, LadderCellKind kind)>;

// Hands each cell of the element rows from the row under 'top' down to the
// last row that starts above 'bottom' to the sink, each row once; a row
// outside every network ends the walk. With skipEmpty cells without a
// statement text are left out.
void WalkVisibleCells(CLadderProgram& program, const LadderViewGeometry& geometry, int32_t top, int32_t bottom,
                      bool skipEmpty, const VisibleCellSink& sink);

} // namespace qv
