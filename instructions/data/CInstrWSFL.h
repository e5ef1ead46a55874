#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Shifts words left: source, destination, n1, n2.
class CInstrWSFL : public CBoxInstruction {
public:
    CInstrWSFL();
};

} // namespace qv
