/*
 * Tries the four named families before comparing code bits, so the QH codes 0x01 and 0x41 match
 * although they differ in bit 0x40.
 */
#include "core/controller/ModelCompatibility.h"

#include "core/controller/ModelFamilies.h"

namespace qv {

int32_t ModelsCompatible(int32_t first, int32_t second) {
    for (auto family : {IsModelQH, IsModelVB8, IsModelMV200, IsModelMV300})
        if (family(first) && family(second)) return 1;
    constexpr int32_t kOtherLine = 0x0001 | 0x1000;
    constexpr int32_t kSizeBits = 0x40 | 0x80;
    if ((first & kOtherLine) != 0 || (second & kOtherLine) != 0) return 0;
    return (first & kSizeBits) == (second & kSizeBits) ? 1 : 0;
}

} // namespace qv
