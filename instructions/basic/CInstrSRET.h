#pragma once
// SRET: returns from a subroutine. It stands alone in its network.
#include "instructions/basic/CStandAloneMarker.h"

namespace qv {

class CInstrSRET : public CStandAloneMarker {
public:
    CInstrSRET() : CStandAloneMarker(2, "SRET") {}
};

} // namespace qv
