#pragma once
// CALL P10 (CALLP P10): calls the subroutine at the pointer label.
#include "instructions/basic/CJumpElement.h"

namespace qv {

class CInstrCALL : public CJumpElement {
public:
    CInstrCALL() : CJumpElement(1, "CALL", 112) {}
};

} // namespace qv
