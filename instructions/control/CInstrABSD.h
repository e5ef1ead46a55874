#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Absolute drum: data table, counter, first output and number of outputs.
// The statement writes the number last; the 32-bit form has class 368.
class CInstrABSD : public CBoxInstruction {
public:
    CInstrABSD();
};

} // namespace qv
