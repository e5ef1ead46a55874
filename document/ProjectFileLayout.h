#pragma once
// The fixed sizes of the project file's records and text fields, shared by
// its reader and writer so that both agree on every field.
#include <cstddef>
#include <cstdint>

namespace qv::project_file {

inline constexpr uint32_t kEntryRecordSize = 264;
inline constexpr size_t kEntryNameBytes = 256;
inline constexpr size_t kLatchTextBytes = 10;
inline constexpr size_t kDocumentTextBytes = 100;
inline constexpr size_t kTitleBytes = 100;
inline constexpr size_t kDescriptionBytes = 1000;
inline constexpr size_t kTableNameBytes = 100;
inline constexpr size_t kMonitorDeviceBytes = 100;
// The cam tables follow the last section under this mark ("ECAM" read as
// little-endian bytes). Readers that stop at the last section ignore them,
// so the file stays readable where they are unknown.
inline constexpr int32_t kCamSectionMark = 0x4D414345;
inline constexpr int64_t kCamSectionBytes = 4 + int64_t(8) * (4 * 4 + 2 * 128 * 4);

} // namespace qv::project_file
