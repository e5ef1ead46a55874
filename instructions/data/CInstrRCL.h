#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Rotates an operand left through the carry by n bits.
class CInstrRCL : public CBoxInstruction {
public:
    CInstrRCL();
};

} // namespace qv
