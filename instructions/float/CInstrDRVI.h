#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Drives a given number of pulses at a given frequency, with its pulse output
// and rotation direction output; no pulse form.
class CInstrDRVI : public CBoxInstruction {
public:
    CInstrDRVI();
};

} // namespace qv
