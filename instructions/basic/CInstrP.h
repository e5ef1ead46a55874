#pragma once
// A pointer label (P0 to P255), the target of CJ and CALL.
#include "instructions/basic/CLabelElement.h"

namespace qv {

class CInstrP : public CLabelElement {
public:
    CInstrP() : CLabelElement(ElementType::PLabel, "P0") {}
};

} // namespace qv
