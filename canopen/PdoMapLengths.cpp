/*
 * Sums mappings in bits and rounds up to bytes once at the end, so that single-bit entries share a
 * byte. Entry lengths fall back from the stored bits to the size or data type. The limit check
 * uses the larger of stored and computed bytes, so an understated length cannot hide an overlong
 * PDO.
 */
#include "canopen/PdoMapLengths.h"

#include "canopen/EdsValues.h"
#include "canopen/PdoRules.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t kLastDummyIndex = 0x0007;
constexpr int32_t kBooleanType = 0x0001;

} // namespace

bool IsDummyEntry(const PdoMapEntry& entry) {
    return entry.objectIndex >= 1 && entry.objectIndex <= kLastDummyIndex && entry.subIndex == 0;
}

int64_t MappedBits(const PdoMapEntry& entry) {
    if (entry.bitLength != 0) return entry.bitLength;
    if (entry.size == 0 && IsDummyEntry(entry)) return DataTypeMappedBits(entry.objectIndex);
    return int64_t(entry.size) * 8;
}

int32_t DataTypeMappedBits(int32_t dataType) {
    return dataType == kBooleanType ? 1 : 8 * EdsDataTypeSize(dataType);
}

int64_t MappedBits(const EdsMappableObject& object) {
    return object.bitLength != 0 ? int64_t(object.bitLength) : int64_t(object.size) * 8;
}

int64_t MappedBytes(const std::vector<PdoMapEntry>& entries) {
    int64_t bits = 0;
    for (const PdoMapEntry& entry : entries)
        bits += std::max<int64_t>(0, MappedBits(entry));
    // Three BOOLEANs and a 16-bit entry make 19 bits, (19 + 7) / 8 = 3 bytes.
    return (bits + 7) / 8;
}

int64_t CarriedPdoBytes(const NodePdo& pdo) {
    return std::max<int64_t>(pdo.mappedLength, MappedBytes(pdo.mapping));
}

const NodePdo* OverlongPdo(const std::vector<NodePdo>& pdos) {
    for (const NodePdo& pdo : pdos)
        if (CarriedPdoBytes(pdo) > kMaxPdoBytes) return &pdo;
    return nullptr;
}

} // namespace qv
