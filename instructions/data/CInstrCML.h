#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Moves the complement of a value.
class CInstrCML : public CBoxInstruction {
public:
    CInstrCML();
};

} // namespace qv
