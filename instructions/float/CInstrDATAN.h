#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Arc tangent, as an angle in radians; 32-bit forms only.
class CInstrDATAN : public CBoxInstruction {
public:
    CInstrDATAN();
};

} // namespace qv
