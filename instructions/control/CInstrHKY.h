#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Hexadecimal key input: the first of four key inputs on its one input row;
// the first of four key-scan outputs, the data register and the first output
// point on three output rows.
class CInstrHKY : public CBoxInstruction {
public:
    CInstrHKY();
};

} // namespace qv
