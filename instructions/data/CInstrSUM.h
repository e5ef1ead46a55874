#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Counts the bits that are on.
class CInstrSUM : public CBoxInstruction {
public:
    CInstrSUM();
};

} // namespace qv
