#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Reads the controller's clock into its single output; the narrow box without
// an input column.
class CInstrTRD : public CBoxInstruction {
public:
    CInstrTRD();
};

} // namespace qv
