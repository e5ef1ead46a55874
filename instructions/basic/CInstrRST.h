#pragma once
// RST M0: switches its device off (or clears a word).
#include "instructions/basic/CEnableOperandElement.h"

namespace qv {

class CInstrRST : public CEnableOperandElement {
public:
    CInstrRST() : CEnableOperandElement(ElementType::RST, "RST", 21) {}
};

} // namespace qv
