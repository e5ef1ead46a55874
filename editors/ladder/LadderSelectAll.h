#pragma once
// Select all of the ladder editor: every cell of every normal row but the
// program's last gets the selected mark.
#include "editors/ladder/LadderSelectionItem.h"

namespace qv {

class CLadderProgram;

// Clears every mark, marks the cells and returns the marked cells in row
// order; a normal row without cells ends the marking there.
LadderSelectionItems SelectAllRows(CLadderProgram& program);

} // namespace qv
