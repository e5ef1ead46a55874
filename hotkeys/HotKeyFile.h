#pragma once
// The hot-key file "hotkeyfile.hkey" in the program's folder: the ladder
// editor's table in force. Little-endian int32 values: the entry count, then
// per entry its Ctrl flag, Shift flag and key (in that order, not the
// record's). No header, version or checksum.
#include "hotkeys/HotKeyTable.h"

#include <optional>
#include <string>

namespace qv {

inline constexpr const char* kHotKeyFileName = "hotkeyfile.hkey";

// The bytes of the file for a table.
std::string HotKeyFileBytes(const HotKeyTable& table);
// The table the bytes hold; nothing when the count is 0 or less or the
// bytes end before the entries it announces (the bytes are never taken in
// part). Bytes after the last entry are ignored.
std::optional<HotKeyTable> ParseHotKeyFile(const std::string& bytes);

// Reads the file; nothing when it is missing, unreadable or refused as above.
std::optional<HotKeyTable> ReadHotKeyFile(const std::string& path);
// Writes the file through a temporary file, so a failed write leaves the
// previous file in place; false when it could not be written.
bool WriteHotKeyFile(const std::string& path, const HotKeyTable& table);

// The table in force for a ladder view: the file's table when the file
// gives one with an entry for every tool and every entry is one the hot-key
// dialog could have made (flags 0 or 1, a named key or none), else a copy of
// the defaults.
HotKeyTable LoadHotKeys(const std::string& path, const HotKeyTable& defaults);

} // namespace qv
