#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Moves a value.
class CInstrMOV : public CBoxInstruction {
public:
    CInstrMOV();
};

} // namespace qv
