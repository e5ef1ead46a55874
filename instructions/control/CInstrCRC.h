#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// CRC value of a data block: start position, CRC register, count.
class CInstrCRC : public CBoxInstruction {
public:
    CInstrCRC();
};

} // namespace qv
