#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Compares a floating-point value with a zone; sets the result bit and the two after it.
class CInstrDEZCP : public CBoxInstruction {
public:
    CInstrDEZCP();
};

} // namespace qv
