#include "app/AutosaveManager.h"

#include "app/AutosaveCopy.h"
#include "app/InstanceProcessName.h"
#include "core/services/ResourceStrings.h"
#include "document/FileFailureMessages.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "platform/File.h"
#include "platform/FileErrorText.h"
#include "platform/FileIdentity.h"
#include "platform/Paths.h"
#include "platform/ShellDeletePath.h"
#include "platform/ShownPath.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace qv {
namespace {

std::tm SystemLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// A regular file that can be opened for reading.
bool IsReadableFile(const std::string& path) {
    if (path.empty()) return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

// When the file was last written and its size; not known when it is not
// there.
ProjectFileStamp StampOf(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
    return {int64_t(st.st_mtim.tv_sec), int32_t(st.st_mtim.tv_nsec), int64_t(st.st_size)};
}

bool WrittenLater(const ProjectFileStamp& a, const ProjectFileStamp& b) {
    return a.seconds != b.seconds ? a.seconds > b.seconds : a.nanoseconds > b.nanoseconds;
}

// The project file now differs from the one the copy's program last read
// or saved; when that was not recorded, it was written after the copy.
bool ChangedSince(const ProjectFileStamp& recorded, const ProjectFileStamp& copy,
                  const ProjectFileStamp& now) {
    return recorded.Known() ? !(now == recorded) : WrittenLater(now, copy);
}

// How a message names the project an entry's copy belongs to: its file as
// the entry's instance recorded it, else whether it had one.
std::string ProjectText(const AutosaveEntry& entry, const std::string& project) {
    if (!project.empty()) return QuotedPath(project);
    return ResourceString(entry.workKnown && entry.projectStamp.Known() ? kUnrecordedProjectText
                                                                        : kUnsavedProjectText);
}

// A file's time as the messages show it, in local time.
std::string TimeText(const ProjectFileStamp& stamp) {
    const std::time_t seconds = std::time_t(stamp.seconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace

AutosaveManager::AutosaveManager(AutosaveHost& host, AutosaveEnvironment environment)
    : m_host(host), m_env(std::move(environment)) {
    if (m_env.dataFolder.empty()) m_env.dataFolder = DataFolder();
    if (m_env.ownPid == 0) m_env.ownPid = int32_t(::getpid());
    if (!m_env.processes) {
        m_ownProcesses = std::make_unique<ProcProcessList>();
        m_env.processes = m_ownProcesses.get();
    }
    if (!m_env.isInstanceName) m_env.isInstanceName = IsInstanceProcessName;
    if (!m_env.sleep)
        m_env.sleep = [](int32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    if (!m_env.localTime) m_env.localTime = SystemLocalTime;
    if (!m_env.deletePath) m_env.deletePath = ShellDeletePath;
}

AutosaveManager::~AutosaveManager() = default;

std::string AutosaveManager::SaveFolder() const {
    return JoinPath(m_env.dataFolder, kAutosaveFolderName);
}

std::string AutosaveManager::ListPath() const {
    return JoinPath(SaveFolder(), kAutosaveListName);
}

std::string AutosaveManager::TimeStampedName() const {
    const std::tm t = m_env.localTime();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%.2d%.2d%.2d%.2d%.2d", t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                  t.tm_sec);
    return JoinPath(SaveFolder(), std::string("~") + stamp + ".zrc");
}

std::string AutosaveManager::ProjectRecordPath(int32_t pid, const ProcessMark& mark) const {
    std::string name = std::to_string(pid);
    if (mark.Known()) name += "-" + std::to_string(mark.uid) + "-" + std::to_string(mark.startTime);
    return JoinPath(SaveFolder(), name + ".project");
}

namespace {

// Where a name's extension begins (its end when it has none).
size_t ExtensionAt(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path.size() : dot;
}

// The name with "(n)" before its extension: ~line.zrc -> ~line(2).zrc.
std::string NumberedName(const std::string& path, int32_t number) {
    const size_t at = ExtensionAt(path);
    return path.substr(0, at) + "(" + std::to_string(number) + ")" + path.substr(at);
}

// Room a short name leaves for a number: "(" and ")" around ten digits.
constexpr size_t kNumberRoom = 12;

// The name cut short before its extension (at a whole character) so that
// it and any number it may get fit in a folder's name length.
std::string ShortenedName(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    const size_t limit = NAME_MAX - kNumberRoom;
    if (path.size() - nameAt <= limit) return path;
    // An "extension" that leaves no room for a name is cut as the name is.
    size_t extension = ExtensionAt(path);
    if (path.size() - extension + 2 > limit) extension = path.size();
    const size_t extensionBytes = path.size() - extension;
    size_t end = nameAt + (limit - extensionBytes);
    while (end > nameAt + 1 && (uint8_t(path[end]) & 0xC0) == 0x80)
        --end;
    return path.substr(0, end) + path.substr(extension);
}

} // namespace

bool AutosaveManager::NamedByOther(const std::vector<AutosaveEntry>& entries, int32_t own,
                                   const std::string& path) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (int32_t(i) != own && !entries[i].path.empty() &&
            (entries[i].path == path || SameFile(entries[i].path, path)))
            return true;
    return false;
}

int AutosaveManager::LookUpName(const std::vector<AutosaveEntry>& entries, int32_t own,
                                const std::string& name) const {
    if (NamedByOther(entries, own, name)) return -1;
    if (own >= 0 && (entries[size_t(own)].path == name || SameFile(entries[size_t(own)].path, name)))
        return 0;
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0) return -1;
    return errno == ENOENT ? 0 : errno;
}

std::string AutosaveManager::ChooseName(const std::vector<AutosaveEntry>& entries, int32_t own) {
    const std::string path = m_host.ProjectPath();
    std::string base;
    if (!path.empty()) {
        // The project has a file of its own now.
        m_copyOfProject.clear();
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos) return {};
        // A name keeps its number while the project keeps its path.
        if (path == m_claimedPath && !NamedByOther(entries, own, m_claimedName)) return m_claimedName;
        base = JoinPath(SaveFolder(), "~" + path.substr(slash + 1));
    } else {
        m_claimedPath.clear();
        // A copy taken over keeps its name.
        if (!m_strAutosaveName.empty() && !NamedByOther(entries, own, m_strAutosaveName))
            return m_strAutosaveName;
        base = TimeStampedName();
    }
    m_nameFailurePath.clear();
    m_nameFailureReason.clear();
    std::string name = base;
    bool shortened = false;
    for (int32_t number = 2;;) {
        const int found = LookUpName(entries, own, name);
        if (found == 0) break;
        if (found < 0) {
            name = NumberedName(base, number++);
            continue;
        }
        // The folder could not say whether the name is free. A name too long
        // for it is tried once more cut short; otherwise the project has no
        // autosave file until a later look-up succeeds.
        if (found == ENAMETOOLONG && !shortened) {
            shortened = true;
            base = ShortenedName(base);
            name = base;
            number = 2;
            continue;
        }
        m_nameFailurePath = name;
        m_nameFailureReason = FileErrorReason(found);
        return {};
    }
    if (path.empty()) {
        m_strAutosaveName = name;
    } else {
        m_claimedPath = path;
        m_claimedName = name;
    }
    return name;
}

std::string AutosaveManager::GetAutosaveFileName() {
    const std::string path = m_host.ProjectPath();
    if (path.empty() && !m_strAutosaveName.empty()) return m_strAutosaveName;
    if (!path.empty() && path == m_claimedPath) return m_claimedName;
    if (!path.empty() && path.find('/') == std::string::npos) return {};
    // A name not chosen yet is chosen against the list and recorded.
    UpdateAutosaveEntry();
    if (path.empty()) return m_strAutosaveName;
    return path == m_claimedPath ? m_claimedName : std::string();
}

const ProcessMark& AutosaveManager::OwnMark() {
    if (!m_ownMarkTaken) {
        std::vector<ProcessInfo> processes;
        if (m_env.processes->Snapshot(processes)) NoteOwnMark(processes);
    }
    return m_ownMark;
}

void AutosaveManager::NoteOwnMark(const std::vector<ProcessInfo>& processes) {
    if (m_ownMarkTaken) return;
    m_ownMarkTaken = true;
    for (const ProcessInfo& process : processes)
        if (process.pid == m_env.ownPid) m_ownMark = {process.uid, process.startTime};
}

AutosaveEntry AutosaveManager::OwnEntry(const std::string& name) {
    AutosaveEntry entry{m_env.ownPid, name};
    entry.mark = OwnMark();
    NoteWork(entry);
    return entry;
}

void AutosaveManager::NoteWork(AutosaveEntry& entry) {
    entry.workKnown = true;
    entry.unsavedWork = m_host.IsModified();
    entry.unsavedChanges = entry.unsavedWork;
    entry.projectStamp = m_projectStamp;
    entry.copyWritten = !m_writtenCopy.empty() && entry.path == m_writtenCopy;
    entry.recordCheck = ProjectRecordCheck(ProjectToRecord());
    m_workRecorded = true;
    m_recordedWork = entry.unsavedWork;
    m_recordedUnsaved = entry.unsavedChanges;
    m_recordedStamp = entry.projectStamp;
    m_recordedCopy = m_writtenCopy;
}

void AutosaveManager::RecordWork(bool copy) {
    const bool unsaved = m_host.IsModified();
    if (m_workRecorded && (!copy || m_recordedWork == unsaved) && m_recordedUnsaved == unsaved &&
        m_recordedStamp == m_projectStamp && m_recordedCopy == m_writtenCopy)
        return;
    AutosaveListFile file;
    std::vector<AutosaveEntry> entries;
    // A change does not wait for a list another instance holds: the next
    // change tries again.
    const ListOpenResult opened = copy ? file.OpenWithRetry(ListPath(), m_env.sleep) : file.Open(ListPath());
    if (opened != ListOpenResult::Opened || !file.Read(entries)) return;
    const int32_t own = OwnEntryIndex(entries);
    if (own < 0) return;
    AutosaveEntry& entry = entries[size_t(own)];
    const bool copyWork = entry.unsavedWork;
    NoteWork(entry);
    if (!copy) {
        // The copy holds what it held.
        entry.unsavedWork = copyWork;
        m_recordedWork = copyWork;
    }
    if (!file.Rewrite(entries)) m_workRecorded = false;
}

void AutosaveManager::ProjectChanged() {
    if (m_registered) RecordWork(false);
}

void AutosaveManager::RestoreEntry() {
    if (!m_registered) return;
    AutosaveListFile file;
    ListOpenResult opened = file.OpenWithRetry(ListPath(), m_env.sleep);
    if (opened == ListOpenResult::FolderMissing) {
        std::error_code ec;
        std::filesystem::create_directories(SaveFolder(), ec);
        opened = ListOpenResult::FileMissing;
    }
    if (opened == ListOpenResult::FileMissing) {
        // No other instance has made the list again yet: this one does.
        if (AutosaveListFile::Create(ListPath(), {OwnEntry(ChooseName({}, -1))}) == ListCreateResult::Created)
            RecordProject();
        return;
    }
    std::vector<AutosaveEntry> entries;
    if (opened != ListOpenResult::Opened || !file.Read(entries)) return;
    if (OwnEntryIndex(entries) < 0) {
        // Another instance made the list again without this one's entry.
        entries.push_back(OwnEntry(ChooseName(entries, -1)));
        if (file.Rewrite(entries)) RecordProject();
        return;
    }
    struct stat st {};
    if (::stat(ProjectRecordPath(m_env.ownPid, OwnMark()).c_str(), &st) != 0) RecordProject();
}

void AutosaveManager::RemoveCopy(const std::string& path) const {
    // The note an older program kept of the copy's texts beside it goes
    // with it, the same way: it belongs to no other file.
    const std::string note = OldTextsNotePath(path);
    struct stat noteStat {};
    if (::lstat(note.c_str(), &noteStat) == 0 && m_env.deletePath(note, 0) != 0) ::unlink(note.c_str());
    if (m_env.deletePath(path, 0) == 0) return;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || ::unlink(path.c_str()) == 0) return;
    const int error = errno;
    if (error == ENOENT) return;
    ShowFileFailure(FormatMessageArgs(kCopyNotRemovedText, {QuotedPath(path), FileErrorReason(error)}));
}

int32_t AutosaveManager::OwnEntryIndex(const std::vector<AutosaveEntry>& entries) {
    const ProcessMark& own = OwnMark();
    for (size_t i = entries.size(); i-- > 0;)
        if (entries[i].pid == m_env.ownPid &&
            (!own.Known() || !entries[i].mark.Known() || entries[i].mark == own))
            return int32_t(i);
    return -1;
}

void AutosaveManager::RecycleUnlessShared(const std::vector<AutosaveEntry>& entries, size_t index) const {
    const std::string& path = entries[index].path;
    if (path.empty()) return;
    for (size_t i = 0; i < entries.size(); ++i)
        if (i != index && SameFile(entries[i].path, path)) return;
    RemoveCopy(path);
}

std::string AutosaveManager::ProjectToRecord() const {
    // A copy taken over records the project it belongs to, so that a crash
    // before it is saved names that project again.
    const std::string path = m_host.ProjectPath().empty() ? m_copyOfProject : m_host.ProjectPath();
    return path.empty() ? std::string() : CanonicalPath(path);
}

void AutosaveManager::RecordProject() {
    const std::string project = ProjectToRecord();
    const std::string record = ProjectRecordPath(m_env.ownPid, OwnMark());
    if (project.empty()) {
        if (::unlink(record.c_str()) == 0 || errno == ENOENT) return;
    } else {
        std::error_code ec;
        std::filesystem::create_directories(SaveFolder(), ec);
        if (WriteFileAtomically(record, project)) return;
    }
    // The folder takes no new file, nor lets one go (it is read-only, or
    // the disk is full): a record there is written over in place, emptied
    // for no project. One that cannot be is stale; the entry's check says so.
    const int fd = ::open(record.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    // Half a path would name another file: a record not written whole is
    // left empty, naming none.
    if (::write(fd, project.data(), project.size()) != ssize_t(project.size()) && ::ftruncate(fd, 0) != 0) {
        // Neither: the entry's check does not match what the record holds.
    }
    ::close(fd);
}

std::string AutosaveManager::RecordedProject(const AutosaveEntry& entry) const {
    std::string project;
    if (!ReadWholeFile(ProjectRecordPath(entry.pid, entry.mark), project)) return {};
    // A record its instance could not write anew names an earlier project.
    if (entry.recordCheck && *entry.recordCheck != ProjectRecordCheck(project)) return {};
    return project;
}

namespace {

// The process id and mark of a record's file name: "<pid>.project", or
// "<pid>-<uid>-<start time>.project". False for any other name.
bool ParseRecordName(const std::string& name, int32_t& pid, ProcessMark& mark) {
    static constexpr std::string_view kSuffix = ".project";
    if (name.size() <= kSuffix.size() ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return false;
    const char* at = name.data();
    const char* end = name.data() + name.size() - kSuffix.size();
    auto [p, ec] = std::from_chars(at, end, pid);
    if (ec != std::errc() || pid <= 0) return false;
    mark = {};
    if (p == end) return true;
    if (*p != '-') return false;
    auto [q, ec2] = std::from_chars(p + 1, end, mark.uid);
    if (ec2 != std::errc() || q == end || *q != '-') return false;
    auto [r, ec3] = std::from_chars(q + 1, end, mark.startTime);
    return ec3 == std::errc() && r == end && mark.Known();
}

// The records of the autosave folder: file name, process id and mark.
struct ProjectRecordFile {
    std::string path;
    int32_t pid = 0;
    ProcessMark mark;
};

std::vector<ProjectRecordFile> ProjectRecordFiles(const std::string& folder) {
    std::vector<ProjectRecordFile> records;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        ProjectRecordFile record;
        if (ParseRecordName(it->path().filename().string(), record.pid, record.mark)) {
            record.path = it->path().string();
            records.push_back(std::move(record));
        }
    }
    return records;
}

} // namespace

void AutosaveManager::DropStaleRecords(const std::vector<AutosaveEntry>& entries,
                                       const std::vector<ProcessInfo>& processes) {
    for (const ProjectRecordFile& record : ProjectRecordFiles(SaveFolder())) {
        if (record.pid == m_env.ownPid || Runs(record.pid, record.mark, processes)) continue;
        const bool needed = std::any_of(entries.begin(), entries.end(), [&](const AutosaveEntry& e) {
            return e.pid == record.pid && e.mark == record.mark;
        });
        if (!needed) ::unlink(record.path.c_str());
    }
}

bool AutosaveManager::Runs(int32_t pid, const ProcessMark& mark,
                           const std::vector<ProcessInfo>& processes) const {
    for (const ProcessInfo& process : processes)
        if (process.pid == pid)
            return m_env.isInstanceName(process.name) &&
                   (!mark.Known() || (process.uid == mark.uid && process.startTime == mark.startTime));
    return false;
}

void AutosaveManager::MarkAlive(std::vector<AutosaveEntry>& entries, int32_t own,
                                const std::vector<ProcessInfo>& processes) const {
    // This instance is alive whatever its executable is called; any other
    // entry with its process id was left by an earlier process.
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].alive = int32_t(i) == own || (entries[i].pid != m_env.ownPid &&
                                                 Runs(entries[i].pid, entries[i].mark, processes));
}

bool AutosaveManager::OnStartupRecovery() {
    std::vector<ProcessInfo> processes;
    if (!m_env.processes->Snapshot(processes)) return false;
    NoteOwnMark(processes);
    m_registered = true;

    AutosaveListFile file;
    // When another instance makes the list between our open and our
    // create, the list is opened once more.
    for (int attempt = 0; attempt < 2 && !file.IsOpen(); ++attempt) {
        ListOpenResult opened = file.OpenWithRetry(ListPath(), m_env.sleep);
        if (opened == ListOpenResult::FolderMissing) {
            std::error_code ec;
            std::filesystem::create_directories(SaveFolder(), ec);
            opened = ListOpenResult::FileMissing;
        }
        if (opened != ListOpenResult::FileMissing) break;
        // A first start: nothing to check.
        const std::string ownName = ChooseName({}, -1);
        const ListCreateResult created = AutosaveListFile::Create(ListPath(), {OwnEntry(ownName)});
        if (created == ListCreateResult::Created) RecordProject();
        if (created != ListCreateResult::Exists) return true;
    }
    // Locked too long or unreadable: start without recovery.
    std::vector<AutosaveEntry> entries;
    if (!file.IsOpen() || !file.Read(entries)) return true;

    // The own name is chosen while every entry is there, the crashed ones
    // too: their files wait for recovery.
    entries.push_back(OwnEntry(ChooseName(entries, -1)));
    const size_t own = entries.size() - 1;
    MarkAlive(entries, int32_t(own), processes);

    // The entries of instances that ended without a close, but not one whose
    // file another running instance offers now. Changes not saved that the
    // copy lacks are said to be lost. A copy that holds no change goes with
    // its entry while its project file is as the copy's program last read
    // or saved it, and so does an entry whose copy is gone; of the other
    // copies the newest is offered, one per start.
    std::vector<std::string> lost;
    int32_t offered = -1;
    ProjectFileStamp offeredWritten;
    for (size_t i = 0; i < entries.size();) {
        AutosaveEntry& entry = entries[i];
        if (entry.alive || (entry.offeredBy != 0 && entry.offeredBy != m_env.ownPid &&
                            Runs(entry.offeredBy, entry.offeredByMark, processes))) {
            ++i;
            continue;
        }
        const bool work = !entry.workKnown || entry.unsavedWork;
        const bool present = IsReadableFile(entry.path);
        const std::string recorded = RecordedProject(entry);
        // Changes the copy lacks: it is gone, or was written before them.
        if (entry.workKnown && (present ? entry.unsavedChanges && !work : entry.unsavedChanges || work)) {
            const int32_t text = present             ? kCopyLacksChangesText
                                 : entry.copyWritten ? kCopyMissingText
                                                     : kCopyNeverWrittenText;
            lost.push_back(FormatMessageArgs(text, {ProjectText(entry, recorded), QuotedPath(entry.path)}));
        }
        // A copy without changes is the project file as its program read or
        // saved it: one of a project never saved holds a new project, and
        // one whose project file changed since (or is gone, or was never
        // recorded) may hold what that file no longer has.
        const bool unchanged = !entry.workKnown || !entry.projectStamp.Known() ||
                               (!recorded.empty() && StampOf(recorded) == entry.projectStamp);
        if (present && (work || !unchanged)) {
            const ProjectFileStamp written = StampOf(entry.path);
            if (offered < 0 || WrittenLater(written, offeredWritten)) {
                offered = int32_t(i);
                offeredWritten = written;
            }
            ++i;
            continue;
        }
        if (present) RecycleUnlessShared(entries, i);
        ::unlink(ProjectRecordPath(entry.pid, entry.mark).c_str());
        entries.erase(entries.begin() + std::ptrdiff_t(i));
    }
    AutosaveEntry offer;
    std::string project;
    if (offered >= 0) {
        // Marked as this instance's offer, the entry stays while the
        // question is open: no other instance offers the file or takes up
        // its name meanwhile, and should this instance end before the
        // answer, the next start offers it again.
        AutosaveEntry& entry = entries[size_t(offered)];
        entry.offeredBy = m_env.ownPid;
        entry.offeredByMark = OwnMark();
        m_offerOpen = true;
        offer = entry;
        project = RecordedProject(entry);
    }
    DropStaleRecords(entries, processes);
    file.Rewrite(entries);
    RecordProject();
    file.Close();
    if (!lost.empty()) {
        std::string text;
        for (const std::string& line : lost)
            text += (text.empty() ? "" : "\n") + line;
        ShowFileFailure(text);
    }
    if (offered >= 0) AskToRecover(offer, project);
    return true;
}

void AutosaveManager::AskToRecover(const AutosaveEntry& entry, const std::string& project) {
    const std::string projectText = ProjectText(entry, project);
    // When the copy and the project file were written, and whether the
    // project file changed after the copy's program last read or saved it.
    const ProjectFileStamp copy = StampOf(entry.path);
    const ProjectFileStamp now = StampOf(project);
    std::string times;
    if (project.empty()) {
        times = FormatMessageArgs(kCopyTimeText, {TimeText(copy)});
    } else if (!now.Known()) {
        times = FormatMessageArgs(kCopyTimeProjectGoneText, {TimeText(copy)});
    } else {
        times = FormatMessageArgs(kCopyAndProjectTimesText, {TimeText(copy), TimeText(now)});
        if (ChangedSince(entry.workKnown ? entry.projectStamp : ProjectFileStamp{}, copy, now))
            times += "\n" + ResourceString(kProjectChangedSinceCopyText);
    }
    std::string question =
        ResourceString(kRecoveryQuestionText) + "\n\n" +
        FormatMessageArgs(kRecoveryChoicesText, {projectText, QuotedPath(entry.path), times});
    if (const std::string texts = AutosaveCopyTextsText(entry.path); !texts.empty())
        question += "\n\n" + texts;
    switch (Ui().MessageBox(question, {}, MsgBox::YesNoCancel | MsgBox::IconQuestion)) {
    case MsgBox::IdYes:
        // The open command's chooser starts on the file; the offer stays
        // open until that command has ended.
        m_offeredFile = entry.path;
        m_bRecovered = true;
        m_host.PostCommand(kOpenProjectCommand);
        break;
    case MsgBox::IdNo:
        CloseOffer(true);
        break;
    default:
        CloseOffer(false);
        break;
    }
}

int32_t AutosaveManager::OfferedEntryIndex(const std::vector<AutosaveEntry>& entries) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].offeredBy == m_env.ownPid && entries[i].offeredByMark == OwnMark()) return int32_t(i);
    return -1;
}

