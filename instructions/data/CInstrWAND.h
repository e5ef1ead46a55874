#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Logical AND of two words; the 32-bit form is spelled DAND.
class CInstrWAND : public CBoxInstruction {
public:
    CInstrWAND();
};

} // namespace qv
