#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Shifts bits left: source, destination, n1, n2.
class CInstrSFTL : public CBoxInstruction {
public:
    CInstrSFTL();
};

} // namespace qv
