#pragma once
// The main frame's state and commands, without its window: the open project
// and its records, the current program and the editor shown, the modified
// and compiled flags, the project tree's bookkeeping, the project file
// commands, the program management and view switching, and the frame's other
// commands. The Qt main window (CMainFrame) owns one, implements FrameWindow
// for it and routes the command table's ids to it.
#include "app/AutosaveHost.h"
#include "app/AutosaveManager.h"
#include "app/CodeText.h"
#include "app/FrameWindow.h"
#include "app/RecentProjects.h"
#include "app/SimulationRun.h"
#include "canopen/SendSdoRequest.h"
#include "compile/CBooleanChecker.h"
#include "document/CamTableSet.h"
#include "document/DocumentCommands.h"
#include "document/FindAllSearch.h"
#include "document/ProjectRecords.h"
#include "editors/EditorView.h"
#include "link/OnlineState.h"
#include "platform/CommandRouter.h"
#include "print/PrintHost.h"
#include "print/PrintState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class ChartConversionStep;
class PasswordCommandHost;
class ProjectCommandHost;
class ProjectDocument;
struct OnlineUpdatePlan;
struct ProgramSettings;

// Ids of the commands the frame answers.
namespace FrameCommand {
enum : uint32_t {
    FileNew = 32822,
    FileOpen = 32855,
    FileSave = 32776,
    FileSaveAs = 32770,
    FileClose = 32771,
    SelectModel = 32793,
    ImportProgram = 32777,
    InsertProgram = 32772,
    DeleteProgram = 32773,
    RenameProgram = 32779,
    LadderToIL = 32812,
    ILToLadder = 32814,
    ILToSFC = 32815,
    ViewIL = 32827,
    ViewLadder = 32826,
    ViewSFC = 32828,
    ViewFBD = 33000,
    Compile = 32744,
    ShowComments = 32845,
    ColumnSetting = 33004,
    UsedDevices = 32818,
    BatchComments = 32804,
    Parameters = 32759,
    PlcDocument = 32904,
    HelpContents = 32754,
    ProgrammingManual = 33008,
    DisplaySwitch = 33007,
    HexDisplay = 32969,
    SimSettings = 32991,
    CamTables = 33037,
    CanDownload = 33018,
    CanScan = 33019,
    CanUpload = 33030,
    ProgramPasswordSet = 32996,
    ProgramPasswordDelete = 32997,
    ProjectPasswordSet = 32998,
    ProjectPasswordDelete = 32999,
    NewTable = 32985,
    ImportTable = 32986,
    ExportTable = 32976,
    DeleteTable = 32987,
    RenameTable = 32988,
    Connect = 32763,
    AppSave = 57603,
    AppNew = 57600,
    RecentFirst = 57616,
    RecentLast = 57619,
};
}

class MainFrame : public AutosaveHost, public PrintHost {
public:
    // programDir: the data folder, which holds save/ with the autosave
    // files and their list.
    MainFrame(FrameWindow& window, std::string programDir);
    ~MainFrame() override;
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    // The command table entries of the frame's commands.
    void RegisterCommands(CommandMap& map);
    // The entries of the open document's project-wide commands (routed after
    // the active view and before the frame); without a document they are
    // disabled.
    void RegisterDocumentCommands(CommandMap& map);

