#pragma once
// Cam table files (*.ecm): the eight tables with their parameters, all
// values signed 32-bit, least significant byte first: the version (1), then
// per table its number, mode index, cycle length, the values of 1093, 1142,
// 1022 and 1144, 128 master and 128 slave values; 8,420 bytes in all.
// A file is taken whole or not at all: one of another size, or whose table
// numbers are not 0 to 7 in order, is refused with a message and nothing of
// it is used.
#include "document/CamTableSet.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int64_t kCamFileBytes = 8420;
inline constexpr int32_t kCamFileVersion = 1;
inline constexpr int32_t kMsgCamFileCannotOpen = 61482; // "无法打开文件!"
inline constexpr int32_t kMsgCamFileDamaged = 68500;    // not a cam table file
inline constexpr const char* kCamFilePattern = "*.ecm";
inline constexpr const char* kCamFileExtension = "ecm";

// The tables as a file holds them: the set and the two values that live
// only in the dialog and in files.
struct CamFileTables {
    CamTableSet set;
    std::array<int32_t, kCamTableCount> value1142{};
    std::array<int32_t, kCamTableCount> value1144{};
    bool operator==(const CamFileTables&) const = default;
};

std::string CamFileBytes(const CamFileTables& tables);
// False with the reason (which names no file) when the file could not be
// written; an old file stays as it was.
bool WriteCamFile(const std::string& path, const CamFileTables& tables, std::string* reason = nullptr);

struct CamFileRead {
    int32_t message = 0; // 0: tables holds the file
    CamFileTables tables;
};
CamFileRead ParseCamFile(std::string_view bytes);
// 61482 for a file that cannot be read, 68500 for one that is no cam file.
CamFileRead ReadCamFile(const std::string& path);

} // namespace qv
