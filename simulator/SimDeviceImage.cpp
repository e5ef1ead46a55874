/*
 * Zeroes the simulated device memory and takes the previous-scan copy of its bit areas. Both work
 * on whole areas and leave every vector at its cell count.
 */
#include "simulator/SimDeviceImage.h"

#include <algorithm>

namespace qv {

namespace {
template <typename T> void ZeroSimArea(std::vector<T>& area) {
    std::fill(area.begin(), area.end(), T{});
}
} // namespace

void SimDeviceImage::ClearAll() {
    ZeroSimArea(x), ZeroSimArea(y), ZeroSimArea(m), ZeroSimArea(s);
    ZeroSimArea(tContact), ZeroSimArea(cContact), ZeroSimArea(tValue), ZeroSimArea(cValue);
    ZeroSimArea(d), ZeroSimArea(w), ZeroSimArea(v), ZeroSimArea(z);
    ZeroSimArea(tSet), ZeroSimArea(tStamp), ZeroSimArea(cSet);
    // With the previous-scan cells at 0 as well, an edge contact finds no difference from the
    // cells just cleared.
    ZeroSimArea(prevX), ZeroSimArea(prevY), ZeroSimArea(prevM), ZeroSimArea(prevS);
    ZeroSimArea(prevT), ZeroSimArea(prevC);
}

void SimDeviceImage::CopyBitsToPrevious() {
    prevX = x;
    prevY = y;
    prevM = m;
    prevS = s;
    prevT = tContact;
    prevC = cContact;
}

} // namespace qv
