#pragma once
// DI: disables interrupts. It stands alone in its network.
#include "instructions/basic/CStandAloneMarker.h"

namespace qv {

class CInstrDI : public CStandAloneMarker {
public:
    CInstrDI() : CStandAloneMarker(5, "DI") {}
};

} // namespace qv
