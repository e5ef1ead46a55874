#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Converts Gray code into a binary value.
class CInstrGBIN : public CBoxInstruction {
public:
    CInstrGBIN();
};

} // namespace qv
