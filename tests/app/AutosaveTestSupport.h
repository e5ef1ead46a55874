#pragma once
// Pieces of the autosave tests: a process list and a main frame of the
// test's making, an instance set up on a temporary data folder and trash, and
// list files written and read back.
#include "app/AutosaveHost.h"
#include "app/AutosaveList.h"
#include "app/AutosaveManager.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "document/ProjectRecords.h"
#include "platform/File.h"
#include "platform/ProcessList.h"
#include "platform/ResourceModule.h"
#include "platform/ShellDeletePath.h"
#include "platform/ShownPath.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace qv::test {

class FakeProcessList : public ProcessList {
public:
    bool Snapshot(std::vector<ProcessInfo>& out) override {
        out = processes;
        return !fails;
    }
    // Each process started later than the one before.
    void Run(int32_t pid, const std::string& name = "qorven", uint32_t uid = kUser) {
        processes.push_back({pid, name, uid, ++lastStart});
    }
    // The mark of a running process (none when it does not run).
    ProcessMark MarkOf(int32_t pid) const {
        for (const ProcessInfo& p : processes)
            if (p.pid == pid) return {p.uid, p.startTime};
        return {};
    }
    void End(int32_t pid) {
        std::erase_if(processes, [pid](const ProcessInfo& p) { return p.pid == pid; });
    }

    static constexpr uint32_t kUser = 1000;
    std::vector<ProcessInfo> processes;
    bool fails = false;
    uint64_t lastStart = 5000;
};

class FakeAutosaveHost : public AutosaveHost {
public:
    ProjectDocument* GetProjectDoc() override { return doc; }
    const ProjectRecords& GetProjectRecords() override { return records; }
    std::string ProjectPath() const override { return projectPath; }
    bool IsModified() const override { return modified; }
    bool IsPrinting() const override { return printing; }
    void PostCommand(int32_t commandId) override { posted.push_back(commandId); }

    ProjectDocument* doc = nullptr;
    ProjectRecords records;
    std::string projectPath;
    // The project holds changes not saved.
    bool modified = false;
    bool printing = false;
    std::vector<int32_t> posted;
};

// Process id and path of each entry.
inline std::vector<std::pair<int32_t, std::string>> Pairs(const std::vector<AutosaveEntry>& entries) {
    std::vector<std::pair<int32_t, std::string>> pairs;
    for (const AutosaveEntry& e : entries)
        pairs.emplace_back(e.pid, e.path);
    return pairs;
}

