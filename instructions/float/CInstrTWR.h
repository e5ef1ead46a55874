#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Writes its single input to the controller's clock.
class CInstrTWR : public CBoxInstruction {
public:
    CInstrTWR();
};

} // namespace qv
