#pragma once
// SMCR: closes a block opened by SMCS. It stands alone in its network.
#include "instructions/basic/CStandAloneMarker.h"

namespace qv {

class CInstrSMCR : public CStandAloneMarker {
public:
    CInstrSMCR() : CStandAloneMarker(ElementType::SMCR, "SMCR") {}
};

} // namespace qv