    // ---- Shared state ---------------------------------------------------------
    ProjectDocument* GetProjectDoc() const { return m_doc.get(); }
    ProjectDocument* GetProjectDoc() override { return m_doc.get(); }
    AutosaveManager& Autosave() { return *m_autosave; }
    PrintState& Print() { return m_print; }
    ProjectRecords& Records() { return m_records; }
    // Counts the times the project's records were replaced (a new, opened or
    // read project); what holds on to a part of them sees that it lapsed.
    uint32_t RecordsSerial() const { return m_recordsSerial; }
    // The eight cam tables belong to the window, not to a project: they stay
    // as they are when a project is opened or closed and are never saved in
    // the project file (cam files and the controller hold them).
    CamTableSet& CamTables() { return m_camTables; }
    // The last SDO request of the send-SDO tool, kept while the program
    // runs (never in the project).
    SendSdoFields& LastSdoRequest() { return m_lastSdoRequest; }
    OnlineState& Online() { return m_online; }
    const std::string& ProgramDir() const { return m_programDir; }
    // The device library's catalogue (reloaded after the EDS wizard): the
    // project's records carry it, now and for every project made or read
    // later, so that adding, pasting and reading nodes find their devices.
    void SetEdsCatalogue(std::vector<EdsCatalogueEntry> catalogue);
    int32_t CurrentProgram() const { return m_curProgram; }
    int32_t ViewKind() const { return m_viewKind; }
    bool IsModified() const override { return m_modified; }
    bool IsCompiled() const { return m_compiled; }
    bool ProgramEditable() const { return m_programEditable; }
    bool IsMonitoring() const { return m_online.monitoring.load(); }
    bool IsSimulating() const { return m_online.simulating.load(); }
    bool IsHexDisplay() const { return m_hexDisplay; }
    RecentProjects& Recent() { return m_recent; }
    std::vector<CodeText>& ErrorTexts() { return m_errorTexts; }
    int32_t LastTreeItem() const { return m_lastTreeItem; }
    // The program type shown before the catalogue page brought up the
    // network editor (-1 none); the project page shows it again.
    int32_t ShownProgramType() const { return m_shownProgramType; }
    void SetShownProgramType(int32_t type) { m_shownProgramType = type; }
    // The type of the document's current program, -1 without one.
    int32_t ActiveProgramKind() const;
    // The rule of the commands that work on the project's programs (used
    // devices, batch comments, parameters): an editor window is active and
    // the project holds a program.
    bool NeedsPrograms() const;

    // Sets the modified flag and clears the compiled flag (every edit).
    void MarkProjectModified();
    void SetModified(bool modified) { m_modified = modified; }
    // Synchronous update: the sender of the update a ladder compile planned
    // (the online commands set it; it runs the frames on their worker), and
    // what leaves the mode, with the controller's flash save, before a
    // project is made, opened or closed. Without a sender the mode ends.
    void SetOnlineUpdateSender(std::function<void(const OnlineUpdatePlan&)> sender) {
        m_onlineUpdateSender = std::move(sender);
    }
    void SetSyncUpdateLeaver(std::function<void()> leaver) { m_syncUpdateLeaver = std::move(leaver); }
    // Whether an exchange on the online worker holds the project now: new,
    // open and close are refused until it has ended.
    void SetProjectHeld(std::function<bool()> held) { m_projectHeld = std::move(held); }
    bool ProjectHeld() const override { return m_projectHeld && m_projectHeld(); }
    // Shuts the commands that change or write the project while it is held
    // (frameMap: the frame's level with the online commands in it; documentMap:
    // the document's level). Called once every entry is registered.
    void RefuseProjectCommandsWhileHeld(CommandMap& frameMap, CommandMap& documentMap);
    // Leaves synchronous update when it is on.
    void LeaveSyncUpdate();
    // The family mode of the model: device ranges and the conversion
    // library's mode follow it.
    void SetModelMode(int32_t family);
    // Two model codes may exchange a program.
    static bool ModelsCompatible(int32_t codeA, int32_t codeB);
    // The part of the project path after its last '/'; empty without one.
    std::string GetProjectFileName() const;
    // The project file a recovered copy belongs to, while the open project
    // is that copy and has no file of its own; empty otherwise.
    std::string RecoveredProjectPath() const;
    // The title and status-pane name of the project: its file name, or the
    // untitled text of the editor kind while it has no file.
    std::string ProjectTitle(int32_t kind) const;

