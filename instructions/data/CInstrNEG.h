#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Negates its single operand, held as input 1.
class CInstrNEG : public CBoxInstruction {
public:
    CInstrNEG();
};

} // namespace qv
