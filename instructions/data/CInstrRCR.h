#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Rotates an operand right through the carry by n bits.
class CInstrRCR : public CBoxInstruction {
public:
    CInstrRCR();
};

} // namespace qv
