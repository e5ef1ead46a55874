#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Cosine of an angle in radians; 32-bit forms only.
class CInstrDCOS : public CBoxInstruction {
public:
    CInstrDCOS();
};

} // namespace qv
