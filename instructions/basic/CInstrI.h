#pragma once
// An interrupt label (I000 ...), the start of an interrupt routine.
#include "instructions/basic/CLabelElement.h"

namespace qv {

class CInstrI : public CLabelElement {
public:
    CInstrI() : CLabelElement(ElementType::ILabel, "I000") {}
};

} // namespace qv
