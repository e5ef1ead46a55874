#pragma once
// EI: enables interrupts. It stands alone in its network.
#include "instructions/basic/CStandAloneMarker.h"

namespace qv {

class CInstrEI : public CStandAloneMarker {
public:
    CInstrEI() : CStandAloneMarker(4, "EI") {}
};

} // namespace qv
