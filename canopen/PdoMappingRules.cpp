/*
 * Keeps a PDO's entry list and its mapped length in step while the mapping is edited. Adding and
 * deleting both apply the difference between the bytes of the list before and after the change, so
 * a stored length that disagrees with its entries keeps that disagreement. The objects on offer
 * and the final check of the entries are worked out separately from the lengths.
 */
#include "canopen/PdoMappingRules.h"

#include "canopen/EdsDeviceLookups.h"
#include "canopen/PdoMapLengths.h"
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

// The mapped length grows or shrinks by the bytes the change of entries
// fills or frees: entries of single bits share their bytes.
namespace {

PdoMapEntry MapEntryOfObject(const EdsMappableObject& object) {
    // The byte size is kept beside the bit length because FindUnmatchedEntries compares sizes.
    return {object.index, object.subIndex, object.parameterName, int32_t(MappedBits(object)), object.size};
}

} // namespace

int64_t MappedLengthWith(const std::vector<PdoMapEntry>& entries, int32_t mappedLength,
                         const EdsMappableObject& object) {
    std::vector<PdoMapEntry> added = entries;
    added.push_back(MapEntryOfObject(object));
    // With eight BOOLEANs and length 1, a ninth gives 1 + 2 - 1 = 2; a tenth then adds nothing.
    return int64_t(mappedLength) + MappedBytes(added) - MappedBytes(entries);
}

bool AddMapEntry(std::vector<PdoMapEntry>& entries, int32_t& mappedLength, const EdsMappableObject& object) {
    const int64_t length = MappedLengthWith(entries, mappedLength, object);
    // Tested before either output changes: length 6 plus a 32-bit object on whole bytes gives 10
    // and is refused.
    if (length > kMaxPdoBytes) return false;
    mappedLength = int32_t(length);
    entries.push_back(MapEntryOfObject(object));
    return true;
}

void DeleteMapEntry(std::vector<PdoMapEntry>& entries, int32_t& mappedLength, size_t position) {
    if (position >= entries.size()) return;
    // Taken before the erase, as the difference needs both states: nine BOOLEANs fill 2 bytes and
    // eight fill 1, so the length drops by 1.
    const int64_t before = MappedBytes(entries);
    entries.erase(entries.begin() + std::ptrdiff_t(position));
    mappedLength = int32_t(int64_t(mappedLength) - (before - MappedBytes(entries)));
}

std::vector<int32_t> FindUnmatchedEntries(const std::vector<PdoMapEntry>& entries,
                                          const std::vector<EdsMappableObject>& mappable) {
    std::vector<int32_t> positions;
    // The search ends at the hundredth unmatched entry, so a full result may not be the complete
    // set.
    for (size_t i = 0; i < entries.size() && positions.size() < kMaxNotedEntries; ++i) {
        const PdoMapEntry& e = entries[i];
        // A dummy entry names a data type, no object.
        const bool matched =
            IsDummyEntry(e) || std::any_of(mappable.begin(), mappable.end(), [&](const EdsMappableObject& o) {
                return o.index == e.objectIndex && o.subIndex == e.subIndex && o.size == e.size &&
                       o.parameterName == e.name;
            });
        if (!matched) positions.push_back(int32_t(i));
    }
    return positions;
}

} // namespace qv
