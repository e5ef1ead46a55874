#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Swaps the bytes of its single operand, held as input 1.
class CInstrSWAP : public CBoxInstruction {
public:
    CInstrSWAP();
};

} // namespace qv
