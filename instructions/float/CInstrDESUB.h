#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Subtracts one floating-point value from another; 32-bit forms only.
class CInstrDESUB : public CBoxInstruction {
public:
    CInstrDESUB();
};

} // namespace qv
