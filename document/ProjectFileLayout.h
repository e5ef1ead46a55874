#pragma once
// The fixed sizes of the project file's records and text fields, shared by
// its reader and writer so that both agree on every field.
#include "platform/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace qv::project_file {

// Where the header notes the code page of the file's texts: "CP", then the
// code page's number (936 or 950) in two bytes, little-endian. The format
// leaves these bytes zero and unread.
inline constexpr size_t kTextCodePageMarkAt = 14;
// Where the header says that bytes follow the file's last section: 'T'.
inline constexpr size_t kTrailerMarkAt = 18;
// Where the header says that the file holds its texts as tokens, with their
// table in its trailer: 'K'.
inline constexpr size_t kTextTokensMarkAt = 19;

inline std::optional<CodePage> TextCodePageMark(const unsigned char* header) {
    const unsigned char* mark = header + kTextCodePageMarkAt;
    if (mark[0] != 'C' || mark[1] != 'P') return std::nullopt;
    const int number = mark[2] | mark[3] << 8;
    if (number == int(CodePage::Gbk936)) return CodePage::Gbk936;
    if (number == int(CodePage::Big5_950)) return CodePage::Big5_950;
    return std::nullopt;
}

inline constexpr uint32_t kEntryRecordSize = 264;
inline constexpr size_t kEntryNameBytes = 256;
inline constexpr size_t kLatchTextBytes = 10;
inline constexpr size_t kDocumentTextBytes = 100;
inline constexpr size_t kTitleBytes = 100;
inline constexpr size_t kDescriptionBytes = 1000;
inline constexpr size_t kTableNameBytes = 100;
inline constexpr size_t kMonitorDeviceBytes = 100;

} // namespace qv::project_file
