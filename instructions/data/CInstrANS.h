#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Sets an annunciator after a time; every statement leaves it in its one form.
class CInstrANS : public CBoxInstruction {
public:
    CInstrANS();
};

} // namespace qv