void AutosaveManager::CloseOffer(bool discard) {
    m_bRecovered = false;
    m_offeredFile.clear();
    if (!m_offerOpen) return;
    m_offerOpen = false;
    AutosaveListFile file;
    std::vector<AutosaveEntry> entries;
    if (!OpenAndRead(file, entries)) return;
    const int32_t offered = OfferedEntryIndex(entries);
    if (offered < 0) return;
    AutosaveEntry& entry = entries[size_t(offered)];
    if (discard) {
        RecycleUnlessShared(entries, size_t(offered));
        ::unlink(ProjectRecordPath(entry.pid, entry.mark).c_str());
        entries.erase(entries.begin() + offered);
    } else {
        entry.offeredBy = 0;
        entry.offeredByMark = {};
    }
    file.Rewrite(entries);
}

bool AutosaveManager::OpenAndRead(AutosaveListFile& file, std::vector<AutosaveEntry>& entries) const {
    return file.OpenWithRetry(ListPath(), m_env.sleep) == ListOpenResult::Opened && file.Read(entries);
}

void AutosaveManager::EndOffer() {
    CloseOffer(false);
}

void AutosaveManager::ClearAutosaveName() {
    // The name chosen last: for a project with a file, or without one.
    m_closedCopy = m_claimedPath.empty() ? m_strAutosaveName : m_claimedName;
    m_strAutosaveName.clear();
    m_copyOfProject.clear();
    m_projectStamp = {};
    m_copyWritten = {};
}

