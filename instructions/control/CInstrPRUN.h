#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Octal bit transfer from a bit source (X or M) to a bit destination (Y or
// M), in four forms; the pulse forms are numbered apart from the others.
class CInstrPRUN : public CBoxInstruction {
public:
    CInstrPRUN();
};

} // namespace qv
