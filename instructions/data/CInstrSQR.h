#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Square root.
class CInstrSQR : public CBoxInstruction {
public:
    CInstrSQR();
};

} // namespace qv
