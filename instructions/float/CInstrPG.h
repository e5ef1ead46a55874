#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Positioning output; the catalogue has no row for it, so it keeps the caller's
// class number and answers position 1 for every role.
class CInstrPG : public CBoxInstruction {
public:
    CInstrPG();
};

} // namespace qv
