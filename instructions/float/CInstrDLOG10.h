#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Floating-point common logarithm; 32-bit forms only.
class CInstrDLOG10 : public CBoxInstruction {
public:
    CInstrDLOG10();
};

} // namespace qv
