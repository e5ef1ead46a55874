#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Initial state: the first of eight run-mode inputs and the lowest and
// highest step.
class CInstrIST : public CBoxInstruction {
public:
    CInstrIST();
};

} // namespace qv
