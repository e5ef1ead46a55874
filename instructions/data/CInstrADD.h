#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Adds two values.
class CInstrADD : public CBoxInstruction {
public:
    CInstrADD();
};

} // namespace qv
