#pragma once
// END: the end of the program. It stands alone in its network; its record
// keeps the mnemonic only, so its comment is not stored.
#include "instructions/basic/CStandAloneMarker.h"

namespace qv {

class CInstrEND : public CStandAloneMarker {
public:
    CInstrEND() : CStandAloneMarker(ElementType::END, "END", false) {}
};

} // namespace qv
