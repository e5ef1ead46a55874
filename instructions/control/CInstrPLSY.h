#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Pulse output: frequency, number of pulses and the output point.
class CInstrPLSY : public CBoxInstruction {
public:
    CInstrPLSY();
};

} // namespace qv
