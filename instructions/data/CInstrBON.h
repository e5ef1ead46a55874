#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Tests one bit: source, destination bit, bit number.
class CInstrBON : public CBoxInstruction {
public:
    CInstrBON();
};

} // namespace qv
