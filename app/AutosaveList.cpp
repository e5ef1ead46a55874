/*
 * Converts the list of instances between its stored bytes and AutosaveEntry values, without
 * touching a file. Parsing first bounds the entry count by the bytes present, then reads each
 * fixed-size name field from its front (the path) and near its end (the tagged work and mark
 * blocks). Formatting writes to the same offsets, so a change to one side needs the same change in
 * the other.
 */
#include "app/AutosaveList.h"

#include "platform/BinaryIO.h"

#include <algorithm>
#include <cstring>

namespace qv {
namespace {

// The tag before the marks at the end of a name field.
constexpr char kMarkTag[4] = {'Q', 'V', 'm', '1'};
constexpr size_t kMarkAt = kAutosaveNameBytes - kAutosaveMarkBytes;
// The tag before what the copy holds, in the bytes before the marks.
constexpr char kWorkTag[4] = {'Q', 'V', 'w', '1'};
// With a 1,000-byte field the marks start at 968 and this block at 936. Its 32 bytes are full: tag
// 4, flags 4, seconds 8, nanoseconds 4, size 8, record check 4.
constexpr size_t kWorkAt = kMarkAt - kAutosaveWorkBytes;
constexpr int32_t kUnsavedWorkFlag = 1;
constexpr int32_t kUnsavedChangesFlag = 2;
// Set when no copy was written: entries without it count as written.
constexpr int32_t kNoCopyWrittenFlag = 4;
// The record check that follows the project file's stamp is there.
constexpr int32_t kRecordCheckFlag = 8;

void PutUint64At(char* bytes, uint64_t value) {
    PutInt32At(bytes, int32_t(uint32_t(value)));
    PutInt32At(bytes + 4, int32_t(uint32_t(value >> 32)));
}

uint64_t Uint64At(const char* bytes) {
    // Each half passes through uint32_t first, or a low half with its top bit set would
    // sign-extend and fill the high half with ones.
    return uint64_t(uint32_t(Int32At(bytes))) | uint64_t(uint32_t(Int32At(bytes + 4))) << 32;
}

bool HasMarks(const AutosaveEntry& entry) {
    // An offer has to be stored even when the start time of the process that made the entry is not
    // known.
    return entry.mark.Known() || entry.offeredBy != 0;
}

} // namespace

uint32_t ProjectRecordCheck(std::string_view recorded) {
    // 32-bit FNV-1a.
    uint32_t check = 2166136261u;
    // The cast keeps bytes above 127 from sign-extending into the upper bits where char is signed.
    for (const char c : recorded)
        check = (check ^ uint8_t(c)) * 16777619u;
    return check;
}

size_t AutosaveEntryCount(int32_t storedCount, uint64_t fileSize) {
    if (fileSize < kAutosaveCountBytes || storedCount <= 0) return 0;
    // For 2,500 bytes and a stored count of 5, (2500 - 4) / 1004 gives 2 whole entries, so 2 is
    // returned and the partial third is ignored.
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
        // The entry keeps its process id and its place in the list, but its marks and work stay at
        // their defaults.
        if (end == std::string_view::npos) continue;
        entries[i].path.assign(field.substr(0, end));
        // A path reaching this far has its own characters here, so the tag counts only when the
        // path ended before it.
        if (end < kWorkAt && field.substr(kWorkAt, sizeof kWorkTag) == std::string_view(kWorkTag, 4)) {
            const char* work = field.data() + kWorkAt + sizeof kWorkTag;
            const int32_t flags = Int32At(work);
            entries[i].workKnown = true;
            entries[i].unsavedWork = (flags & kUnsavedWorkFlag) != 0;
            entries[i].unsavedChanges = (flags & kUnsavedChangesFlag) != 0;
            entries[i].copyWritten = (flags & kNoCopyWrittenFlag) == 0;
            entries[i].projectStamp = {int64_t(Uint64At(work + 4)), Int32At(work + 12),
                                       int64_t(Uint64At(work + 16))};
            // Without the flag the check stays unset, which is not the same as a check of 0.
            if (flags & kRecordCheckFlag) entries[i].recordCheck = uint32_t(Int32At(work + 24));
        }
        if (end >= kMarkAt || field.substr(kMarkAt, sizeof kMarkTag) != std::string_view(kMarkTag, 4))
            continue;
        const char* marks = field.data() + kMarkAt + sizeof kMarkTag;
        entries[i].mark = {uint32_t(Int32At(marks)), Uint64At(marks + 4)};
        entries[i].offeredBy = Int32At(marks + 12);
        entries[i].offeredByMark = {uint32_t(Int32At(marks + 16)), Uint64At(marks + 20)};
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
        const bool stored =
            entry.path.size() < kAutosaveNameBytes && entry.path.find('\0') == std::string::npos;
        if (stored) std::memcpy(field.data(), entry.path.data(), entry.path.size());
        if (stored && entry.path.size() <= kAutosaveMarkedPathBytes && HasMarks(entry)) {
            char* marks = field.data() + kMarkAt;
            std::memcpy(marks, kMarkTag, sizeof kMarkTag);
            marks += sizeof kMarkTag;
            PutInt32At(marks, int32_t(entry.mark.uid));
            PutUint64At(marks + 4, entry.mark.startTime);
            PutInt32At(marks + 12, entry.offeredBy);
            PutInt32At(marks + 16, int32_t(entry.offeredByMark.uid));
            PutUint64At(marks + 20, entry.offeredByMark.startTime);
        }
        // The limits are 935 bytes here and 967 for the marks, so a path of 950 bytes gets marks
        // but no work block.
        if (stored && entry.path.size() <= kAutosaveWorkPathBytes && entry.workKnown) {
            char* work = field.data() + kWorkAt;
            std::memcpy(work, kWorkTag, sizeof kWorkTag);
            work += sizeof kWorkTag;
            // Unsaved work and changes, no copy written and a record check present give 1 + 2 + 4
            // + 8 = 15.
            PutInt32At(work, (entry.unsavedWork ? kUnsavedWorkFlag : 0) |
                                 (entry.unsavedChanges ? kUnsavedChangesFlag : 0) |
                                 (entry.copyWritten ? 0 : kNoCopyWrittenFlag) |
                                 (entry.recordCheck ? kRecordCheckFlag : 0));
            PutUint64At(work + 4, uint64_t(entry.projectStamp.seconds));
            PutInt32At(work + 12, entry.projectStamp.nanoseconds);
            PutUint64At(work + 16, uint64_t(entry.projectStamp.size));
            if (entry.recordCheck) PutInt32At(work + 24, int32_t(*entry.recordCheck));
        }
        out += field;
    }
    return out;
}

} // namespace qv
