/*
 * Converts between PDO transmission types and the positions of a gapless combo list, and words
 * both. The entry functions close and reopen the gap of reserved types, and
 * TransmissionTypeEntryText goes back to the type before it chooses a wording.
 */
#include "canopen/TransmissionTypes.h"

#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"

namespace qv {

namespace {

constexpr int32_t kLastSynchronousType = 240;
constexpr int32_t kReservedTypes = 13;
constexpr int32_t kAcyclicDescription = 62999;
constexpr int32_t kEventDrivenMakerDescription = 63000;
constexpr int32_t kEventDrivenProfileDescription = 63001;
constexpr int32_t kCyclicDescriptionFormat = 63002;
// "%s - Synchronous(Acyclic)", "%s - Synchronous(Cyclic)", "%s - Asynchronous".
constexpr int32_t kAcyclicEntryFormat = 69000;
constexpr int32_t kCyclicEntryFormat = 69001;
constexpr int32_t kAsynchronousEntryFormat = 69002;

} // namespace

// Type 254 gives entry 241 and 255 gives 242. A reserved type does not survive the round trip: 241
// gives entry 228, which reads back as type 228.
int32_t TransmissionTypeEntry(int32_t type) {
    return type <= kLastSynchronousType ? type : type - kReservedTypes;
}

int32_t TransmissionTypeOfEntry(int32_t entry) {
    return entry <= kLastSynchronousType ? entry : entry + kReservedTypes;
}

std::string TransmissionTypeEntryText(int32_t entry) {
    const int32_t type = TransmissionTypeOfEntry(entry);
    const int32_t format = type == 0                      ? kAcyclicEntryFormat
                           : type <= kLastSynchronousType ? kCyclicEntryFormat
                                                          : kAsynchronousEntryFormat;
    return FormatMessageText(format, std::to_string(type));
}

// Takes a type, not an entry: entry 241 passed here by mistake would be described as cyclic
// instead of as type 254.
std::string TransmissionTypeDescription(int32_t type) {
    if (type == 0) return ResourceString(kAcyclicDescription);
    if (type == 254) return ResourceString(kEventDrivenMakerDescription);
    if (type == 255) return ResourceString(kEventDrivenProfileDescription);
    return FormatMessageText(kCyclicDescriptionFormat, std::to_string(type));
}

} // namespace qv
