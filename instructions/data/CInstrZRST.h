#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Resets a zone of devices from the first to the second operand.
class CInstrZRST : public CBoxInstruction {
public:
    CInstrZRST();
};

} // namespace qv
