#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Arc cosine, as an angle in radians; 32-bit forms only.
class CInstrDACOS : public CBoxInstruction {
public:
    CInstrDACOS();
};

} // namespace qv
