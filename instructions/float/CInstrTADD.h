#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Adds two times of day.
class CInstrTADD : public CBoxInstruction {
public:
    CInstrTADD();
};

} // namespace qv
