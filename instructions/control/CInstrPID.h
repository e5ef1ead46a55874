#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// PID control: target value, measured value and parameters in, output value
// out.
class CInstrPID : public CBoxInstruction {
public:
    CInstrPID();
};

} // namespace qv
