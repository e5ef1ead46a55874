#pragma once
// JCR: closes a block opened by JCS. It stands alone in its network.
#include "instructions/basic/CStandAloneMarker.h"

namespace qv {

class CInstrJCR : public CStandAloneMarker {
public:
    CInstrJCR() : CStandAloneMarker(ElementType::JCR, "JCR") {}
};

} // namespace qv
