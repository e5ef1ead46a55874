#pragma once
// The AND block: its pins become AND statements of their contacts, or ANB
// after a nested pin network.
#include "instructions/basic/CLogicBlock.h"

namespace qv {

class CInstrAND : public CLogicBlock {
public:
    CInstrAND() : CLogicBlock(ElementType::And, "AND") {}
};

} // namespace qv
