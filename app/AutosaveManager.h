#pragma once
// Autosave and crash recovery of one instance. Every instance saves the open
// project every five minutes into its autosave file under save/ in the data
// folder and keeps an entry (its process id and that file's path) in the
// shared list save/save.sav. A normal close removes the entry and sends the
// file to the trash, so an entry whose process no longer runs the program
// belongs to an instance that crashed; the next instance to start offers to
// open that instance's file, one such entry per start. The entry and its
// file stay until the user has recovered the file or chosen to discard it:
// declining keeps them for the next start, and no instance takes up the
// file's name meanwhile. Beside the list, each instance keeps the path of
// its open project in a record file of the autosave folder, so that another
// instance opening the same project can say so and the recovery can name the
// project a crashed instance's file belongs to.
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
// The recovery question's second part: the project and the copy offered, and
// what each answer does.
inline constexpr int32_t kRecoveryChoicesText = 64496;
// The project of a copy whose program never saved its project.
inline constexpr int32_t kUnsavedProjectText = 64497;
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
    // ClearAutosaveName. Each running instance saves into a file of its own:
    // when another entry of the list names that file already (an instance
    // with a project of the same file name from another folder, or with the
    // same project, or one that crashed and waits for recovery), the name
    // gets a number before its extension, save/~line(2).zrc, the lowest
    // that no entry names and no file of the folder has (a copy left there
    // is never written over). The name is chosen while the list is locked and
    // recorded in the own entry at once, so that no two instances choose the
    // same; it is kept as long as the project keeps its path. Empty while
    // the list is held by another instance too long: nothing is written then.
    std::string GetAutosaveFileName();

    // Start-up, once the main window exists. Registers this instance in the
    // list (making the folder and the list on a first start) and, when an
    // entry belongs to no running instance and no other running instance
    // offers its file now, asks with message 62794 whether to open that
    // file, naming the project it belongs to. Yes posts the open-project
    // command, whose file chooser then starts on TakeRecoveredFile(); No
    // sends the file to the trash and drops the entry; Cancel keeps both for
    // the next start. Returns whether the autosave timer is to run: false
    // only when the running processes cannot be listed.
    bool OnStartupRecovery();
    // The open command that Yes posted has ended without taking the offered
    // file (its chooser was cancelled, another file was chosen, the file
    // could not be read): the file stays on offer for the next start. Also
    // run at a close; does nothing when no offer is open.
    void EndOffer();

    // After a project was created, opened or saved: the entry names
    // GetAutosaveFileName() instead, and the file it named before goes to
    // the trash unless the name stays the same. The instance's record of
    // its open project (see ProjectOpenElsewhere) follows, also while the
    // instance has no entry yet (a project opened from the command line
    // before start-up recovery ran) or the list cannot be opened.
    void UpdateAutosaveEntry();

    // Another running instance has the open project's file open: the
    // record of a process that runs the program and is the process that
    // wrote it (same start time and user), whether or not it is in the list.
    bool ProjectOpenElsewhere();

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
    // The program ends without a window to ask in (a signal from the
    // session or the system). Work not saved is written to the autosave
    // file, whose entry stays, so that the next start offers it; without
    // such work the instance leaves nothing behind, as a close does.
    void LeaveUnasked(bool unsavedWork);

    // The file crash recovery offered when the user chose to open it (empty
    // otherwise), once.
    std::string TakeRecoveredFile();
    bool IsRecovered() const { return m_bRecovered; }
    // A new project gets a new time-stamped autosave name.
    void ClearAutosaveName() {
        m_strAutosaveName.clear();
        m_copyOfProject.clear();
    }
    // A file of the autosave folder was opened as a project without a file
    // of its own (the copy crash recovery offered, or one left by an
    // earlier recovery). Unless a running instance's entry names it, or
    // another running instance offers it now, it becomes this instance's
    // autosave file: the entries of crashed instances that named it go, and
    // the own entry names it from the next UpdateAutosaveEntry on, so that a
    // crash offers it again, and once the project is saved elsewhere, or
    // closed unsaved, it goes as every autosave file goes. A file a running
    // instance holds stays that instance's: the project gets a new
    // time-stamped name instead. Entries name the same file however their
    // paths are written (see SameFile). Returns the project the copy belongs
    // to, as its crashed instance recorded it (empty when unknown).
    std::string TakeOverCopy(const std::string& path);
    // The project file the open copy belongs to, while the project has no
    // file of its own (empty otherwise).
    const std::string& CopyOfProject() const { return m_copyOfProject; }
    const std::string& AutosaveName() const { return m_strAutosaveName; }

    std::string SaveFolder() const;
    // The path names a file in the autosave folder (or below it), however
    // it is written (see IsInFolder).
    bool IsInSaveFolder(const std::string& path) const;
    std::string ListPath() const;
    // The file in the autosave folder where the instance with this process
    // id and mark records the path of its open project.
    std::string ProjectRecordPath(int32_t pid, const ProcessMark& mark) const;

