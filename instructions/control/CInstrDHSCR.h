#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// High-speed counter reset: preset value, counter and the point it resets.
// 32-bit form only; a statement's first word is not read.
class CInstrDHSCR : public CBoxInstruction {
public:
    CInstrDHSCR();
};

} // namespace qv
