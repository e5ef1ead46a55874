#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Inverts the sign of a floating-point value in place; 32-bit forms only.
// Its one operand is both source and destination, drawn as the output of
// the narrow box without an input column.
class CInstrDENEG : public CBoxInstruction {
public:
    CInstrDENEG();
};

} // namespace qv
