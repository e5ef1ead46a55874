#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Converts an integer into a floating-point number, which is watched at 32 bits.
class CInstrFLT : public CBoxInstruction {
public:
    CInstrFLT();
};

} // namespace qv
