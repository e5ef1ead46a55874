#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Multiplies two values; the product is watched at 32 bits in every form.
class CInstrMUL : public CBoxInstruction {
public:
    CInstrMUL();
};

} // namespace qv
