#pragma once
// SET M0: switches its device on.
#include "instructions/basic/CEnableOperandElement.h"

namespace qv {

class CInstrSET : public CEnableOperandElement {
public:
    CInstrSET() : CEnableOperandElement(ElementType::SET, "SET", 20) {}
};

} // namespace qv
