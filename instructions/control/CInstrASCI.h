#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Converts hexadecimal data into ASCII codes: source, destination, count.
class CInstrASCI : public CBoxInstruction {
public:
    CInstrASCI();
};

} // namespace qv
