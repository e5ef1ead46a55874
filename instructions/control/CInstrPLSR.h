#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Pulse output with ramps: maximum frequency, number of pulses, ramp time
// and the output point.
class CInstrPLSR : public CBoxInstruction {
public:
    CInstrPLSR();
};

} // namespace qv