    // What the shell does around the frame's commands.
    struct Services {
        // The recent-project list changed (the menu shows it anew).
        std::function<void()> recentChanged;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // The program password check of the current program (mayAsk: the user
    // may be asked for the password).
    void CheckProgramPassword(bool mayAsk);
    // The frame as the password commands and the password wizard use it.
    PasswordCommandHost& PasswordCommands();

    // AutosaveHost and PrintHost.
    const ProjectRecords& GetProjectRecords() override { return m_records; }
    std::string ProjectPath() const override { return m_projectPath; }
    bool IsPrinting() const override { return m_print.m_bPrinting != 0; }
    void PostCommand(int32_t commandId) override { m_window.PostCommand(uint32_t(commandId)); }
    PrintSettings& GetPrintSettings() override { return m_records.printSettings; }
    PrintState& GetPrintState() override { return m_print; }
    int32_t GetCurrentProgram() const override { return m_curProgram; }
    PrintableView* GetActivePrintableView() override;
    // The print run's editors work off the screen; the editor shown before
    // comes back as it was, with its bars.
    void BeginPrintRun() override;
    void EndPrintRun() override;
    int32_t GetModelCode() const override;
    std::string GetProjectPath() const override { return m_projectPath; }

    // ---- Project tree ----------------------------------------------------------
    void BuildProjectTree();
    void SelectActiveProgramItem();
    void OnTreeSelect();
    // A right click (or the menu key) on the caret item: a program is shown,
    // then the item's menu opens for it.
    void OnTreeContextMenu();
    // The item the tree's commands act on: while a context menu is open the
    // item it was opened on, else the caret item.
    int32_t TreeCommandItem() const;
    // A click or right click on an FBD palette entry while the FBD editor is
    // shown: the entry's tool goes to the view (not while simulating). False
    // when the caret item is no palette entry.
    bool ChoosePaletteTool();
    // Escape in the tree: the palette's tool in hand ends, as Escape in the
    // FBD view ends it (the tree keeps the focus after a palette click).
    void OnTreeEscape();
    void OnTreeDoubleClick(int32_t data);
    // A double click (or a drop) of the device-library tree's item while the
    // network view is shown: item data 1000 + n adds device n of the
    // catalogue to the network as a new slave.
    void AddCatalogueNode(int32_t itemData);
    // The left button went up over the program with item data 'target'
    // after a press on the caret item.
    void OnTreeDrop(int32_t targetData);
    // Whether the drop cursor shows over an item (left button down).
    bool TreeDropAllowed(int32_t dataUnderCursor) const;
    void OnRenameProgram();
    // The tree lost the focus: the last selected item becomes the caret again.
    void RestoreTreeSelection();

    // ---- Editors ----------------------------------------------------------------
    bool ShowEditor(int32_t kind);
    bool CreateEditorFrame(int32_t kind);
    void DestroyEditorFrame(int32_t kind);
    void ActivateProgram(int32_t index) override;
    void RefreshActiveEditor();
    void OnInsertProgram();
    void OnDeleteProgram();
    void OnLadderToIL();
    void OnILToLadder();
    // Shows the IL program as SFC, keeping its protection and display
    // settings; message 61685 when it cannot.
    void OnILToSFC();
    // On an SFC program it asks first, and the IL program's undo can give
    // the chart back (ChartConversionStep).
    void OnViewIL();
    void OnViewLadder();
    // Runs the undo of View > IL on an SFC program that the IL view's Undo
    // posted: the chart takes the IL program's place again.
    void OnRestoreChart();
    void SetProgramEditable(bool editable) { m_programEditable = editable; }

