#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Ten-key input: the first of ten key inputs, the store for the keyed value
// and the first output point.
class CInstrTKY : public CBoxInstruction {
public:
    CInstrTKY();
};

} // namespace qv
