#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Divides one floating-point value by another; 32-bit forms only.
class CInstrDEDIV : public CBoxInstruction {
public:
    CInstrDEDIV();
};

} // namespace qv
