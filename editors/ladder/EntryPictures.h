#pragma once
// The element pictures of the instruction entry dialog and the mnemonic each
// one implies: 0 any instruction, 1-4 the contacts, 5-6 the coils.
#include <cstdint>
#include <string>

namespace qv {

inline constexpr int32_t kEntryPictureCount = 7;

// "" for the instruction picture and for an index outside 0-6.
inline std::string EntryPicturePrefix(int32_t pictureIndex) {
    static const char* const kPrefixes[kEntryPictureCount] = {"", "LD", "LDI", "LDP", "LDF", "OUT", "OUTI"};
    if (pictureIndex < 0 || pictureIndex >= kEntryPictureCount) return "";
    return kPrefixes[pictureIndex];
}

} // namespace qv
