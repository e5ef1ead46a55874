#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Logical OR of two words; the 32-bit form is spelled DOR.
class CInstrWOR : public CBoxInstruction {
public:
    CInstrWOR();
};

} // namespace qv
