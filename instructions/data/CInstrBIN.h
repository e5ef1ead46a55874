#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Converts BCD to binary.
class CInstrBIN : public CBoxInstruction {
public:
    CInstrBIN();
};

} // namespace qv
