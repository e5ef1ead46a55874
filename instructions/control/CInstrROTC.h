#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Rotary table control: counting register, number of table divisions, number
// of low-speed zones and the first of its signal output points.
class CInstrROTC : public CBoxInstruction {
public:
    CInstrROTC();
};

} // namespace qv