    // ---- Project files -----------------------------------------------------------
    void OnFileNew();
    void OnFileOpen();
    // Opens the project at a path without a file dialog (command line,
    // recent list, dropped file). See the command for the result.
    bool OpenProject(const std::string& path);
    // Refused while the online worker holds the project.
    bool SaveProject();
    // The save a transfer on the online worker asks for while it holds the
    // project and waits for the answer: the hold is its own.
    bool SaveProjectForTransfer();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();
    void CloseProject();
    // Byte rules measure in the open project's code page from here on, or in
    // the interface's when no project is open.
    void FollowProjectCodePage();
    // The open dialog: the chosen path, or empty when it was cancelled.
    std::string PromptOpenPath();
    bool PromptSavePath();
    // The save-as dialog, started in SaveStartFolder(): the chosen path, or
    // empty when it was cancelled. A path in the autosave folder is refused
    // with a message, and the dialog asks again.
    std::string ChooseSavePath();
    // Whether the project may be saved to path: a save that would replace
    // changes saved there by another program (see
    // AutosaveManager::ReplaceChangedProjectQuestion) asks first.
    bool MayReplaceChangedFile(const std::string& path);
    // The folder of the open project, else of the latest project of the
    // recent list whose folder exists, outside the autosave folder; else
    // the home folder.
    std::string SaveStartFolder() const;
    void OnSelectModel();
    void OnImportProgram();
    void OnOpenRecentFile(uint32_t id);
    // Puts a path first in the recent-project list.
    void AddToRecentFileList(const std::string& path);

    // ---- The project's dialogs --------------------------------------------------------
    // Used devices and batch comments (and the tree's comments item): the
    // device comment dialog on the project's comments.
    void OnDeviceComments();
    // The project's device comments changed: IL programs make their comment
    // rows anew and every editor window shows them.
    void ShowChangedDeviceComments();
    // The device value table dialog on table index (the tree's table items).
    void OnEditValueTable(int32_t index);
    // The device value table menu: new, rename and delete of the table
    // selected in the tree.
    void OnNewValueTable();
    void OnRenameValueTable();
    void OnDeleteValueTable();
    // The table's values to a text file, and a table from one (the file
    // chooser of the UI services, then the name dialog while the file's
    // name is taken).
    void OnExportValueTable();
    void OnImportValueTable();
    // The error list of the last error check, and the jump to the row of its
    // record at a position of that list (positions outside it do nothing).
    const std::vector<CheckError>& ErrorList() const { return m_errorList; }
    void GotoErrorPosition(int32_t position);
    // A hit of the find-in-all-programs window: its program becomes current
    // and its editor shows the row (ladder: the cell) of the hit.
    void ShowFindHit(const FindHit& hit);
    // 1 while compile-all runs.
    int32_t CompileAllFlag() const { return m_compileAllFlag; }

    // ---- Simulation ------------------------------------------------------------------
    // The simulated controller the frame runs while simulating.
    SimulationRun& Simulation() { return *m_simulation; }
    // The simulate command: switching on compiles and checks every program
    // first (logic errors: message 62801, nothing starts); switching off
    // returns at once. The active view is refreshed either way.
    void OnSimulate();
    // The simulate command's enable rule: a project and an editor open, not
    // monitoring.
    bool CanSimulate();
    // Called on the scan thread after every scan (the window posts its
    // refresh from here); set before simulation is switched on.
    void SetSimulationScanHandler(std::function<void()> handler) { m_simulationScanEnd = std::move(handler); }
    // Called on the scan thread with the list position of each input rule
    // that fired in a scan (the window posts it to its own thread, where it
    // starts the rule's timer); set before simulation is switched on.
    void SetSimulationRuleHandler(std::function<void(int32_t)> handler) {
        m_simulationRuleFired = std::move(handler);
    }
    // The delay of the rule at a list position, in ms (0 to one day), for
    // its timer; -1 when the list holds no rule there.
    int32_t SimRuleDelay(int32_t rule) const;
    // The action of the rule at a list position as a job for a worker (see
    // SimulationRun::RuleActionJob); empty when the list holds no rule there.
    std::function<SimWriteResult()> SimRuleActionJob(int32_t rule);
    // The simulation settings command: the rules dialog on a copy of the
    // project's rules, which replaces them on OK (the project is then
    // modified when they changed). Enabled with a project and its editor
    // open, the shown program not locked, while no simulation runs.
    void OnSimSettings();
    bool CanEditSimSettings() const;
    // On the window's thread after a scan: takes the new display image,
    // shows the run and error state in panes 3 and 6 and has the active view
    // repaint its values.
    void OnSimulatedScan();
    // The texts of panes 3 and 6 (with the error text for pane 6's tip) for
    // the current simulation state.
    std::string SimulationRunPaneText() const;
    std::string SimulationStatusPaneText() const;
    std::string SimulationStatusTip() const;
    // Panes 6 and 8 back to their bare labels: no controller state is known
    // (no simulation, no monitor).
    void ResetControllerStatePanes();

