#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Counts the pulses of an input over a time into three consecutive devices.
// "DSPD" keeps its 32-bit form; the record holds no flag words, so a load
// takes the form from the stored mnemonic.
class CInstrSPD : public CBoxInstruction {
public:
    CInstrSPD();
};

} // namespace qv
