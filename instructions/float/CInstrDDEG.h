#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Converts an angle in radians into degrees; 32-bit forms only.
class CInstrDDEG : public CBoxInstruction {
public:
    CInstrDDEG();
};

} // namespace qv
