#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Ramps a destination register from a start value to an end value over n
// scans. The statement writes the destination before n; the record holds a P
// flag, always 0.
class CInstrRAMP : public CBoxInstruction {
public:
    CInstrRAMP();
};

} // namespace qv
