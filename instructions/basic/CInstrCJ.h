#pragma once
// CJ P10 (CJP P10): jumps to the pointer label while (or when) its input is on.
#include "instructions/basic/CJumpElement.h"

namespace qv {

class CInstrCJ : public CJumpElement {
public:
    CInstrCJ() : CJumpElement(0, "CJ", 110) {}
};

} // namespace qv
