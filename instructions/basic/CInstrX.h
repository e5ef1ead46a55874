#pragma once
// An input device X: a contact only; no link ends at it.
#include "instructions/basic/CDeviceBlock.h"

namespace qv {

class CInstrX : public CDeviceBlock {
public:
    CInstrX() : CDeviceBlock(ElementType::X, "X000", CoilKind::None) {}
};

} // namespace qv
