#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Reads from a shift register: source, destination, length.
class CInstrSFRD : public CBoxInstruction {
public:
    CInstrSFRD();
};

} // namespace qv
