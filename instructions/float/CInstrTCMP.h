#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Compares hour, minute and second with a stored time; sets three result bits.
class CInstrTCMP : public CBoxInstruction {
public:
    CInstrTCMP();
};

} // namespace qv
