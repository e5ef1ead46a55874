/*
 * Refuses margins that are not finite numbers, are negative, or use up the page height or width.
 */
#include "print/PrintMargins.h"

#include "print/ListPageDrawing.h"

#include <cmath>

namespace qv {

bool MarginsLeavePrintableArea(float top, float bottom, float left, float right, int32_t pageWidthMm,
                               int32_t pageHeightMm) {
    for (float m : {top, bottom, left, right})
        if (!std::isfinite(m) || m < 0) return false;
    const int64_t vertical = int64_t(MarginUnits(top)) + MarginUnits(bottom);
    const int64_t horizontal = int64_t(MarginUnits(left)) + MarginUnits(right);
    // Margins that just meet are refused too: 20 cm and 10 cm on a 300 mm page give 3000 >= 3000.
    if (pageHeightMm > 0 && vertical >= int64_t(pageHeightMm) * 10) return false;
    if (pageWidthMm > 0 && horizontal >= int64_t(pageWidthMm) * 10) return false;
    return true;
}

} // namespace qv
