#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Shifts bits right: source, destination, n1, n2.
class CInstrSFTR : public CBoxInstruction {
public:
    CInstrSFTR();
};

} // namespace qv
