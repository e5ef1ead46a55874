#pragma once
// The open project: its programs and program list, the active program, the
// project and system-device comment stores, the P-label aliases, texts,
// controller parameters and I/O allocation. It reads and writes the project
// file (with the main frame's project records beside it) and carries the
// project-wide operations: compile all, the error check, purging unused
// comments, the I/O range check, the conversions between notations, and
// the change of controller model.
#include "compile/IoRangeDocument.h"
#include "core/controller/ControllerModel.h"
#include "core/controller/ExpansionModule.h"
#include "core/program/TextEntry.h"
#include "core/sfc/SfcProgramOwner.h"
#include "document/ModelChange.h"
#include "document/ModelChangeTarget.h"
#include "document/ProgramUndoSteps.h"
#include "document/ProjectContent.h"
#include "document/ProjectFileServices.h"
#include "platform/CodePage.h"
#include "platform/ScriptSwitch.h"
#include "platform/ScriptSwitchPlan.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class CBooleanProgram;
class CBooleanToFBD;
class CBooleanToLadder;
class CFBDProgram;
class CLadderProgram;
class CSFCProgram;
class CSTLToSFCConverter;
class CScrambledFile;
class ProjectCommandHost;
struct CheckError;
struct DeviceValueTable;
struct ProjectRecords;

inline constexpr int32_t kOneInHeader = 1;
inline constexpr size_t kProjectHeaderSize = 28;
inline constexpr const char* kDefaultTimestamp = "2008-09-20 02:30:30";

struct ProjectFileHeader {
    int32_t one = kOneInHeader;
    uint16_t version = 0;
    int32_t programCount = 0;
    int32_t activeProgram = -1;
    // The code page every text of the file is in, where the file says so:
    // this program notes it in header bytes that no reader of the format
    // reads (14 to 17: "CP" and the code page's number) in every file it
    // writes. A file of another writer says nothing.
    std::optional<CodePage> textCodePage;
    // The file carries bytes after its last section (header byte 18 'T',
    // document/ProjectFileTrailer.h), so that a file cut there is told.
    bool carriesTrailer = false;
    // The file holds its texts beyond ASCII as tokens whose table (with the
    // project's code page) is its trailer (header byte 19 'K'): a copy made
    // for this program alone.
    bool holdsTextTokens = false;
};

