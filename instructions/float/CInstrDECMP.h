#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Compares two floating-point values and sets one of the three result bits
// that start at its output; 32-bit forms only.
class CInstrDECMP : public CBoxInstruction {
public:
    CInstrDECMP();
};

} // namespace qv