    // ---- Other commands ------------------------------------------------------------
    // The desktop session is ending (logout, shut-down): the project closes
    // as the close command closes it, with its question to save changes.
    // False refuses the end of the session: the project is held by an
    // exchange or a print job, or the question was cancelled (the project
    // stays open with its changes).
    bool OnQueryEndSession();
    // The program ends at a signal (logout, shutdown) with no one to ask:
    // changes not saved stay in the autosave file for the next start to
    // offer; otherwise the program leaves no entry and no file behind.
    void EndUnasked();
    // Moves to a step counted over the whole project.
    void GotoProjectStep(int32_t step);
    // Shows the statement at which the connected controller stopped on a
    // program error (read from it beforehand, with every program compiled):
    // its program becomes current and its editor moves there. Nothing
    // happens for step 0 or a step the step lists do not reach.
    void GotoControllerErrorStep(int32_t errorStep);
    // Compiles every program of the project as the compile-all command does;
    // 1 when all compiled.
    int32_t CompileAllPrograms();
    void OnHexDisplay() { m_hexDisplay = !m_hexDisplay; }
    void OnCompile();
    void OnHelpContents();
    void OnProgrammingManual();
    // The print range of the current program, when the print settings hold
    // one; the outputs are left as they are otherwise.
    void LookupProgramPosition(int32_t& firstStep, int32_t& lastStep) const;

    // ---- Read and Write commands -------------------------------------------------
    // A new empty project of the current model to read a controller into;
    // it becomes the frame's document. Null when none could be made.
    ProjectDocument* NewReadDocument();
    // The project has no file any more: the next save asks for one.
    void ClearProjectPath() { m_projectPath.clear(); }
    // Closes the current program's editor; no program and no view are
    // current after it, and the document stays open.
    void CloseProgramView();
    // After a read: the tree rebuilt, the active program's editor shown and
    // its item selected, the print setup to be made again.
    void ShowReadProject();
    // The frame as the document's commands see it (compile-all's report of
    // a failed program, the error list).
    ProjectCommandHost& DocumentCommandHost();
    int32_t monitorWindows = 0; // open device-monitor windows
    int32_t customMonitorWindows = 0;

private:
    // Before a save: the project's texts go into the file in one code page,
    // the user choosing where they cannot (app/display/SaveInOneCodePage.h).
    // False when the save is not to go on.
    bool SettleTextsForSave();
    // The preamble of New, Open and Close: false when the command stops.
    bool ConfirmCloseProject(bool clearModifiedOnNo);
    // Ends the simulation; its run state leaves pane 3 and the controller
    // state panes show their bare labels again.
    void SwitchSimulationOff();
    // The document's program names and the element-memory table names.
    ProjectTreeContent TreeContent() const;
    void ResetProjectState();
    void ApplyModelRecord(int32_t modelCode);
    void ShowTitle();
    // Reads a project file into a new document, which then replaces the
    // open project (closed first) and takes the path. False (message shown,
    // naming the file and the reason; for an entry of the recent list, also
    // that it leaves the list) when the read fails: the open project stays
    // as it was.
    bool ReadProject(const std::string& path, bool fromRecentList = false);
    // What became of an open by path.
    enum class OpenResult {
        Opened,
        Stopped,      // refused, or the save question was cancelled
        NotRead,      // the file could not be read (message shown)
        UnknownModel, // opened, but its model is not in the table
    };
    // OpenProject, telling how it ended; fromRecentList as for ReadProject.
    OpenResult OpenProjectAt(const std::string& path, bool fromRecentList);
    // After a project was opened, or saved into a file it did not have:
    // says so when another running program has the same project file open,
    // since each would save over the other's changes.
    void SayWhenOpenElsewhere();
    void AskProjectPasswords(bool byPath);
    // The active IL program becomes a ladder program with the settings and
    // the ladder editor shows it; false (message 61685) when it cannot.
    bool ConvertActiveToLadder(const ProgramSettings& settings);
    // In print-all mode the editor just shown prints its program at once.
    void PrintIfPrintingAll();
    // Makes a program current and has its editor show an entry of its step
    // list.
    void ShowProgramEntry(int32_t program, int32_t position);
    // The undo (true) or redo of View > IL on an SFC program, run later from
    // the command queue: View > SFC for the undo, View > IL for the redo.
    void PostChartConversionStep(std::shared_ptr<ChartConversionStep> step, bool undo);

