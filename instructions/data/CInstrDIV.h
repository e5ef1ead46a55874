#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Divides two values.
class CInstrDIV : public CBoxInstruction {
public:
    CInstrDIV();
};

} // namespace qv
