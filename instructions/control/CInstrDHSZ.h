#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// High-speed zone compare: lower and upper limit, counter and the first of
// three result points. 32-bit form only; a statement's first word is not read.
class CInstrDHSZ : public CBoxInstruction {
public:
    CInstrDHSZ();
};

} // namespace qv
