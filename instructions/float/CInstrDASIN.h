#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Arc sine, as an angle in radians; 32-bit forms only.
class CInstrDASIN : public CBoxInstruction {
public:
    CInstrDASIN();
};

} // namespace qv
