#pragma once
// A timer T: OUT T0 K10 as its coil, LD T0 as its contact.
#include "instructions/basic/CTimerCounterBlock.h"

namespace qv {

class CInstrT : public CTimerCounterBlock {
public:
    CInstrT() : CTimerCounterBlock(ElementType::T, "T0") {}
};

} // namespace qv
