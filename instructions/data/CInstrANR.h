#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Resets the annunciator: a bare box without operands whose form is the whole statement.
class CInstrANR : public CBoxInstruction {
public:
    CInstrANR();
};

} // namespace qv
