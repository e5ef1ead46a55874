#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Variable-speed pulse output: frequency, pulse output and direction output.
class CInstrPLSV : public CBoxInstruction {
public:
    CInstrPLSV();
};

} // namespace qv
