#pragma once
// Re-lays out the working copies of a ladder program's rows for printing: a
// printed row is exactly 11 cells wide (ten element columns and the output
// column). Shorter rows are padded so that the output stays at the right end;
// longer rows are cut after the tenth cell and continued on a row inserted
// below their network, both ends of the cut marked by a pair of connector
// cells holding the same three-digit number.
#include "core/ladder/CLadderProgram.h"
#include "editors/ladder/PrintStepMap.h"

namespace qv {

// The cells of a printed row.
inline constexpr int32_t kPrintRowCells = 11;

// Wraps the rows of 'working' (copies owned by the print job; their owner is
// 'program'). 'program' itself is only read: its rows tell whether the
// element row above a wrapped row links down into the cut. The trailing row
// of 'working' is never treated. Afterwards the rows are numbered in list
// order and every entry of 'steps' names the row it named before (the
// continuation of a row that was dropped).
void WrapRowsForPrint(const CLadderProgram& program, LadderRowList& working, PrintStepMap& steps);

} // namespace qv
