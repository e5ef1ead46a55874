#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Tangent of an angle in radians; 32-bit forms only.
class CInstrDTAN : public CBoxInstruction {
public:
    CInstrDTAN();
};

} // namespace qv
