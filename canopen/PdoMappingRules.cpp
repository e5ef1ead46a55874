#include "canopen/PdoMappingRules.h"

#include "canopen/EdsDeviceLookups.h"
#include "canopen/PdoRules.h"

#include <algorithm>
#include <iterator>

namespace qv {

namespace {

constexpr size_t kMaxNotedEntries = 100;

} // namespace

std::vector<EdsMappableObject> MappableForDirection(const std::vector<EdsMappableObject>& mappable,
                                                    const std::string& direction) {
    std::vector<EdsMappableObject> carried;
    std::copy_if(mappable.begin(), mappable.end(), std::back_inserter(carried),
                 [&](const EdsMappableObject& o) { return AccessFitsDirection(o.accessType, direction); });
    return carried;
}

bool AddMapEntry(std::vector<PdoMapEntry>& entries, int32_t& mappedLength, const EdsMappableObject& object) {
    const int64_t length = int64_t(mappedLength) + object.size;
    if (length > kMaxPdoBytes) return false;
    mappedLength = int32_t(length);
    entries.push_back({object.index, object.subIndex, object.parameterName, 0, object.size});
    return true;
}

void DeleteMapEntry(std::vector<PdoMapEntry>& entries, int32_t& mappedLength, size_t position) {
    if (position >= entries.size()) return;
    mappedLength -= entries[position].size;
    entries.erase(entries.begin() + std::ptrdiff_t(position));
}

std::vector<int32_t> FindUnmatchedEntries(const std::vector<PdoMapEntry>& entries,
                                          const std::vector<EdsMappableObject>& mappable) {
    std::vector<int32_t> positions;
    for (size_t i = 0; i < entries.size() && positions.size() < kMaxNotedEntries; ++i) {
        const PdoMapEntry& e = entries[i];
        const bool matched = std::any_of(mappable.begin(), mappable.end(), [&](const EdsMappableObject& o) {
            return o.index == e.objectIndex && o.subIndex == e.subIndex && o.size == e.size &&
                   o.parameterName == e.name;
        });
        if (!matched) positions.push_back(int32_t(i));
    }
    return positions;
}

} // namespace qv
