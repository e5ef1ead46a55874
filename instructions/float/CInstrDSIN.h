#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Sine of an angle in radians; 32-bit forms only.
class CInstrDSIN : public CBoxInstruction {
public:
    CInstrDSIN();
};

} // namespace qv
