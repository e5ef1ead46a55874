#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Special timer: timer, set value and the first of four output devices. Its
// record holds a D and a P flag, both 0.
class CInstrSTMR : public CBoxInstruction {
public:
    CInstrSTMR();
};

} // namespace qv
