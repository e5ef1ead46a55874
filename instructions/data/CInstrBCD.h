#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Converts binary to BCD.
class CInstrBCD : public CBoxInstruction {
public:
    CInstrBCD();
};

} // namespace qv
