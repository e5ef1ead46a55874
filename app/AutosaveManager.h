#pragma once
// Autosave and crash recovery of one instance. Every instance saves the open
// project every five minutes into its autosave file under save/ in the data
// folder and keeps an entry (its process id and that file's path) in the
// shared list save/save.sav. A normal close removes the entry and sends the
// file to the trash, so an entry whose process no longer runs the program
// belongs to an instance that crashed; the next instance to start offers to
// open that instance's file, one such entry per start.
//
// The main frame owns one, runs AutosaveStep on its autosave timer and calls
// the other operations at the moments their comments name.
#include "app/AutosaveHost.h"
#include "app/AutosaveList.h"
#include "app/AutosaveListFile.h"
#include "platform/ProcessList.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

inline constexpr uint32_t kAutosaveTimerId = 2;
inline constexpr uint32_t kAutosavePeriodMs = 300000;
inline constexpr int32_t kOpenProjectCommand = 32855;
inline constexpr int32_t kRecoveryQuestionText = 62794;
inline constexpr const char* kAutosaveFolderName = "save";
inline constexpr const char* kAutosaveListName = "save.sav";

// What the instance takes from the system; every member left empty means
// the real one. Tests replace them.
struct AutosaveEnvironment {
    std::string dataFolder;                                 // empty: DataFolder()
    int32_t ownPid = 0;                                     // 0: this process's id
    ProcessList* processes = nullptr;                       // null: /proc (not owned)
    std::function<bool(const std::string&)> isInstanceName; // empty: IsInstanceProcessName
    SleepFunction sleep;                                    // empty: really sleeps
    std::function<std::tm()> localTime;                     // empty: the system clock in local time
    // Moves a file to the trash (permanent 0), as ShellDeletePath; its
    // result is ignored.
    std::function<int32_t(const std::string&, int32_t)> deletePath; // empty: ShellDeletePath
};

class AutosaveManager {
public:
    explicit AutosaveManager(AutosaveHost& host, AutosaveEnvironment environment = {});
    ~AutosaveManager();
    AutosaveManager(const AutosaveManager&) = delete;
    AutosaveManager& operator=(const AutosaveManager&) = delete;

    // The autosave file of the open project: save/~ and the project file's
    // name when it has a path (empty for a path without a folder); else a
    // name made once from the local time, save/~MMDDhhmmss.zrc, kept until
    // ClearAutosaveName.
    std::string GetAutosaveFileName();

    // Start-up, once the main window exists. Registers this instance in the
    // list (making the folder and the list on a first start) and, when an
    // entry belongs to no running instance, removes it and offers its file
    // with message 62794; OK posts the open-project command, whose file
    // chooser then starts on TakeRecoveredFile(). Returns whether the
    // autosave timer is to run: false only when the running processes
    // cannot be listed.
    bool OnStartupRecovery();

    // After a project was created, opened or saved: the entry names
    // GetAutosaveFileName() instead, and the file it named before goes to
    // the trash unless the name stays the same.
    void UpdateAutosaveEntry();

    // The autosave timer's work, also run right after a project was created
    // or opened: writes the open project, modified or not, to
    // GetAutosaveFileName() through the document's writer, silently. Skipped
    // while a ladder print runs. While another thread holds the project the
    // write waits: RunHeldAutosave() makes it once the project is free.
    void AutosaveStep();
    // The autosave that waited for the project, when there is one and the
    // project is free now (the frame calls it on its idle tick).
    void RunHeldAutosave();
    bool AutosaveWaiting() const { return m_autosaveWaiting; }

    // At a normal close, after the autosave timer was stopped: removes this
    // instance's entry from the list and sends its file to the trash.
    void RemoveAutosaveEntry();

    // The file crash recovery offered when the user chose to open it (empty
    // otherwise); the offer ends with the call.
    std::string TakeRecoveredFile();
    bool IsRecovered() const { return m_bRecovered; }
    // A new project gets a new time-stamped autosave name.
    void ClearAutosaveName() { m_strAutosaveName.clear(); }
    // A file of the autosave folder was opened as a project without a file
    // of its own (the copy crash recovery offered, or one left by an
    // earlier recovery). When no other entry of the list names it, it
    // becomes this instance's autosave file, and its entry names it from the
    // next UpdateAutosaveEntry on: a crash offers it again, and once the
    // project is saved elsewhere, or closed unsaved, it goes as every
    // autosave file goes. A file another entry names stays that entry's:
    // the project gets a new time-stamped name instead. Entries name the
    // same file however their paths are written (see SameFile).
    void TakeOverCopy(const std::string& path);
    const std::string& AutosaveName() const { return m_strAutosaveName; }

    std::string SaveFolder() const;
    // The path names a file in the autosave folder (or below it), however
    // it is written (see IsInFolder).
    bool IsInSaveFolder(const std::string& path) const;
    std::string ListPath() const;

private:
    // Index of this instance's entry: the last one with the own process id
    // (an earlier one is left by a crashed process that had the same id);
    // -1 when there is none.
    int32_t OwnEntryIndex(const std::vector<AutosaveEntry>& entries) const;
    // Sends the entry's file to the trash unless another entry names the
    // same file: two instances that opened the same project share a name,
    // and the file of an entry still waiting for recovery must stay.
    void RecycleUnlessShared(const std::vector<AutosaveEntry>& entries, size_t index) const;
    std::string TimeStampedName() const;

    AutosaveHost& m_host;
    AutosaveEnvironment m_env;
    std::unique_ptr<ProcessList> m_ownProcesses;
    std::string m_strAutosaveName;
    bool m_bRecovered = false;
    bool m_autosaveWaiting = false;
};

} // namespace qv
