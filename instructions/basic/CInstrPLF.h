#pragma once
// PLF M0: a one-scan pulse on its device when its input turns off.
#include "instructions/basic/CEnableOperandElement.h"

namespace qv {

class CInstrPLF : public CEnableOperandElement {
public:
    CInstrPLF() : CEnableOperandElement(ElementType::PLF, "PLF", 47) {}
};

} // namespace qv
