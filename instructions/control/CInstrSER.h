#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Searches a data stack: head, search value, result and length. The
// statement writes the length after the result.
class CInstrSER : public CBoxInstruction {
public:
    CInstrSER();
};

} // namespace qv
