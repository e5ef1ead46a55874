/*
 * Builds the table of device numbers that operands may address for one model family. Each result
 * starts from the defaults in the struct, and a family branch then replaces some of them, either
 * with fixed numbers or from the model's limits.
 */
#include "simulator/SimDeviceRanges.h"

#include "core/controller/ModelFamilies.h"

namespace qv {

SimDeviceRanges SimDeviceRanges::ForFamily(int32_t family, const DeviceRanges& limits) {
    SimDeviceRanges r;
    r.family = family;
    switch (family) {
    case ModelMode::QH:
    case ModelMode::VB8:
        r.mMax = 1535;
        r.sMax = 1023;
        r.tFirstMax = 39, r.tSecondMin = 196, r.tSecondMax = 255;
        // 100 to 219 belong to neither counter range, so C99 does not touch the 32-bit counters
        // and IsCounterPairEdge is false throughout.
        r.c16Max = 99, r.c32Min = 220, r.c32Max = 255;
        r.dMax = 511;
        break;
    case ModelMode::MV200:
    case ModelMode::MV300:
        r.mMax = limits.mFirstMax, r.mSpecialMin = limits.mSecondMin, r.mSpecialMax = limits.mMax;
        r.sMax = limits.sMax;
        // One timer range: the second pair of the limits is not kept for
        // these families.
        r.tFirstMax = limits.tFirstMax, r.tSecondMin = limits.tFirstMax + 1, r.tSecondMax = limits.tFirstMax;
        r.c16Max = limits.cFirstMax, r.c32Min = limits.cSecondMin, r.c32Max = limits.cMax;
        r.dMax = limits.dFirstMax, r.dSpecialMin = limits.dSecondMin, r.dSpecialMax = limits.dMax;
        r.wMax = family == ModelMode::MV300 ? limits.wMax : 9999;
        break;
    default:
        break;
    }
    return r;
}

} // namespace qv
