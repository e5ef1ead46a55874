#pragma once
// The OR block: its pins become OR statements of their contacts, or ORB
// after a nested pin network.
#include "instructions/basic/CLogicBlock.h"

namespace qv {

class CInstrOR : public CLogicBlock {
public:
    CInstrOR() : CLogicBlock(ElementType::Or, "OR") {}
};

} // namespace qv
