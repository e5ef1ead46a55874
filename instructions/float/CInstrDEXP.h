#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Floating-point exponential; 32-bit forms only.
class CInstrDEXP : public CBoxInstruction {
public:
    CInstrDEXP();
};

} // namespace qv
