#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Reads a potentiometer (number 0 to 7) into a destination register.
class CInstrVRRD : public CBoxInstruction {
public:
    CInstrVRRD();
};

} // namespace qv