    FrameWindow& m_window;
    std::string m_programDir;
    std::vector<EdsCatalogueEntry> m_edsCatalogue;
    std::unique_ptr<ProjectDocument> m_doc;
    ProjectRecords m_records;
    CamTableSet m_camTables;
    SendSdoFields m_lastSdoRequest;
    OnlineState m_online;
    RecentProjects m_recent;
    // The last ReadProject stopped at the question about the file's code
    // page, cancelled: nothing was read, and nothing is said.
    bool m_readCancelled = false;
    std::vector<CodeText> m_errorTexts;
    Services m_services;
    std::function<void(const OnlineUpdatePlan&)> m_onlineUpdateSender;
    std::function<void()> m_syncUpdateLeaver;
    std::function<bool()> m_projectHeld;

    // A step of View > IL on an SFC program posted to the command queue.
    std::shared_ptr<ChartConversionStep> m_postedChartStep;
    bool m_postedChartUndo = false;

    int32_t m_curProgram = -1;
    int32_t m_viewKind = ViewKind::None;
    // The view kind shown when the print run began.
    int32_t m_printRunViewKind = ViewKind::None;
    int32_t m_shownProgramType = -1;
    int32_t m_lastTreeItem = 2;
    // The item whose context menu is open; TreeData::None without one.
    int32_t m_treeMenuItem = TreeData::None;
    bool m_treeClickArmed = false;
    std::string m_projectPath;
    uint32_t m_recordsSerial = 0;
    bool m_modified = false;
    bool m_compiled = false;
    bool m_programEditable = true;
    bool m_hexDisplay = false;
    PrintState m_print;
    std::unique_ptr<AutosaveManager> m_autosave;
    class PasswordHost;
    std::unique_ptr<PasswordHost> m_passwordHost;
    // The document's commands, made for the document they act on.
    class DocumentHost;
    std::unique_ptr<DocumentHost> m_documentHost;
    const DocumentCommand* DocumentCommandOf(int32_t id);
    std::vector<DocumentCommand> m_documentCommands;
    const ProjectDocument* m_documentCommandsOf = nullptr;
    std::vector<CheckError> m_errorList;
    int32_t m_compileAllFlag = 0;
    std::unique_ptr<SimulationRun> m_simulation = std::make_unique<SimulationRun>();
    std::function<void()> m_simulationScanEnd;
    std::function<void(int32_t)> m_simulationRuleFired;
    // The index of the device value table selected in the tree; -1 when
    // no table item is.
    int32_t SelectedValueTable() const;
};

} // namespace qv
