#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Converts ASCII codes into hexadecimal data: source, destination, count.
class CInstrHEX : public CBoxInstruction {
public:
    CInstrHEX();
};

} // namespace qv
