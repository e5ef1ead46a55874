#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Moves decimal digits; the destination digit n is the second output.
class CInstrSMOV : public CBoxInstruction {
public:
    CInstrSMOV();
};

} // namespace qv
