#pragma once
// An auxiliary relay M: contact and coil, the coil plain or inverted.
#include "instructions/basic/CDeviceBlock.h"

namespace qv {

class CInstrM : public CDeviceBlock {
public:
    CInstrM() : CDeviceBlock(ElementType::M, "M0", CoilKind::Invertible) {}
};

} // namespace qv
