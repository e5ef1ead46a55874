#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Converts an angle from degrees to radians; 32-bit forms only.
class CInstrDRAD : public CBoxInstruction {
public:
    CInstrDRAD();
};

} // namespace qv
