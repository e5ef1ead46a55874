#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Alternates its output point at each enabled scan: the narrow box without an
// input column, whose one operand answers position 1 for every role.
class CInstrALT : public CBoxInstruction {
public:
    CInstrALT();
};

} // namespace qv