inline std::string ReadBytes(const std::string& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline bool Exists(const std::string& path) {
    return std::ifstream(path).good();
}

// A file's modification time as the recovery messages show it.
inline std::string ShownTime(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "(no file)";
    std::tm local{};
    localtime_r(&st.st_mtim.tv_sec, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// What an entry records of a project file as it is now.
inline ProjectFileStamp StampOfFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {int64_t(st.st_mtim.tv_sec), int32_t(st.st_mtim.tv_nsec), int64_t(st.st_size)};
}

// While it lives, this thread is refused what file permissions refuse, as
// any user's program is, also when the tests run as root: a folder or file
// without write permission takes no write.
class FilePermissionsApply {
public:
    FilePermissionsApply() {
        if (::geteuid() != 0 || ::syscall(SYS_capget, &m_header, m_saved) != 0) return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_reduced = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~FilePermissionsApply() {
        if (m_reduced) ::syscall(SYS_capset, &m_header, m_saved);
    }
    FilePermissionsApply(const FilePermissionsApply&) = delete;
    FilePermissionsApply& operator=(const FilePermissionsApply&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_reduced = false;
};

// One running instance of the program: its process id, its frame and its
// autosave state, on the data folder and trash the test shares between its
// instances. Time stands still at 3 March, 04:05:06, unless a test moves it.
struct Instance {
    Instance(int32_t pid, const std::string& dataFolder, ProcessList& processes,
             const std::string& trashFolder, std::function<bool(const std::string&)> isInstanceName = {})
        : pid(pid) {
        AutosaveEnvironment env;
        env.dataFolder = dataFolder;
        env.ownPid = pid;
        env.processes = &processes;
        env.isInstanceName = std::move(isInstanceName);
        env.sleep = [this](int32_t ms) {
            sleeps.push_back(ms);
            if (onSleep) onSleep();
        };
        env.localTime = [this] { return now; };
        env.deletePath = [this, trashFolder](const std::string& path, int32_t permanent) {
            recycled.push_back(path);
            return permanent == 0 ? MoveToTrash(path, trashFolder) : -1;
        };
        now.tm_mon = 2;
        now.tm_mday = 3;
        now.tm_hour = 4;
        now.tm_min = 5;
        now.tm_sec = 6;
        autosave = std::make_unique<AutosaveManager>(host, env);
    }

    int32_t pid;
    FakeAutosaveHost host;
    std::tm now{};
    std::vector<int32_t> sleeps;
    std::function<void()> onSleep;
    std::vector<std::string> recycled;
    std::unique_ptr<AutosaveManager> autosave;
};

// A data folder and a trash of the test's own, a process list, message boxes
// answered from a script and the resource library's texts.
class AutosaveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const bool loaded = LoadResourceModule(kResourceLibraryName);
        ASSERT_TRUE(loaded) << "the resource library did not load";
    }

    // An instance that the process list shows running under the program's
    // name.
    // Each starts at its own second (the process id's last two digits), so
    // that the time-stamped names differ.
    std::unique_ptr<Instance> Start(int32_t pid) {
        processes.Run(pid);
        auto instance = std::make_unique<Instance>(pid, data.Path(), processes, trash.Path());
        instance->now.tm_sec = pid % 60;
        return instance;
    }
    std::string SaveFile(const std::string& name) const { return data.Path() + "/save/" + name; }
    std::string ListPath() const { return SaveFile("save.sav"); }
    // Where an instance that left no mark in its entry recorded its project.
    std::string RecordFile(int32_t pid) const { return SaveFile(std::to_string(pid) + ".project"); }
    std::vector<AutosaveEntry> List() const { return ParseAutosaveList(ReadBytes(ListPath())); }
    void WriteList(const std::vector<AutosaveEntry>& entries) const {
        std::filesystem::create_directories(data.Path() + "/save");
        WriteBytes(ListPath(), FormatAutosaveList(entries));
    }
    // The time-stamped autosave file of an instance started by Start.
    std::string StampedFile(int32_t pid) const {
        char name[32];
        std::snprintf(name, sizeof name, "~03030405%.2d.zrc", pid % 60);
        return SaveFile(name);
    }
    bool InTrash(const std::string& name) const { return Exists(trash.File("files/" + name)); }
    // The recovery question for a copy of the project (empty: never saved):
    // when the copy and the project file were written, and whether the
    // project file changed after the copy's program last read or saved it.
    static std::string Question(const std::string& project, const std::string& copy, bool changed = false) {
        std::string times;
        if (project.empty())
            times = FormatMessageArgs(kCopyTimeText, {ShownTime(copy)});
        else if (!std::filesystem::exists(project))
            times = FormatMessageArgs(kCopyTimeProjectGoneText, {ShownTime(copy)});
        else
            times = FormatMessageArgs(kCopyAndProjectTimesText, {ShownTime(copy), ShownTime(project)});
        if (changed) times += "\n" + ResourceString(kProjectChangedSinceCopyText);
        return ResourceString(kRecoveryQuestionText) + "\n\n" +
               FormatMessageArgs(kRecoveryChoicesText,
                                 {project.empty() ? ResourceString(kUnsavedProjectText) : QuotedPath(project),
                                  QuotedPath(copy), times});
    }

    TempDir data;
    TempDir trash;
    FakeProcessList processes;
    ScriptedUiServices ui;
};

} // namespace qv::test
