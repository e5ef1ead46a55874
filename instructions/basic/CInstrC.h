#pragma once
// A counter C: OUT C0 K10 as its coil, LD C0 as its contact.
#include "instructions/basic/CTimerCounterBlock.h"

namespace qv {

class CInstrC : public CTimerCounterBlock {
public:
    CInstrC() : CTimerCounterBlock(ElementType::C, "C0") {}
};

} // namespace qv
