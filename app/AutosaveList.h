#pragma once
// The list of running instances and their autosave files, save/save.sav in
// the data folder, shared by every instance: an int32 count, then per entry
// the instance's process id (int32) and the full path of its autosave file
// in 1,000 bytes, ended by a zero byte and padded with zeros. Little-endian.
// Writers rewrite the count and the entries from the start without
// shortening the file, so bytes after the last counted entry mean nothing.
//
// The last kAutosaveMarkBytes of a name field may hold, behind a tag, what
// tells the entry's process from a later one with the same id (its user and
// start time) and which running instance offers the entry's file for
// recovery now. A reader that takes the name up to its zero byte never sees
// them; entries without them (written before they existed, or whose path
// leaves no room) are told apart by process id and name alone.
//
// Before the marks, kAutosaveWorkBytes more may hold, behind a tag of their
// own, what the entry's copy holds: whether the project had changes not yet
// in its project file when the copy was last written (or its write tried),
// and the project file's modification time and size as the instance last
// opened or saved it; and, apart from the copy, whether the project had such
// changes when the entry was last written, recorded at the first change so
// that changes made before any copy holds them are known to be lost; whether
// no copy was written into the entry's file since it was named or last
// emptied; and a check of the project file that the instance's record is to
// name, so that a record the folder did not take anew is known to be stale.
// They are kept in the list rather than beside it, so that they are written
// while the autosave folder takes no new file (it is read-only, the disk is
// full).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr size_t kAutosaveNameBytes = 1000;
inline constexpr size_t kAutosaveEntryBytes = 4 + kAutosaveNameBytes;
inline constexpr size_t kAutosaveCountBytes = 4;
inline constexpr size_t kAutosaveMarkBytes = 32;
// The longest path that leaves room for the marks after its zero byte.
inline constexpr size_t kAutosaveMarkedPathBytes = kAutosaveNameBytes - kAutosaveMarkBytes - 1;
inline constexpr size_t kAutosaveWorkBytes = 32;
// The longest path that leaves room for what the copy holds too.
inline constexpr size_t kAutosaveWorkPathBytes = kAutosaveMarkedPathBytes - kAutosaveWorkBytes;

// What tells a process from a later one the system gives the same id: its
// user and its start time (clock ticks after boot, as ProcessInfo holds
// them). A start time of 0 is not known.
struct ProcessMark {
    uint32_t uid = 0;
    uint64_t startTime = 0;
    bool Known() const { return startTime != 0; }
    bool operator==(const ProcessMark&) const = default;
};

// A project file as an instance last opened or saved it: its modification
// time and size. Not known (size -1) for a project without a file.
struct ProjectFileStamp {
    int64_t seconds = 0;
    int32_t nanoseconds = 0;
    int64_t size = -1;
    bool Known() const { return size >= 0; }
    bool operator==(const ProjectFileStamp&) const = default;
};

struct AutosaveEntry {
    int32_t pid = 0;
    std::string path;
    // The process that made the entry, when the entry records it.
    ProcessMark mark;
    // The running instance whose recovery question offers the entry's file
    // now (0: none), and its mark: the file is that instance's to open or
    // discard while it runs.
    int32_t offeredBy = 0;
    ProcessMark offeredByMark;
    // The entry records what its copy holds (entries of older programs, and
    // those whose path leaves no room, do not): whether the project had
    // changes its project file lacks when the copy was last written or its
    // write tried, and the project file as the instance last opened or saved
    // it.
    bool workKnown = false;
    bool unsavedWork = false;
    // The project had changes not saved when the entry was last written,
    // whether or not the copy holds them.
    bool unsavedChanges = false;
    ProjectFileStamp projectStamp;
    // A copy was written into the entry's file (or the file taken over as
    // one) since the entry named it, and no save or close removed it since:
    // a copy gone then was removed by someone else, not never written.
    // Entries that do not record it count as written.
    bool copyWritten = true;
    // The check (ProjectRecordCheck) of what the instance's record of its
    // open project is to hold, when the entry records it: a record that does
    // not match is an older one the instance could not write over.
    std::optional<uint32_t> recordCheck;
    // Set while an instance decides which entries belong to running
    // instances; never stored.
    bool alive = false;
};

// The check an entry keeps of the text of its instance's project record
// (empty for no project).
uint32_t ProjectRecordCheck(std::string_view recorded);

// The number of entries a list of fileSize bytes with this stored count
// holds: the count, but never more than the whole entries that follow it,
// and 0 for a negative count or a file too short to hold one.
size_t AutosaveEntryCount(int32_t storedCount, uint64_t fileSize);
// The stored count at the start of the bytes (0 when they are too short).
int32_t StoredAutosaveCount(std::string_view bytes);

// The entries of a list file's bytes (AutosaveEntryCount of them). A name
// field without its zero byte is damaged and reads as an empty name, so that
// no file is ever named by a part of it.
std::vector<AutosaveEntry> ParseAutosaveList(std::string_view bytes);

// The count and the entries as stored. A path that does not fit with its
// zero byte is stored as an empty name rather than cut: a cut path could
// name another file. The marks are stored when there are any and the path
// is at most kAutosaveMarkedPathBytes long; what the copy holds when it is
// known and the path is at most kAutosaveWorkPathBytes long.
std::string FormatAutosaveList(const std::vector<AutosaveEntry>& entries);

} // namespace qv
