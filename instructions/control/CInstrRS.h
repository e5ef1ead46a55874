#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Serial data transfer: transmit data and its count, receive data and its
// count, and the COM port. The statement writes the two outputs between the
// transmit count and the port, so the port is the lowest input pin.
class CInstrRS : public CBoxInstruction {
public:
    CInstrRS();
};

} // namespace qv
