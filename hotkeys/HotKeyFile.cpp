#include "hotkeys/HotKeyFile.h"

#include "platform/BinaryIO.h"
#include "platform/File.h"

namespace qv {

namespace {
constexpr uint32_t kEntryBytes = 12;
// A key the hot-key dialog can give: flags 0 or 1 and a named key or none.
bool IsSaneEntry(const HotKeyEntry& entry) {
    const bool flags = (entry.ctrl == 0 || entry.ctrl == 1) && (entry.shift == 0 || entry.shift == 1);
    return flags && (entry.key == HotKeyCode::None || !HotKeyName(entry.key).empty());
}

} // namespace

std::string HotKeyFileBytes(const HotKeyTable& table) {
    CMemFile file;
    BinaryWriter writer(file);
    writer.WriteInt32(int32_t(table.size()));
    for (const HotKeyEntry& entry : table) {
        writer.WriteInt32(entry.ctrl);
        writer.WriteInt32(entry.shift);
        writer.WriteInt32(entry.key);
    }
    return file.Data();
}

std::optional<HotKeyTable> ParseHotKeyFile(const std::string& bytes) {
    CMemFile file(bytes);
    BinaryReader reader(file);
    int32_t count = 0;
    if (!reader.ReadInt32(count) || count <= 0) return std::nullopt;
    // Checked before anything is allocated: an absurd count is refused here.
    if ((bytes.size() - 4) / kEntryBytes < uint64_t(count)) return std::nullopt;
    HotKeyTable table(static_cast<size_t>(count));
    for (HotKeyEntry& entry : table) {
        reader.ReadInt32(entry.ctrl);
        reader.ReadInt32(entry.shift);
        reader.ReadInt32(entry.key);
    }
    if (!reader.Ok()) return std::nullopt;
    return table;
}

std::optional<HotKeyTable> ReadHotKeyFile(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return std::nullopt;
    return ParseHotKeyFile(bytes);
}

bool WriteHotKeyFile(const std::string& path, const HotKeyTable& table) {
    return WriteFileAtomically(path, HotKeyFileBytes(table));
}

HotKeyTable LoadHotKeys(const std::string& path, const HotKeyTable& defaults) {
    std::optional<HotKeyTable> table = ReadHotKeyFile(path);
    // The key handler reads an entry for every tool; a shorter table would
    // leave tools without one, and a damaged entry could bind a tool to a key
    // the editor keeps for itself (Enter, Delete, the arrows).
    if (!table || table->size() < size_t(kHotKeyToolCount)) return defaults;
    for (const HotKeyEntry& entry : *table)
        if (!IsSaneEntry(entry)) return defaults;
    return *table;
}

} // namespace qv
