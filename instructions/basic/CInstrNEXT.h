#pragma once
// NEXT: closes a loop opened by FOR. It stands alone in its network.
#include "instructions/basic/CStandAloneMarker.h"

namespace qv {

class CInstrNEXT : public CStandAloneMarker {
public:
    CInstrNEXT() : CStandAloneMarker(9, "NEXT") {}
};

} // namespace qv
