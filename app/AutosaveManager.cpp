#include "app/AutosaveManager.h"

#include "app/InstanceProcessName.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "platform/File.h"
#include "platform/FileIdentity.h"
#include "platform/Paths.h"
#include "platform/ShellDeletePath.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <unordered_set>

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

std::string AutosaveManager::ProjectRecordPath(int32_t pid) const {
    return JoinPath(SaveFolder(), std::to_string(pid) + ".project");
}

namespace {

// The name with "(n)" before its extension: ~line.zrc -> ~line(2).zrc.
std::string NumberedName(const std::string& path, int32_t number) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    const size_t at =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path.size() : dot;
    return path.substr(0, at) + "(" + std::to_string(number) + ")" + path.substr(at);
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

std::string AutosaveManager::ChooseName(const std::vector<AutosaveEntry>& entries, int32_t own) {
    const std::string path = m_host.ProjectPath();
    std::string base;
    if (!path.empty()) {
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos) return {};
        // A name keeps its number while the project keeps its path.
        if (path == m_claimedPath && !NamedByOther(entries, own, m_claimedName)) return m_claimedName;
        base = JoinPath(SaveFolder(), "~" + path.substr(slash + 1));
    } else {
        m_claimedPath.clear();
        // The file recovery offered, or a copy taken over, keeps its name.
        if (!m_strAutosaveName.empty() && (m_bRecovered || !NamedByOther(entries, own, m_strAutosaveName)))
            return m_strAutosaveName;
        base = TimeStampedName();
    }
    std::string name = base;
    for (int32_t number = 2; NamedByOther(entries, own, name); ++number)
        name = NumberedName(base, number);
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

int32_t AutosaveManager::OwnEntryIndex(const std::vector<AutosaveEntry>& entries) const {
    for (size_t i = entries.size(); i-- > 0;)
        if (entries[i].pid == m_env.ownPid) return int32_t(i);
    return -1;
}

void AutosaveManager::RecycleUnlessShared(const std::vector<AutosaveEntry>& entries, size_t index) const {
    const std::string& path = entries[index].path;
    if (path.empty()) return;
    for (size_t i = 0; i < entries.size(); ++i)
        if (i != index && SameFile(entries[i].path, path)) return;
    m_env.deletePath(path, 0);
}

void AutosaveManager::RecordProject() const {
    const std::string path = m_host.ProjectPath();
    const std::string record = ProjectRecordPath(m_env.ownPid);
    if (path.empty()) {
        ::unlink(record.c_str());
        return;
    }
    WriteFileAtomically(record, CanonicalPath(path));
}

void AutosaveManager::MarkAlive(std::vector<AutosaveEntry>& entries, int32_t own,
                                const std::vector<ProcessInfo>& processes) const {
    std::unordered_set<int32_t> instances;
    for (const ProcessInfo& process : processes)
        if (m_env.isInstanceName(process.name)) instances.insert(process.pid);
    // This instance is alive whatever its executable is called; any other
    // entry with its process id was left by an earlier process.
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].alive =
            int32_t(i) == own || (entries[i].pid != m_env.ownPid && instances.count(entries[i].pid) != 0);
}

bool AutosaveManager::OnStartupRecovery() {
    std::vector<ProcessInfo> processes;
    if (!m_env.processes->Snapshot(processes)) return false;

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
        const ListCreateResult created = AutosaveListFile::Create(ListPath(), {{m_env.ownPid, ownName}});
        if (created == ListCreateResult::Created) RecordProject();
        if (created != ListCreateResult::Exists) return true;
    }
    // Locked too long or unreadable: start without recovery.
    std::vector<AutosaveEntry> entries;
    if (!file.IsOpen() || !file.Read(entries)) return true;

    // The own name is chosen while every entry is there, the crashed ones
    // too: their files wait for recovery.
    entries.push_back({m_env.ownPid, ChooseName(entries, -1)});
    const size_t own = entries.size() - 1;
    MarkAlive(entries, int32_t(own), processes);

    // One crashed entry per start.
    std::string offered;
    const auto crashed =
        std::find_if(entries.begin(), entries.end(), [](const AutosaveEntry& e) { return !e.alive; });
    const bool found = crashed != entries.end();
    if (found) {
        offered = crashed->path;
        ::unlink(ProjectRecordPath(crashed->pid).c_str());
        entries.erase(crashed);
    }
    file.Rewrite(entries);
    RecordProject();
    file.Close();
    if (!found) return true;

    // The offer holds the file in the autosave name until the open command
    // takes it; when it ends otherwise, the own name comes back, so that
    // this instance never saves into or recycles the crashed one's file.
    const std::string ownAutosaveName = m_strAutosaveName;
    m_bRecovered = true;
    m_strAutosaveName = offered;
    if (IsReadableFile(offered) &&
        Ui().MessageBox(ResourceString(kRecoveryQuestionText), {}, MsgBox::OkCancel) == MsgBox::IdOk) {
        m_host.PostCommand(kOpenProjectCommand);
        return true;
    }
    m_bRecovered = false;
    m_strAutosaveName = ownAutosaveName;
    return true;
}

