#pragma once
// FEND: ends the main program. It stands alone in its network.
#include "instructions/basic/CStandAloneMarker.h"

namespace qv {

class CInstrFEND : public CStandAloneMarker {
public:
    CInstrFEND() : CStandAloneMarker(6, "FEND") {}
};

} // namespace qv
