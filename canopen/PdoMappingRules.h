#pragma once
// The rules of the PDO mapping editor: a PDO carries at most 8 bytes, its
// mapped length follows its entries' bits in whole bytes, it offers only the
// objects its direction can carry, and on OK every entry must be one of
// them or a dummy entry.
#include "document/EdsRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The mappable objects a PDO of the direction ("Rx" or "Tx") can carry, as
// AccessFitsDirection decides, in the node's order.
std::vector<EdsMappableObject> MappableForDirection(const std::vector<EdsMappableObject>& mappable,
                                                    const std::string& direction);

// The PDO's mapped length once the object is appended: the bytes its
// entries fill then, counted as AddMapEntry counts them.
int64_t MappedLengthWith(const std::vector<PdoMapEntry>& entries, int32_t mappedLength,
                         const EdsMappableObject& object);

// Appends the object as a new entry of the bits it is mapped with (a
// BOOLEAN one bit, as its EDS file says) and adds the bytes it fills to the
// mapped length; false, with nothing changed, when the PDO would then carry
// more than 8 bytes.
bool AddMapEntry(std::vector<PdoMapEntry>& entries, int32_t& mappedLength, const EdsMappableObject& object);

// Removes the entry and subtracts the bytes it alone filled from the mapped
// length.
void DeleteMapEntry(std::vector<PdoMapEntry>& entries, int32_t& mappedLength, size_t position);

// The positions of the entries, dummy entries excepted, that match no
// mappable object by index, sub-index, length and exact name (at most 100
// are noted).
std::vector<int32_t> FindUnmatchedEntries(const std::vector<PdoMapEntry>& entries,
                                          const std::vector<EdsMappableObject>& mappable);

} // namespace qv