class ProjectDocument : public ProjectContent,
                        public IoRangeDocument,
                        public ModelChangeTarget,
                        public SfcProgramOwner {
public:
    // A document for the model the main frame has selected: the latch
    // ranges of its family, and, when the model table knows the code, the
    // base unit, the program capacity and the special-device notes (from
    // the data folder).
    explicit ProjectDocument(const CControllerModel& model = CurrentModel());
    ~ProjectDocument() override;
    ProjectDocument(const ProjectDocument&) = delete;
    ProjectDocument& operator=(const ProjectDocument&) = delete;

    // A new project: one program, named "main program", of the main-program
    // kind, selected, its texts in the code page SystemCodePage() names. 0
    // when no program of that kind can be made.
    int32_t OnNewDocument();

    // ---- Program list ----------------------------------------------------
    // Inserts an empty program of the kind before 'position' (appends when
    // it is not below the list length); no renumbering. False when the kind
    // has no program class here.
    bool AddProgram(int32_t position, const std::string& name, int32_t kind);
    // The insert-program command: after program 'index' (at the end for -1
    // or an index outside the list); language 0 SFC, 1 ladder, 2 IL, 3 FBD.
    // Returns the new position, -1 when the program cannot be made.
    int32_t InsertNewProgram(int32_t index, const std::string& name, int32_t language);
    void DeleteProgram(int32_t index);
    void RenumberPrograms();
    int32_t SelectProgram(int32_t index);
    int32_t ActivateProgram(int32_t index);
    void SetActiveProgramIndex(int32_t index);
    bool IsValidProgramIndex(int32_t index) const { return index >= 0 && index < int32_t(programs.size()); }

    CBooleanProgram* GetActiveILProgram() const;
    CLadderProgram* GetActiveLadderProgram() const;
    CFBDProgram* GetActiveFbdProgram() const { return activeFbd; }
    CBooleanToLadder& GetLadderBuilder();
    // SfcProgramOwner: 1 when an SFC program of the list holds the step of
    // the relay; the step comments are the project's device comments.
    int32_t FindInSfcPrograms(const std::string& stepDevice) const override;
    std::string GetStepComment(const std::string& relay) const override;
    void SetStepComment(const std::string& relay, const std::string& comment) override;
    void EnsureCommentStores();
    CDeviceCommentStore& GetDeviceComments();
    void SetErrorText(int32_t stringId);
    void SetCheckErrorText(const std::string& text) { compileErrorText = text; }

    // ---- Conversions of the active program --------------------------------
    int32_t CompileActiveProgram();
    int32_t ConvertLadderToIL();
    int32_t ConvertILToLadder();
    int32_t ConvertToFBD();
    // The IL program becomes an SFC program (its device comment lines
    // dropped); 0 when the active program is no IL program.
    int32_t ConvertToSFC();
    // An SFC program of this project made from the statement list, its
    // master chart rebuilt.
    std::unique_ptr<CSFCProgram> ConvertStatementsToSfc(const std::vector<TextEntry>& statements);
    CSTLToSFCConverter& EnsureSfcConverter();
    // The active program becomes an IL program of its step list; returns the
    // program it replaced (null when it already was an IL program).
    std::unique_ptr<CProgramUnit> MakeILFromActive();
    // Replaces the program of the active entry (same name and position);
    // returns the program it replaced.
    std::unique_ptr<CProgramUnit> ReplaceActiveProgram(int32_t kind, std::unique_ptr<CProgramUnit> program);
    // Undo steps of programs made while no editor showed them.
    ProgramUndoSteps pendingUndo;
    // The IL checker over the active program's statements (with secondPass
    // also the OR-after-output rule): 0, with the IL error text of the first
    // error of codes 20, 22, 23, 28 or 32 as the error text, or 1.
    int32_t CheckCurrentProgram(int32_t secondPass);

    // ---- Project-wide operations -----------------------------------------
    // The display switch: every program name and the comment texts of the
    // programs (those of the SFC programs' ladder and IL blocks and charts,
    // and the FBD networks' comments too), the device comments, the P-label
    // aliases, and the project's title, description and document texts pass
    // through the display-text conversion (document/ProjectTexts.h adds the
    // records' texts).
    void ConvertTextScript();
    // What the last display switch did to the project's texts, so that the
    // next one gives every text it converted back exactly; empty until the
    // first switch after the project was made or read.
    std::optional<ScriptSwitchMemory> lastDisplaySwitch;
    // The code page the project's texts are written in: the one its file
    // names, the one its texts decided or the user chose when it was read;
    // for a new project the code page of the interface that made it. Every
    // writer encodes its copy of the texts into it; the display switch moves
    // it to the other one.
    CodePage textCodePage = SystemCodePage();
    // Compiles every program in list order and stops at the first that
    // fails, or whose size exceeds the program capacity (message 61590).
    int32_t CompileAll(ProjectCommandHost& host);
    // Compile all, then the IL checker over every program's step list.
    void ErrorCheck(ProjectCommandHost& host);
    // The IL checker over the compiled step lists of the programs at
    // programIndexes (an index outside the list is passed over) as one
    // list in that order, each program's contact blocks closed within it.
    // The records' rows count through that list.
    std::vector<CheckError> CheckProgramsAsOneList(const std::vector<int32_t>& programIndexes);
    // The programs holding statements after the project's first END, by
    // index: the controller runs the programs as one list in project order
    // and its scan ends at that END, so they never run.
    std::vector<int32_t> ProgramsAfterEnd() const;
    // Warns of those programs, naming them; nothing when there are none.
    void WarnOfProgramsAfterEnd() const;
    // The same warning after the compile of the active program, when it is
    // one of them.
    void WarnIfActiveProgramNeverRuns() const;
    // Asks, then keeps only the comments of devices some program uses.
    void PurgeUnusedComments();
    void ClearProjectComments();
    void ShowAllComments(int32_t flag);
    // Makes the device-comment rows of every IL program anew from the
    // comments, after the comments changed.
    void RebuildDeviceCommentRows();
    // Empties the undo and redo records that IL programs keep (their texts
    // are of the project as it was before a rewrite such as the display
    // switch).
    void ForgetEditRecords();
    // The devices the programs name (used) and those their operands cover
    // beyond them (covered), each list sorted and without repeats.
    void CollectUsedDevices(std::vector<std::string>& used, std::vector<std::string>& covered) override;

    // IoRangeDocument: the module addresses counted on from the base unit,
    // the module kinds and the I/O range check.
    void AssignModuleAddresses() override;
    std::vector<int32_t> ExpansionModuleTypes() const override;
    int32_t CheckIoRanges(std::vector<std::string>& devices) override;

    // ---- Model -------------------------------------------------------------
    // The model command: the model named (as the text service names its
    // code) becomes the current one when the programs, the I/O allocation
    // and the device value tables of records fit it (ChangeModel). Once it
    // has, the base unit and the program capacity come from the new model's
    // row, the module addresses and the allocation ends are counted again,
    // and message 62732 asks for new expansion settings when the chain does
    // not suit the model (which stays chosen).
    ModelChangeResult ChangeProjectModel(std::string_view modelName, const ProjectRecords& records,
                                         CControllerModel& model = CurrentModel());

    // The controller's model, as the Write and Read commands adopt it: the
    // name goes into the base unit's record at once (SetModelName); the
    // record's counts and the program capacity come from the model table's
    // row of the code, and the I/O allocation ends become the row's counts.
    // With reassignModules the module addresses are then counted again from
    // the new base unit (the ends follow the last module). False, with
    // nothing changed, when the table lacks the code.
    void SetModelName(const std::string& name);
    bool AdoptControllerModel(int32_t modelCode, bool reassignModules);

    // ModelChangeTarget. A document is an open project; the device value
    // tables are those handed to ChangeProjectModel.
    bool IsProjectOpen() const override { return true; }
    std::vector<ValueTableRange> ValueTableRanges() const override;
    std::vector<CProgramUnit*> Programs() override;
    void SetLatchRanges(const LatchRanges& ranges) override;

    // ---- Project file ------------------------------------------------------
    // Asked by the reader when the file names no code page and its texts do
    // not decide one (the question names a few of them): the code page to
    // read them in, nothing when the user cancelled. Unset: the code page
    // of the interface.
    std::function<std::optional<CodePage>(const CodePageQuestion&)> askTextCodePage;
    // True after a read that the user cancelled at that question (it read
    // nothing and returned 0).
    bool lastReadCancelled = false;
    // Reads the file into a fresh project and hands it, the records and the
    // model over only when the whole file was read: 1. On 0 the document,
    // the records and the model are as before, lastFileErrorReason says why
    // (the system's reason, a damaged file or a newer format) and
    // lastFileErrorText is the message naming the file with that reason.
    int32_t ReadProjectFile(const std::string& path, ProjectRecords& records,
                            CControllerModel& model = CurrentModel());
    // The same from an open file (its format version is the current one
    // again afterwards, whatever happened); on 0, lastFileErrorText is
    // 61482, or 62856 for a newer format.
    int32_t ReadProjectFile(CScrambledFile& file, ProjectRecords& records,
                            CControllerModel& model = CurrentModel());
    // Writes the project to a new file beside 'path' and puts it in place
    // only when every write succeeded: 1. On 0 the old file is untouched,
    // lastFileErrorReason says why and message 64401 named the file and the
    // reason (unless silentSave is set).
    int32_t WriteProjectFile(const std::string& path, const ProjectRecords& records,
                             const CControllerModel& model = CurrentModel());
    // Writes the whole project to an open file; false on a write error.
    // The file holds a copy of every text encoded in textCodePage, and its
    // header names that code page when every text went there with its
    // characters; lastWriteFolded names the texts that did not (each
    // written folded into the code page's script, else with '?' for what
    // it lacks), for the caller to say so. The project is left as it was.
    bool WriteProject(CScrambledFile& file, const ProjectRecords& records, const CControllerModel& model);
    std::vector<PlacedText> lastWriteFolded;
    // While set, a write holds every text beyond ASCII as a token, with the
    // table of the tokens and textCodePage after the file's last section,
    // and says so in its header: a copy read back by this program alone
    // (the autosave's), which gives the project back with every text and
    // its code page as they were.
    bool writesTextTokens = false;

    // ---- Fields (beside those of ProjectContent) ---------------------------
    CProgramUnit* activeSfc = nullptr;
    CBooleanProgram* activeIL = nullptr;
    CLadderProgram* activeLadder = nullptr;
    CFBDProgram* activeFbd = nullptr;
    int32_t mainProgramKind = 0;
    std::string lastFileErrorText;
    std::string lastFileErrorReason; // names no file
    std::string compileErrorText;
    int32_t compileAllResult = 0;
    // Synchronous update is on: read by the online worker while the UI
    // thread switches it.
    std::atomic<int32_t> syncUpdate{0};
    // The controller's programs as the last compare read them: the words of
    // each program position, and whether the last statement was END.
    std::vector<int32_t> plcProgramSizes;
    int32_t plcEndPresent = 0;
    int32_t silentSave = 0;
    // The base unit of the project's model (kind -1, its input and output
    // counts, its model name), from the model table.
    ExpansionModule baseUnit;
    std::unique_ptr<CDeviceCommentStore> specialNotes;
    int32_t passwordUnlocked = 0;
    uint8_t transferMask = 0;
    ProjectFileHeader header;
    ProjectFileServices fileServices;

private:
    // The content of a document just constructed: what a file that lacks a
    // section leaves in place.
    ProjectContent ConstructedContent() const;
    void FillConstructedContent(ProjectContent& content) const;
    // Takes the base unit and the capacity from the model table's row of the
    // code; false, with both left as they were, when the table lacks it.
    bool AdoptModel(int32_t modelCode);
    // Counts the module addresses of content's chain on from the base unit
    // and makes the allocation ends the numbers after the last module (the
    // base unit's counts for an empty chain).
    void ReassignModuleAddresses(ProjectContent& content) const;
    // Makes an empty program object of the kind (an SFC program belongs to
    // this document and uses its IL-to-ladder converter); null for an
    // unknown kind.
    std::unique_ptr<CProgramUnit> MakeProgram(int32_t kind);
    // The sections of the project file, with the texts as they are.
    bool WriteProjectSections(CScrambledFile& file, const ProjectRecords& records,
                              const CControllerModel& model);

public:
    // The display-text pass over one program's texts (its rows, blocks or
    // networks; not its name).
    static void ConvertProgramRowTexts(ProgramEntry& entry);

private:
    // Points an IL program at the document's comment stores.
    void AttachComments(CProgramUnit& program, int32_t kind) const;
    void ClearActivePointers();

    int32_t m_family = 0;
    bool m_modelKnown = false;
    int32_t m_modelCapacity = 0;
    std::unique_ptr<CBooleanToLadder> m_ladderBuilder;
    std::unique_ptr<CBooleanToFBD> m_fbdConverter;
    std::unique_ptr<CSTLToSFCConverter> m_sfcConverter;
    // The device value tables while ChangeProjectModel runs.
    const std::vector<DeviceValueTable>* m_changeTables = nullptr;
};

} // namespace qv
