#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Moves a floating-point value; 32-bit forms only.
class CInstrDEMOV : public CBoxInstruction {
public:
    CInstrDEMOV();
};

} // namespace qv
