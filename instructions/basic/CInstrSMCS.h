#pragma once
// SMCS: opens a block that the contact network on its left enables, closed by SMCR.
#include "instructions/basic/CInputMarker.h"

namespace qv {

class CInstrSMCS : public CInputMarker {
public:
    CInstrSMCS() : CInputMarker(ElementType::SMCS, "SMCS") {}
};

} // namespace qv
