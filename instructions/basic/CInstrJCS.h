#pragma once
// JCS: opens a block that the contact network on its left jumps over, closed by JCR.
#include "instructions/basic/CInputMarker.h"

namespace qv {

class CInstrJCS : public CInputMarker {
public:
    CInstrJCS() : CInputMarker(ElementType::JCS, "JCS") {}
};

} // namespace qv
