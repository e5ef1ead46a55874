#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Decrements its single operand, held as input 1.
class CInstrDEC : public CBoxInstruction {
public:
    CInstrDEC();
};

} // namespace qv
