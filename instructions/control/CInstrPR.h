#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Prints the ASCII data of four consecutive devices to an output start point.
class CInstrPR : public CBoxInstruction {
public:
    CInstrPR();
};

} // namespace qv