private:
    // Opens the list (waiting a little while another instance holds it) and
    // reads its entries; false when either fails.
    bool OpenAndRead(AutosaveListFile& file, std::vector<AutosaveEntry>& entries) const;
    // Index of this instance's entry: the last one with the own process id
    // and mark (an earlier one is left by a crashed process that had the
    // same id); -1 when there is none.
    int32_t OwnEntryIndex(const std::vector<AutosaveEntry>& entries);
    // This process's mark, from the first list of processes taken.
    const ProcessMark& OwnMark();
    void NoteOwnMark(const std::vector<ProcessInfo>& processes);
    AutosaveEntry OwnEntry(const std::string& name);
    // Sends the entry's file to the trash unless another entry names the
    // same file: two instances that opened the same project share a name,
    // and the file of an entry still waiting for recovery must stay.
    void RecycleUnlessShared(const std::vector<AutosaveEntry>& entries, size_t index) const;
    std::string TimeStampedName() const;
    // The name the open project autosaves to, chosen against the entries
    // read from the locked list (own: the index of this instance's entry,
    // -1 for none), and remembered for the project's path.
    std::string ChooseName(const std::vector<AutosaveEntry>& entries, int32_t own);
    // Whether an entry other than own names the file.
    static bool NamedByOther(const std::vector<AutosaveEntry>& entries, int32_t own, const std::string& path);
    // Whether the name is another's: an entry other than own names it, or a
    // file of that name that the own entry does not name lies in the folder
    // (a copy left by a recovery, or one whose entry was lost).
    bool NameTaken(const std::vector<AutosaveEntry>& entries, int32_t own, const std::string& name) const;
    // Writes (or, without a project, removes) the own project record.
    void RecordProject();
    // The project an entry's instance recorded; empty when none.
    std::string RecordedProject(const AutosaveEntry& entry) const;
    // Removes the records of processes that no longer run and that no entry
    // of the list needs.
    void DropStaleRecords(const std::vector<AutosaveEntry>& entries,
                          const std::vector<ProcessInfo>& processes);
    // Whether the process with this id runs the program and, when the mark
    // is known, is the process the mark was taken from.
    bool Runs(int32_t pid, const ProcessMark& mark, const std::vector<ProcessInfo>& processes) const;
    // Sets each entry's alive flag from the running processes (own: this
    // instance's entry, alive whatever its executable is called).
    void MarkAlive(std::vector<AutosaveEntry>& entries, int32_t own,
                   const std::vector<ProcessInfo>& processes) const;
    // The entry this instance offers now, in the locked list; -1 for none.
    int32_t OfferedEntryIndex(const std::vector<AutosaveEntry>& entries);
    // Ends the offer: the entry stays, free for another start to offer, or
    // (discard) goes with its file and record.
    void CloseOffer(bool discard);
    // Asks the recovery question for the file, of the project (empty: never
    // saved), and acts on the answer.
    void AskToRecover(const std::string& file, const std::string& project);

    AutosaveHost& m_host;
    AutosaveEnvironment m_env;
    std::unique_ptr<ProcessList> m_ownProcesses;
    std::string m_strAutosaveName;
    // The name chosen for a project with a path, and that path.
    std::string m_claimedPath;
    std::string m_claimedName;
    // The project file the open copy belongs to (see CopyOfProject).
    std::string m_copyOfProject;
    // The file the recovery question offered and the user chose to open.
    std::string m_offeredFile;
    bool m_bRecovered = false;
    // An entry of the list is marked as offered by this instance.
    bool m_offerOpen = false;
    ProcessMark m_ownMark;
    bool m_ownMarkTaken = false;
    bool m_autosaveWaiting = false;
};

} // namespace qv
