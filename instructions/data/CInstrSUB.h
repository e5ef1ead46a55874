#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Subtracts two values.
class CInstrSUB : public CBoxInstruction {
public:
    CInstrSUB();
};

} // namespace qv
