#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Seven-segment display with latch: the data source, the first output point
// and the group and logic selector, which the statement writes last.
class CInstrSEGL : public CBoxInstruction {
public:
    CInstrSEGL();
};

} // namespace qv
