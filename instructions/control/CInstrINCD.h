#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Incremental drum: preset values, counter, first output and number of
// outputs. The statement writes the number last.
class CInstrINCD : public CBoxInstruction {
public:
    CInstrINCD();
};

} // namespace qv
