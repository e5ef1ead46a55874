#pragma once
// An output device Y: contact and coil, the coil plain or inverted.
#include "instructions/basic/CDeviceBlock.h"

namespace qv {

class CInstrY : public CDeviceBlock {
public:
    CInstrY() : CDeviceBlock(ElementType::Y, "Y000", CoilKind::Invertible) {}
};

} // namespace qv
