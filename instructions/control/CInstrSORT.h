#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Sorts a table of data groups: source area, number of groups, number of
// columns and the column to sort by, on four input rows. The statement writes
// the destination area before the sort column.
class CInstrSORT : public CBoxInstruction {
public:
    CInstrSORT();
};

} // namespace qv
