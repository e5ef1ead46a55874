#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Rotates an operand left by n bits; the catalogue lists its pulse form before its 32-bit form.
class CInstrROL : public CBoxInstruction {
public:
    CInstrROL();
};

} // namespace qv