void AutosaveManager::UpdateAutosaveEntry() {
    UpdateEntry(false);
}

void AutosaveManager::ProjectSaved() {
    m_projectStamp = StampOf(m_host.ProjectPath());
    m_copyWritten = {};
    UpdateEntry(true);
}

void AutosaveManager::ProjectFileRead() {
    m_projectStamp = StampOf(m_host.ProjectPath());
    m_copyWritten = {};
}

void AutosaveManager::UpdateEntry(bool saved) {
    // The record first, whatever becomes of the entry: an instance opening
    // the same project now learns of this one.
    RecordProject();
    AutosaveListFile file;
    const ListOpenResult opened = file.OpenWithRetry(ListPath(), m_env.sleep);
    // No list: no instance has registered a name, every name no file has
    // is free.
    if (opened == ListOpenResult::FileMissing || opened == ListOpenResult::FolderMissing) {
        ChooseName({}, -1);
        return;
    }
    if (opened != ListOpenResult::Opened) return;
    std::vector<AutosaveEntry> entries;
    if (!file.Read(entries)) return;
    const int32_t own = OwnEntryIndex(entries);
    const std::string name = ChooseName(entries, own);
    if (own < 0) return;
    // The file goes while the list is still locked, so that no other
    // instance can take up its name in between. A name that stays keeps its
    // file, which holds the open project's latest autosave, unless the
    // project was saved: the project file holds all of it then, and a copy
    // left behind would be offered as work a crash lost. The copy of a
    // project closed unsaved goes too, whatever name comes next.
    const std::string& named = entries[size_t(own)].path;
    if (saved || (!m_closedCopy.empty() && named == m_closedCopy) || !SameFile(named, name)) {
        RecycleUnlessShared(entries, size_t(own));
        if (named == m_writtenCopy) m_writtenCopy.clear();
    }
    m_closedCopy.clear();
    entries[size_t(own)].path = name;
    NoteWork(entries[size_t(own)]);
    if (!file.Rewrite(entries)) m_workRecorded = false;
}

