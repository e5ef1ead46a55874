#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Reads a potentiometer's scale position (number 0 to 7) into a destination
// register.
class CInstrVRSC : public CBoxInstruction {
public:
    CInstrVRSC();
};

} // namespace qv
