#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Logical exclusive OR of two words; the 32-bit form is spelled DXOR.
class CInstrWXOR : public CBoxInstruction {
public:
    CInstrWXOR();
};

} // namespace qv
