#pragma once
// The transmission types a PDO properties dialog offers: 0 to 240 and 254,
// 255 (241 to 253 are reserved), as 243 combo entries in ascending order,
// each with its text and its description.
#include <cstdint>
#include <string>

namespace qv {

inline constexpr int32_t kTransmissionTypeEntries = 243;

// The entry of a type: the type itself up to 240, 13 lower above. A
// reserved type (241 to 253) so lands 13 entries lower.
int32_t TransmissionTypeEntry(int32_t type);
// The type of an entry.
int32_t TransmissionTypeOfEntry(int32_t entry);
// The entry's text: "<type> - " and the kind (synchronous acyclic,
// synchronous cyclic or asynchronous).
std::string TransmissionTypeEntryText(int32_t entry);
// What the type means, for the dialog's comment.
std::string TransmissionTypeDescription(int32_t type);

} // namespace qv
