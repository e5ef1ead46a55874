#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Multiplies two floating-point values; 32-bit forms only.
class CInstrDEMUL : public CBoxInstruction {
public:
    CInstrDEMUL();
};

} // namespace qv
