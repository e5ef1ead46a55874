#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Remote I/O on the selected serial port (a constant 0 or 1). Its one
// operand answers position 1 whatever role is asked. No output operand: the
// box still has its power-flow output.
class CInstrRMIO : public CBoxInstruction {
public:
    CInstrRMIO();
};

} // namespace qv
