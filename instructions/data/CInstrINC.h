#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Increments its single operand, held as input 1.
class CInstrINC : public CBoxInstruction {
public:
    CInstrINC();
};

} // namespace qv
