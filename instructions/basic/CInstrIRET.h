#pragma once
// IRET: returns from an interrupt routine. It stands alone in its network.
#include "instructions/basic/CStandAloneMarker.h"

namespace qv {

class CInstrIRET : public CStandAloneMarker {
public:
    CInstrIRET() : CStandAloneMarker(3, "IRET") {}
};

} // namespace qv
