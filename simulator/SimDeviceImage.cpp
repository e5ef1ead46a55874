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

std::vector<int32_t>* SimDeviceImage::BitArea(char letter) {
    switch (letter) {
    case 'X':
        return &x;
    case 'Y':
        return &y;
    case 'M':
        return &m;
    case 'S':
        return &s;
    case 'T':
        return &tContact;
    case 'C':
        return &cContact;
    default:
        return nullptr;
    }
}

const std::vector<int32_t>* SimDeviceImage::BitArea(char letter) const {
    return const_cast<SimDeviceImage*>(this)->BitArea(letter);
}

} // namespace qv