void AutosaveManager::UpdateAutosaveEntry() {
    AutosaveListFile file;
    const ListOpenResult opened = file.OpenWithRetry(ListPath(), m_env.sleep);
    // No list: no instance has registered a name, every name is free.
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
    // file: it holds the open project's latest autosave.
    if (!SameFile(entries[size_t(own)].path, name)) RecycleUnlessShared(entries, size_t(own));
    entries[size_t(own)].path = name;
    file.Rewrite(entries);
    RecordProject();
}

bool AutosaveManager::ProjectOpenElsewhere() {
    const std::string path = m_host.ProjectPath();
    if (path.empty()) return false;
    AutosaveListFile file;
    if (file.OpenWithRetry(ListPath(), m_env.sleep) != ListOpenResult::Opened) return false;
    std::vector<AutosaveEntry> entries;
    if (!file.Read(entries)) return false;
    file.Close();
    std::vector<ProcessInfo> processes;
    if (!m_env.processes->Snapshot(processes)) return false;
    const int32_t own = OwnEntryIndex(entries);
    MarkAlive(entries, own, processes);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (int32_t(i) == own || !entries[i].alive) continue;
        std::string other;
        if (ReadWholeFile(ProjectRecordPath(entries[i].pid), other) && !other.empty() &&
            SameFile(other, path))
            return true;
    }
    return false;
}

bool AutosaveManager::IsInSaveFolder(const std::string& path) const {
    return IsInFolder(SaveFolder(), path);
}

void AutosaveManager::TakeOverCopy(const std::string& path) {
    m_strAutosaveName.clear();
    AutosaveListFile file;
    if (file.OpenWithRetry(ListPath(), m_env.sleep) != ListOpenResult::Opened) return;
    std::vector<AutosaveEntry> entries;
    if (!file.Read(entries)) return;
    const int32_t own = OwnEntryIndex(entries);
    // Another entry names the copy however either path is written (a link
    // to the folder, "..", doubled slashes): the copy is that program's.
    for (size_t i = 0; i < entries.size(); ++i)
        if (int32_t(i) != own && SameFile(entries[i].path, path)) return;
    // The entry names it as the autosave folder holds it, whatever way it
    // was opened.
    m_strAutosaveName = CanonicalPath(path);
}

void AutosaveManager::RemoveAutosaveEntry() {
    AutosaveListFile file;
    if (file.OpenWithRetry(ListPath(), m_env.sleep) != ListOpenResult::Opened) return;
    std::vector<AutosaveEntry> entries;
    if (!file.Read(entries)) return;
    const int32_t own = OwnEntryIndex(entries);
    if (own < 0) return;
    RecycleUnlessShared(entries, size_t(own));
    entries.erase(entries.begin() + own);
    file.Rewrite(entries);
    ::unlink(ProjectRecordPath(m_env.ownPid).c_str());
}

void AutosaveManager::LeaveUnasked(bool unsavedWork) {
    if (!unsavedWork || !m_host.GetProjectDoc()) {
        RemoveAutosaveEntry();
        return;
    }
    // The latest work, into the file the entry names; the entry stays for
    // the next start to offer.
    AutosaveStep();
}

void AutosaveManager::AutosaveStep() {
    ProjectDocument* doc = m_host.GetProjectDoc();
    if (!doc) return;
    if (m_host.ProjectHeld()) {
        m_autosaveWaiting = true;
        return;
    }
    m_autosaveWaiting = false;
    const std::string name = GetAutosaveFileName();
    doc->silentSave = 1;
    if (!m_host.IsPrinting() && !name.empty()) doc->WriteProjectFile(name, m_host.GetProjectRecords());
    doc->silentSave = 0;
}

void AutosaveManager::RunHeldAutosave() {
    if (!m_autosaveWaiting || m_host.ProjectHeld()) return;
    m_autosaveWaiting = false;
    AutosaveStep();
}

std::string AutosaveManager::TakeRecoveredFile() {
    if (!m_bRecovered) return {};
    std::string file = std::move(m_strAutosaveName);
    m_strAutosaveName.clear();
    m_bRecovered = false;
    return file;
}

} // namespace qv
