#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Digital switch: the first BCD digit input, the first strobe output, the data
// register and the number of switch groups, which the statement writes last.
class CInstrDSW : public CBoxInstruction {
public:
    CInstrDSW();
};

} // namespace qv
