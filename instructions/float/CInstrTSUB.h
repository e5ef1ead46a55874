#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Subtracts one time of day from another.
class CInstrTSUB : public CBoxInstruction {
public:
    CInstrTSUB();
};

} // namespace qv
