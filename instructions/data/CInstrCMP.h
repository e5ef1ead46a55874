#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Compares two values and sets one of three consecutive result bits.
class CInstrCMP : public CBoxInstruction {
public:
    CInstrCMP();
};

} // namespace qv
