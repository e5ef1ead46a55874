#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Compares a stored time with a time zone; sets three result bits.
class CInstrTZCP : public CBoxInstruction {
public:
    CInstrTZCP();
};

} // namespace qv
