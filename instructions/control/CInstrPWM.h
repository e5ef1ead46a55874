#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Pulse width modulation: pulse width, cycle and the output point. One
// form: every statement leaves it "PWM".
class CInstrPWM : public CBoxInstruction {
public:
    CInstrPWM();
};

} // namespace qv
