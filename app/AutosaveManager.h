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
// file's name meanwhile. A copy is offered only while it holds work its
// project file lacks: the entry says whether the project had changes not
// saved when the copy was written, and every save sends the copy to the
// trash; a copy without such changes is offered only when its project file
// changed since. The entry also records the project's first change at
// once, so that changes no copy holds are said lost after a crash. Beside
// the list, each instance keeps the path of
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
// The project of a copy whose program had a project file it could not
// record (the autosave folder took no new file).
inline constexpr int32_t kUnrecordedProjectText = 64449;
// In the recovery question, when the copy was written: with the time the
// project file was last written, or without a project file (never saved,
// or gone).
inline constexpr int32_t kCopyAndProjectTimesText = 64442;
inline constexpr int32_t kCopyTimeText = 64443;
inline constexpr int32_t kCopyTimeProjectGoneText = 64444;
// In the recovery question: the project file changed after the copy's
// program last opened or saved it.
inline constexpr int32_t kProjectChangedSinceCopyText = 64445;
// Before a recovered copy replaces its project file that changed since: the
// file, when it was written and when the copy was.
inline constexpr int32_t kReplaceChangedProjectText = 64446;
// The autosave copy could not be written: the copy and the reason.
inline constexpr int32_t kAutosaveNotWrittenText = 64447;
// At start-up: a program that ended without a close had work not saved,
// and its copy is gone: the project and the copy.
inline constexpr int32_t kCopyMissingText = 64448;
// At start-up: a program that ended without a close had changes not saved
// that its copy, written before them, lacks: the project and the copy.
inline constexpr int32_t kCopyLacksChangesText = 70350;
// At start-up: a program that ended without a close had changes not saved
// that no copy was ever written of: the project and the copy's file.
inline constexpr int32_t kCopyNeverWrittenText = 70800;
// Before a save replaces the project's own file that changed on disk since
// this program read or last saved it: the file and when it was written.
inline constexpr int32_t kReplaceChangedFileText = 70351;
// A copy that could not be sent to the trash nor deleted: the copy and the
// reason.
inline constexpr int32_t kCopyNotRemovedText = 70352;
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
    // Moves a file to the trash (permanent 0), as ShellDeletePath: 0 when
    // it did (a copy the trash does not take is deleted for good instead).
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
    // is never written over). A name longer than the folder takes is cut
    // short before its extension. The name is chosen while the list is
    // locked and recorded in the own entry at once, so that no two instances
    // choose the same; it is kept as long as the project keeps its path.
    // Empty while the list is held by another instance too long, or when a
    // name cannot be looked up in the folder (the next AutosaveStep says
    // why): nothing is written then.
    std::string GetAutosaveFileName();

    // Start-up, once the main window exists. Registers this instance in the
    // list (making the folder and the list on a first start) and looks at
    // the entries that belong to no running instance and that no other
    // running instance offers now. When the entry's project had changes not
    // saved that its copy lacks (the copy is gone, was never written, or
    // was written before them), the user is told they are lost, naming the
    // project: the one its instance recorded, or none when that record is
    // not the one the entry says it wrote (the folder took no new record). A copy that
    // holds no change goes to the trash with its entry when its project file
    // is as the copy's program last read or saved it (or it never had one):
    // the copy holds nothing that file lacks; an entry whose copy is gone
    // goes too. Of the other copies, the newest is offered: message
    // 62794 asks whether to open it, naming the project it belongs to and
    // when the copy and the project file were written, and saying when the
    // project file changed after the copy's program last opened or saved
    // it. Yes posts the open-project command, whose file chooser then starts
    // on TakeRecoveredFile(); No sends the file to the trash and drops the
    // entry; Cancel keeps both for the next start. Returns whether the autosave timer is to run: false
    // only when the running processes cannot be listed.
    bool OnStartupRecovery();
    // The open command that Yes posted has ended without taking the offered
    // file (its chooser was cancelled, another file was chosen, the file
    // could not be read): the file stays on offer for the next start. Also
    // run at a close; does nothing when no offer is open.
    void EndOffer();

    // After a project was created, opened or closed: the entry names
    // GetAutosaveFileName() instead, and the file it named before goes to
    // the trash unless the name stays the same. The entry records whether
    // the project has changes not saved and its project file as last read
    // or saved (see ProjectFileRead). The instance's record of its open
    // project (see ProjectOpenElsewhere) follows, also while the instance
    // has no entry yet (a project opened from the command line
    // before start-up recovery ran) or the list cannot be opened.
    void UpdateAutosaveEntry();
    // The open project was changed: the entry records at the first change
    // that the project has changes not saved, so that a program ending
    // before any copy holds them is said at the next start. Does not wait
    // for a list another instance holds: the next change tries again.
    void ProjectChanged();
    // After the project was saved into its file: as UpdateAutosaveEntry,
    // and the copy goes to the trash whatever its name, since the project
    // file holds all it held.
    void ProjectSaved();
    // The open project was just read from its project file: the file as it
    // is now is what a save of the copy may replace without asking.
    void ProjectFileRead();

    // Another running instance has the open project's file open: the
    // record of a process that runs the program and is the process that
    // wrote it (same start time and user), whether or not it is in the list.
    bool ProjectOpenElsewhere();

    // The autosave timer's work, also run right after a project was created
    // or opened: writes the open project, modified or not, to
    // GetAutosaveFileName() through the document's writer, and records in
    // the entry whether the copy holds changes not saved. Skipped while a
    // ladder print runs. While another thread holds the project the write
    // waits: RunHeldAutosave() makes it once the project is free. A copy
    // that cannot be written (or named) is said once, with the reason, and
    // again only after a write has succeeded.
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
    // A new project (or none, after a close) gets a new time-stamped
    // autosave name; the copy of the project that was open goes at the next
    // UpdateAutosaveEntry, also when the new name is the same.
    void ClearAutosaveName();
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
    // The question to ask before the open project is saved to target, empty
    // when none is due, since the save would replace changes it lacks. For a
    // project with a file of its own: target is that file, and it changed on
    // disk after this program read or last saved it (another program saved
    // it). For an open copy: target is the project file the copy belongs to,
    // and it changed after the copy's program last opened or saved it (or,
    // when the entry did not record that, after the copy was written).
    std::string ReplaceChangedProjectQuestion(const std::string& target) const;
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
    // Whether the name is another's: -1 when an entry other than own names
    // it, or a file of that name that the own entry does not name lies in
    // the folder (a copy left by a recovery, or one whose entry was lost);
    // 0 when it is free; else the error (an errno value) that kept the
    // folder from saying.
    int LookUpName(const std::vector<AutosaveEntry>& entries, int32_t own, const std::string& name) const;
    // The entry records whether the project has changes not saved (its
    // copy, written now, holds them) and its project file's stamp, as the
    // own entry does from here on.
    void NoteWork(AutosaveEntry& entry);
    // The own entry in the list records them, unless it does already; copy
    // false: only that the project has changes, not that the copy holds
    // them (it was written before them).
    void RecordWork(bool copy = true);
    // Once registered: the list and the own entry, made again when they are
    // gone (the autosave folder was deleted while the program ran), with the
    // own record of the project.
    void RestoreEntry();
    // Sends the file, and the note of its texts beside it, to the trash;
    // when the trash does not take one, deletes it for good, and says so
    // when it cannot do that either for the copy: a copy left in the folder
    // without its entry would never be offered nor removed.
    void RemoveCopy(const std::string& path) const;
    // UpdateAutosaveEntry; saved: after a save, when the copy goes whatever
    // its name.
    void UpdateEntry(bool saved);
    // A failed write of the copy (or a name that could not be chosen) is
    // said once; a write that succeeded makes the next failure said again.
    void NoteWriteResult(bool written, const std::string& path, const std::string& reason, bool say);
    // The autosave step; a failure is said only when sayFailure.
    void WriteCopy(bool sayFailure);
    // What the own project record is to hold: the open project's file (or,
    // for a copy taken over, its project's), made canonical; empty for none.
    std::string ProjectToRecord() const;
    // Writes (or, without a project, removes) the own project record.
    void RecordProject();
    // The project an entry's instance recorded; empty when none, or when
    // the record is not the one the entry says it wrote.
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
    void AskToRecover(const AutosaveEntry& entry, const std::string& project);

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
    // The project file as last read or saved (for a recovered copy: as the
    // copy's program last read or saved it), and when the recovered copy
    // was written.
    ProjectFileStamp m_projectStamp;
    ProjectFileStamp m_copyWritten;
    // OnStartupRecovery has registered the instance: its entry belongs in
    // the list until RemoveAutosaveEntry.
    bool m_registered = false;
    // What the own entry records of the work, once written.
    bool m_workRecorded = false;
    bool m_recordedWork = false;
    bool m_recordedUnsaved = false;
    ProjectFileStamp m_recordedStamp;
    std::string m_recordedCopy;
    // The autosave file this instance wrote a copy into (or took over),
    // until it goes; empty when none.
    std::string m_writtenCopy;
    // The copy of the project closed last (or replaced by a new one), until
    // the own entry no longer names it.
    std::string m_closedCopy;
    // Why no autosave name could be chosen (the name tried and the reason).
    std::string m_nameFailurePath;
    std::string m_nameFailureReason;
    // A failed write was said and no write has succeeded since.
    bool m_failureSaid = false;
    // An entry of the list is marked as offered by this instance.
    bool m_offerOpen = false;
    ProcessMark m_ownMark;
    bool m_ownMarkTaken = false;
    bool m_autosaveWaiting = false;
};

} // namespace qv
