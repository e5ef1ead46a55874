#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Shifts words right: source, destination, n1, n2.
class CInstrWSFR : public CBoxInstruction {
public:
    CInstrWSFR();
};

} // namespace qv
