#include "canopen/PdoMapLengths.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t kLastDummyIndex = 0x0007;

} // namespace

bool IsDummyEntry(const PdoMapEntry& entry) {
    return entry.objectIndex >= 1 && entry.objectIndex <= kLastDummyIndex && entry.subIndex == 0;
}

int64_t MappedBits(const PdoMapEntry& entry) {
    return entry.bitLength != 0 ? int64_t(entry.bitLength) : int64_t(entry.size) * 8;
}

int64_t MappedBytes(const std::vector<PdoMapEntry>& entries) {
    int64_t bits = 0;
    for (const PdoMapEntry& entry : entries)
        bits += std::max<int64_t>(0, MappedBits(entry));
    return (bits + 7) / 8;
}

} // namespace qv
