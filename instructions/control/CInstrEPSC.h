#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Scales a channel between a minimum and a maximum into a destination.
class CInstrEPSC : public CBoxInstruction {
public:
    CInstrEPSC();
};

} // namespace qv
