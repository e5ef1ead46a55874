#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Encodes: source, destination, bit length.
class CInstrENCO : public CBoxInstruction {
public:
    CInstrENCO();
};

} // namespace qv
