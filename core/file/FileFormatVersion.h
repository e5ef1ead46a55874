#pragma once
// The format version of project files. Writers always write the current
// version. A reader follows the version of the file it reads, which the file
// object carries (CScrambledFile::FormatVersion): the project reader sets it
// from the file's header, and every other file (undo snapshots, clipboard
// files) is read at the current version.
#include <cstdint>

namespace qv {

inline constexpr int32_t kCurrentFileFormatVersion = 85;

} // namespace qv
