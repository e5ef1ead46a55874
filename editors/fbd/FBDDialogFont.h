#pragma once
// The font of the instruction and operand descriptions in the block and pin
// dialogs: the light 13-pixel face of the platform the programs were
// written for.
#include "platform/DrawContext.h"

namespace qv {

inline const Font kFBDDescriptionFont{"Tahoma", 13, 300};

} // namespace qv
