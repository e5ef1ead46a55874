#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Converts a binary value into Gray code.
class CInstrGRY : public CBoxInstruction {
public:
    CInstrGRY();
};

} // namespace qv
