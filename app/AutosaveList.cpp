#include "app/AutosaveList.h"

#include "platform/BinaryIO.h"

#include <algorithm>
#include <cstring>

namespace qv {

size_t AutosaveEntryCount(int32_t storedCount, uint64_t fileSize) {
    if (fileSize < kAutosaveCountBytes || storedCount <= 0) return 0;
    const uint64_t present = (fileSize - kAutosaveCountBytes) / kAutosaveEntryBytes;
    return size_t(std::min(uint64_t(storedCount), present));
}

int32_t StoredAutosaveCount(std::string_view bytes) {
    return bytes.size() < kAutosaveCountBytes ? 0 : Int32At(bytes.data());
}

std::vector<AutosaveEntry> ParseAutosaveList(std::string_view bytes) {
    const size_t count = AutosaveEntryCount(StoredAutosaveCount(bytes), bytes.size());
    std::vector<AutosaveEntry> entries(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kAutosaveCountBytes + i * kAutosaveEntryBytes;
        entries[i].pid = Int32At(bytes.data() + at);
        const std::string_view field = bytes.substr(at + 4, kAutosaveNameBytes);
        const size_t end = field.find('\0');
        if (end != std::string_view::npos) entries[i].path.assign(field.substr(0, end));
    }
    return entries;
}

std::string FormatAutosaveList(const std::vector<AutosaveEntry>& entries) {
    std::string out;
    out.reserve(kAutosaveCountBytes + entries.size() * kAutosaveEntryBytes);
    AppendInt32(out, int32_t(entries.size()));
    for (const AutosaveEntry& entry : entries) {
        AppendInt32(out, entry.pid);
        std::string field(kAutosaveNameBytes, '\0');
        if (entry.path.size() < kAutosaveNameBytes && entry.path.find('\0') == std::string::npos)
            std::memcpy(field.data(), entry.path.data(), entry.path.size());
        out += field;
    }
    return out;
}

} // namespace qv
