#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Writes into a shift register: source, destination, length.
class CInstrSFWR : public CBoxInstruction {
public:
    CInstrSFWR();
};

} // namespace qv