bool AutosaveManager::ProjectOpenElsewhere() {
    const std::string path = m_host.ProjectPath();
    if (path.empty()) return false;
    std::vector<ProcessInfo> processes;
    if (!m_env.processes->Snapshot(processes)) return false;
    for (const ProjectRecordFile& record : ProjectRecordFiles(SaveFolder())) {
        if (record.pid == m_env.ownPid || !Runs(record.pid, record.mark, processes)) continue;
        std::string other;
        if (ReadWholeFile(record.path, other) && !other.empty() && SameFile(other, path)) return true;
    }
    return false;
}

bool AutosaveManager::IsInSaveFolder(const std::string& path) const {
    return IsInFolder(SaveFolder(), path);
}

std::string AutosaveManager::TakeOverCopy(const std::string& path) {
    const std::string previousProject = m_copyOfProject;
    const ProjectFileStamp previousStamp = m_projectStamp;
    const ProjectFileStamp previousCopy = m_copyWritten;
    m_strAutosaveName.clear();
    m_copyOfProject.clear();
    m_projectStamp = {};
    m_copyWritten = {};
    AutosaveListFile file;
    std::vector<AutosaveEntry> entries;
    if (!OpenAndRead(file, entries)) return {};
    std::vector<ProcessInfo> processes;
    if (!m_env.processes->Snapshot(processes)) return {};
    const int32_t own = OwnEntryIndex(entries);
    MarkAlive(entries, own, processes);
    // The entries that name the copy however either path is written (a
    // link to the folder, "..", doubled slashes).
    std::vector<size_t> crashed;
    bool ownNamesIt = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!SameFile(entries[i].path, path)) continue;
        if (int32_t(i) == own) {
            ownNamesIt = true;
            continue;
        }
        // A running instance's file, or one another running instance
        // offers now, stays theirs.
        if (entries[i].alive) return {};
        const bool offeredHere =
            entries[i].offeredBy == m_env.ownPid && entries[i].offeredByMark == OwnMark();
        if (entries[i].offeredBy != 0 && !offeredHere &&
            Runs(entries[i].offeredBy, entries[i].offeredByMark, processes))
            return {};
        crashed.push_back(i);
    }
    // The copy is this instance's from here on: the crashed instances'
    // entries that named it go, and their record names its project. What
    // their entry recorded of the project file is what a save of the copy
    // may replace without asking.
    std::string project = ownNamesIt ? previousProject : std::string();
    ProjectFileStamp stamp = ownNamesIt ? previousStamp : ProjectFileStamp{};
    for (size_t n = crashed.size(); n-- > 0;) {
        const AutosaveEntry& entry = entries[crashed[n]];
        if (project.empty()) {
            project = RecordedProject(entry);
            if (entry.workKnown) stamp = entry.projectStamp;
        }
        if (entry.offeredBy == m_env.ownPid) m_offerOpen = false;
        ::unlink(ProjectRecordPath(entry.pid, entry.mark).c_str());
        entries.erase(entries.begin() + std::ptrdiff_t(crashed[n]));
    }
    if (!crashed.empty()) file.Rewrite(entries);
    // The entry names it as the autosave folder holds it, whatever way it
    // was opened.
    m_strAutosaveName = CanonicalPath(path);
    m_writtenCopy = m_strAutosaveName;
    m_copyOfProject = project;
    m_projectStamp = stamp;
    m_copyWritten = ownNamesIt ? previousCopy : StampOf(path);
    return project;
}

