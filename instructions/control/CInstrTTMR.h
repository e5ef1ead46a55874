#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Teaching timer: the statement writes the destination before the multiple.
class CInstrTTMR : public CBoxInstruction {
public:
    CInstrTTMR();
};

} // namespace qv
