#pragma once
// Whether a project made for one controller model may be written to
// another: the Write command adopts the controller's model when it is.
#include <cstdint>

namespace qv {

// 1 when both codes belong to the same family among QH, VB8, MV200 and
// MV300, or when neither has bit 0x0001 or 0x1000 set and both agree in bits
// 0x40 and 0x80; else 0.
int32_t ModelsCompatible(int32_t first, int32_t second);

} // namespace qv
