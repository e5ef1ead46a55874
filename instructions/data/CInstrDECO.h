#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Decodes: source, destination, bit length.
class CInstrDECO : public CBoxInstruction {
public:
    CInstrDECO();
};

} // namespace qv
