#pragma once
// RET: ends the step-ladder program. It stands alone in its network.
#include "instructions/basic/CStandAloneMarker.h"

namespace qv {

class CInstrRET : public CStandAloneMarker {
public:
    CInstrRET() : CStandAloneMarker(ElementType::RET, "RET") {}
};

} // namespace qv
