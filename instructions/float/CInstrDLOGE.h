#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Floating-point natural logarithm; 32-bit forms only.
class CInstrDLOGE : public CBoxInstruction {
public:
    CInstrDLOGE();
};

} // namespace qv
