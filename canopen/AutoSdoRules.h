#pragma once
// The rules of the automatic SDO dialogs: the list holds at most 20 writes;
// an entry's index and sub-index are hexadecimal texts and its data the
// bytes as hexadecimal text, most significant first, while the user types
// and reads them least significant first, one blank between bytes.
#include "document/EdsRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr size_t kMaxAutoSdos = 20;
inline constexpr size_t kSdoIndexDigits = 4;
inline constexpr size_t kSdoSubIndexDigits = 2;
inline constexpr size_t kSdoDataChars = 50;
inline constexpr int32_t kMinSdoLength = 1;
inline constexpr int32_t kMaxSdoLength = 8;

// A new entry as the editor starts it.
AutoSdoEntry DefaultAutoSdo();

// The stored data as it is shown: two-character pieces cut from the right
// end, rightmost first, joined by blanks ("3C2B1A" shows as "1A 2B 3C",
// "ABC" as "BC A").
std::string ShownSdoData(const std::string& stored);

// Why an entry is refused, in the order the editor checks; each names the
// message and the edit that gets the focus (0: the focus stays).
enum class SdoEntryFault { None, EmptyIndex, EmptySubIndex, EmptyData, BadData };
int32_t SdoEntryFaultMessage(SdoEntryFault fault);

// Checks the entry as typed (data in its shown form) and, when it is good,
// stores the data most significant byte first: "1 2B 3" with length 3 is
// stored as "032B01".
SdoEntryFault CheckSdoEntry(const std::string& index, const std::string& subIndex, int32_t length,
                            const std::string& shownData, std::string& storedData);

} // namespace qv
