#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Data link of a block of registers: first register, number of registers
// and the serial port. No output operand.
class CInstrDTLK2 : public CBoxInstruction {
public:
    CInstrDTLK2();
};

} // namespace qv
