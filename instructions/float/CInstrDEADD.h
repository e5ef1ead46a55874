#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Adds two floating-point values; 32-bit forms only.
class CInstrDEADD : public CBoxInstruction {
public:
    CInstrDEADD();
};

} // namespace qv
