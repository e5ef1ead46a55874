#pragma once
// A state S: contact and plain coil.
#include "instructions/basic/CDeviceBlock.h"

namespace qv {

class CInstrS : public CDeviceBlock {
public:
    CInstrS() : CDeviceBlock(ElementType::S, "S0", CoilKind::Plain) {}
};

} // namespace qv