std::string AutosaveManager::ReplaceChangedProjectQuestion(const std::string& target) const {
    const std::string own = m_host.ProjectPath();
    if (!own.empty()) {
        if (!m_projectStamp.Known() || !SameFile(target, own)) return {};
        const ProjectFileStamp now = StampOf(target);
        if (!now.Known() || now == m_projectStamp) return {};
        return FormatMessageArgs(kReplaceChangedFileText, {QuotedPath(target), TimeText(now)});
    }
    if (m_copyOfProject.empty() || !SameFile(target, m_copyOfProject)) return {};
    const ProjectFileStamp now = StampOf(target);
    if (!now.Known() || !ChangedSince(m_projectStamp, m_copyWritten, now)) return {};
    return FormatMessageArgs(kReplaceChangedProjectText,
                             {QuotedPath(target), TimeText(now), TimeText(m_copyWritten)});
}

void AutosaveManager::RemoveAutosaveEntry() {
    m_registered = false;
    // A file still on offer stays for the next start.
    EndOffer();
    AutosaveListFile file;
    std::vector<AutosaveEntry> entries;
    if (!OpenAndRead(file, entries)) return;
    const int32_t own = OwnEntryIndex(entries);
    if (own < 0) return;
    RecycleUnlessShared(entries, size_t(own));
    entries.erase(entries.begin() + own);
    file.Rewrite(entries);
    ::unlink(ProjectRecordPath(m_env.ownPid, OwnMark()).c_str());
}

