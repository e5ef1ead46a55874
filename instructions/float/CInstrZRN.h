#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Zero return: speeds, near-point signal and pulse output.
class CInstrZRN : public CBoxInstruction {
public:
    CInstrZRN();
};

} // namespace qv
