#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Drives to a target position at a given frequency, with its pulse output
// and rotation direction output; no pulse form.
class CInstrDRVA : public CBoxInstruction {
public:
    CInstrDRVA();
};

} // namespace qv
