#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Exchanges two operands, both drawn as inputs.
class CInstrXCH : public CBoxInstruction {
public:
    CInstrXCH();
};

} // namespace qv
