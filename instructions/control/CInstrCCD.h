#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Check code of a data block: data start, result, count.
class CInstrCCD : public CBoxInstruction {
public:
    CInstrCCD();
};

} // namespace qv
