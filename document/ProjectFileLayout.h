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

} // namespace qv::project_file
