#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Compares a value with a zone and sets one of three consecutive result bits.
class CInstrZCP : public CBoxInstruction {
public:
    CInstrZCP();
};

} // namespace qv
