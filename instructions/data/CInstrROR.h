#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Rotates an operand right by n bits.
class CInstrROR : public CBoxInstruction {
public:
    CInstrROR();
};

} // namespace qv
