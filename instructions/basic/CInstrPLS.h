#pragma once
// PLS M0: a one-scan pulse on its device when its input turns on.
#include "instructions/basic/CEnableOperandElement.h"

namespace qv {

class CInstrPLS : public CEnableOperandElement {
public:
    CInstrPLS() : CEnableOperandElement(ElementType::PLS, "PLS", 46) {}
};

} // namespace qv
