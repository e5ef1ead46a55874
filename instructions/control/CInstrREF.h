#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Refreshes a run of input or output points: the first point and their
// number. No outputs; its record holds the P flag.
class CInstrREF : public CBoxInstruction {
public:
    CInstrREF();
};

} // namespace qv
