#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Exchanges data through a COM port: send register and length, receive
// register and length, and the port. The statement writes the two outputs
// before the port, so the port is the lowest input pin.
class CInstrMBUS : public CBoxInstruction {
public:
    CInstrMBUS();
};

} // namespace qv
