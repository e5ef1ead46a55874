#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Matrix input: scan inputs, scan outputs, storage and column count. The
// statement writes the count last, the box shows it below the inputs.
class CInstrMTR : public CBoxInstruction {
public:
    CInstrMTR();
};

} // namespace qv
