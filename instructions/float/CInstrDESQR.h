#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Square root of a floating-point value; 32-bit forms only.
class CInstrDESQR : public CBoxInstruction {
public:
    CInstrDESQR();
};

} // namespace qv
