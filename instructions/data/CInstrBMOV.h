#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Moves a block: source, destination, count. Its record holds a D flag, always 0.
class CInstrBMOV : public CBoxInstruction {
public:
    CInstrBMOV();
};

} // namespace qv