void AutosaveManager::LeaveUnasked(bool unsavedWork) {
    if (!unsavedWork || !m_host.GetProjectDoc()) {
        RemoveAutosaveEntry();
        return;
    }
    // The latest work, into the file the entry names; the entry stays for
    // the next start to offer (or, when the write fails, to say the work is
    // lost). No window is left to say a failure in.
    WriteCopy(false);
}

void AutosaveManager::AutosaveStep() {
    WriteCopy(true);
}

void AutosaveManager::WriteCopy(bool sayFailure) {
    ProjectDocument* doc = m_host.GetProjectDoc();
    if (!doc) return;
    if (m_host.ProjectHeld()) {
        m_autosaveWaiting = true;
        return;
    }
    m_autosaveWaiting = false;
    if (m_host.IsPrinting()) return;
    // The list and the record come back with the folder when it went while
    // the program ran, so that a later crash's copy is offered.
    RestoreEntry();
    const std::string name = GetAutosaveFileName();
    // Work not saved is in the entry before its copy is written, and work
    // saved only once the copy holds no more than the project file: a crash
    // in between never loses an offer of work.
    const bool unsaved = m_host.IsModified();
    if (unsaved) RecordWork();
    if (name.empty()) {
        // No name could be chosen; a list held by another instance too long
        // is no failure to tell.
        if (!m_nameFailureReason.empty())
            NoteWriteResult(false, m_nameFailurePath, m_nameFailureReason, sayFailure);
        return;
    }
    // The folder comes back when it went while the program ran.
    std::error_code ec;
    std::filesystem::create_directories(SaveFolder(), ec);
    doc->silentSave = 1;
    const bool written = WriteAutosaveCopy(*doc, name, m_host.GetProjectRecords()) != 0;
    doc->silentSave = 0;
    if (written) m_writtenCopy = name;
    // After the write the entry also says whether the copy was ever written,
    // so that a copy gone at the next start is told from one never made.
    RecordWork();
    NoteWriteResult(written, name, doc->lastFileErrorReason, sayFailure);
}

void AutosaveManager::NoteWriteResult(bool written, const std::string& path, const std::string& reason,
                                      bool say) {
    if (written) {
        m_failureSaid = false;
        return;
    }
    if (m_failureSaid || !say) return;
    m_failureSaid = true;
    ShowFileFailure(FormatMessageArgs(kAutosaveNotWrittenText,
                                      {QuotedPath(path), reason.empty() ? FileErrorReason(EIO) : reason}));
}

void AutosaveManager::RunHeldAutosave() {
    if (!m_autosaveWaiting || m_host.ProjectHeld()) return;
    m_autosaveWaiting = false;
    AutosaveStep();
}

std::string AutosaveManager::TakeRecoveredFile() {
    if (!m_bRecovered) return {};
    m_bRecovered = false;
    return std::exchange(m_offeredFile, {});
}

} // namespace qv
