/*
 * Joins the open project, the editor windows and the online link: it wires callbacks, keeps the
 * frame's state in step and registers commands with their enable rules. The constructor installs
 * process-wide handlers that point back at the frame, and the destructor takes them out. An edit
 * reaches MarkProjectModified, which voids the compiled state and tells the autosave.
 * RegisterCommands has to fill a map before RefuseProjectCommandsWhileHeld wraps its entries,
 * since ids without an entry are skipped.
 */
#include "app/MainFrame.h"

#include "app/FbdPaletteTree.h"
#include "app/HeldCommands.h"
#include "app/MainFrameDocumentHost.h"
#include "app/display/ProjectTextMessages.h"

#include "print/PrintProgramList.h"

#include "compile/SFCCompileReport.h"
#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "core/program/ViewKind.h"
#include "core/services/CResTextService.h"
#include "core/services/ProjectModified.h"
#include "core/sfc/CSFCChart.h"
#include "document/CommentFileCommands.h"
#include "document/ProjectDocument.h"
#include "editors/EditorView.h"
#include "link/ControllerPasswords.h"
#include "platform/UiServices.h"
#include "print/PrintJobClient.h"
#include "simulator/ProgramPasswordCheck.h"
#include "simulator/ProgramPasswordHost.h"

namespace qv {

// The frame as the program password check and the password commands see
// it.
class MainFrame::PasswordHost : public ProgramPasswordHost, public PasswordCommandHost {
public:
    // One object implements both password interfaces, so the check and the commands act on the
    // same frame state. It only refers to the frame, which owns it.
    explicit PasswordHost(MainFrame& frame) : m_frame(frame) {}
    int32_t ProgramAccess() const override { return m_frame.m_programEditable ? 1 : 0; }
    // Any access other than 0 makes the program editable, and ProgramAccess then reports 1
    // whatever number was set.
    void SetProgramAccess(int32_t access) override { m_frame.m_programEditable = access != 0; }
    int32_t ProjectPasswordState() const override { return m_frame.m_records.projectPassword.state; }
    int32_t ProgramIdState() const override { return m_frame.m_records.identificationCode.state; }
    void ShowEditor(int32_t kind) override { m_frame.ShowEditor(kind); }
    void RefreshIlList() override {
        // The active view may be missing or of another kind; only an IL view is rebuilt.
        EditorView* view = m_frame.m_window.ActiveView();
        if (view && view->Kind() == ViewKind::IL) view->RebuildList();
    }
    // The same dialog as RunPasswordInputDialog: the two interfaces ask for a password under
    // different names, and both must be answered.
    bool AskProgramPassword(std::string& password) override {
        return m_frame.m_window.RunPasswordDialog(password);
    }

    bool RunPasswordLevelDialog(std::string& password, int32_t& levelIndex, bool& prohibitRead) override {
        return m_frame.m_window.RunPasswordLevelDialog(password, levelIndex, prohibitRead);
    }
    bool RunProjectPasswordDialog(std::string& oldPassword, std::string& newPassword, int32_t& levelIndex,
                                  bool& prohibitRead) override {
        return m_frame.m_window.RunProjectPasswordDialog(oldPassword, newPassword, levelIndex, prohibitRead);
    }
    bool RunPasswordModifyDialog(std::string& oldPassword, std::string& newPassword) override {
        return m_frame.m_window.RunPasswordModifyDialog(oldPassword, newPassword);
    }
    bool RunPasswordInputDialog(std::string& password) override {
        return m_frame.m_window.RunPasswordDialog(password);
    }
    void MarkProjectModified() override { m_frame.MarkProjectModified(); }
    void RebuildProjectTree() override { m_frame.BuildProjectTree(); }
    void ShowProgramEditor(int32_t kind) override { m_frame.ShowEditor(kind); }

private:
    MainFrame& m_frame;
};

// The window is only referred to and must outlive the frame. The program folder serves both as the
// autosave's data folder and as the program directory of the project records.
MainFrame::MainFrame(FrameWindow& window, std::string programDir)
    : m_window(window), m_programDir(std::move(programDir)) {
    AutosaveEnvironment environment;
    environment.dataFolder = m_programDir;
    m_autosave = std::make_unique<AutosaveManager>(*this, environment);
    m_passwordHost = std::make_unique<PasswordHost>(*this);
    // The node list starts with exactly one node, the master.
    m_records.canNodes.assign(1, MakeMasterNode());
    m_records.programDirectory = m_programDir;
    SetModelMode(ModelMode::Base);
    // This handler and the compile report below capture this, so they must not stay installed once
    // the frame is gone.
    SetProjectModifiedHandler([this] { MarkProjectModified(); });
    // The SFC compile stays silent while compile-all runs; its texts go to
    // message boxes (the SFC editor moves its cursor to the error cell).
    SFCCompileReport report;
    // The report gets a function rather than a value, so it sees the flag as it is at the moment
    // of a compile.
    report.compileAllRunning = [this] { return m_compileAllFlag; };
    // A chart that does not compile puts the SFC frame's cursor on its
    // error cell when that frame is the active child.
    report.showChartError = [this](const CSFCChart& chart, int32_t showText) {
        EditorView* view = m_window.ActiveView();
        // The cursor moves to the error cell even when showText is 0; only the message box depends
        // on that argument.
        if (view && view->Kind() == ViewKind::SFC) view->ShowCompileError();
        if (!showText) return;
        CResTextService* texts = CResTextService::Instance();
        // Without a text service, or for a code without a text, no box appears rather than an
        // empty one.
        const std::string text = texts ? texts->FindSFCErrStr(chart.errorSlot.code) : std::string();
        if (!text.empty()) Ui().MessageBox(text);
    };
    SetSFCCompileReport(std::move(report));
}

// Empty handlers replace the ones that captured this; a compile or an edit reported later would
// otherwise call into a destroyed frame.
MainFrame::~MainFrame() {
    SetSFCCompileReport({});
    SetProjectModifiedHandler({});
}

void MainFrame::CheckProgramPassword(bool mayAsk) {
    // The qualifier is needed: inside the class the plain name finds this method and hides the
    // free function.
    qv::CheckProgramPassword(m_doc.get(), *m_passwordHost, mayAsk ? 1 : 0);
}

PasswordCommandHost& MainFrame::PasswordCommands() {
    return *m_passwordHost;
}

PrintableView* MainFrame::GetActivePrintableView() {
    // Gives null both without an active view and for a view that cannot be printed, so callers
    // test for one case only.
    return dynamic_cast<PrintableView*>(m_window.ActiveView());
}

int32_t MainFrame::GetModelCode() const {
    return CurrentModel().ModelCode();
}

void MainFrame::BeginPrintRun() {
    // The kind is saved because editors shown during the run change m_viewKind, and EndPrintRun
    // has to return to the one the user had. Each call needs its EndPrintRun.
    m_printRunViewKind = m_viewKind;
    m_window.SetEditorFramesAside();
}

void MainFrame::EndPrintRun() {
    // When no frames were set aside, the windows stay as they are, and so must the view kind, the
    // toolbars and the palette.
    if (!m_window.RestoreEditorFrames()) return;
    // This must be read before m_viewKind is put back, as it tells what the tree shows at the end
    // of the run.
    const bool paletteShown = m_viewKind == ViewKind::FBD;
    m_viewKind = m_printRunViewKind;
    // SFC shows both bars, ladder and FBD only the ladder bar, IL none.
    m_window.ShowEditingToolbars(m_viewKind == ViewKind::SFC, m_viewKind != ViewKind::IL);
    // The palette is touched only if its state differs. A run that ended in FBD but began in
    // ladder compares true with false and passes an empty list, which removes the branch.
    if (paletteShown != (m_viewKind == ViewKind::FBD))
        m_window.SetTreePalette(m_viewKind == ViewKind::FBD ? FbdPaletteTreeItems()
                                                            : std::vector<ProjectTreeItem>{});
}

void MainFrame::PrintIfPrintingAll() {
    if (!m_print.m_bPrintAll) return;
    if (PrintableView* view = GetActivePrintableView()) view->PrintNow();
}

// Every change to the project has to come through here: the compiled result and the match with the
// controller no longer hold after an edit.
void MainFrame::MarkProjectModified() {
    m_modified = true;
    m_compiled = false;
    m_online.inStep = false;
    // The entry records the first change at once, not only at the next
    // autosave: a program ending before that is said at the next start.
    m_autosave->ProjectChanged();
}

// The family is kept in two places, the current model and the online part. Setting it here keeps
// them equal.
void MainFrame::SetModelMode(int32_t family) {
    CurrentModel().SetModelMode(family);
    m_online.SetModelFamily(family);
}

// Two models are compatible when one of the four family tests accepts both. Otherwise both codes
// must have the bits of 0x1001 clear and agree in the bits of 0xC0. By that second rule 0x40 and
// 0x42 match, 0x40 and 0x80 differ in 0xC0, and 0x41 is refused for its lowest bit. The order of
// the arguments does not matter.
bool MainFrame::ModelsCompatible(int32_t codeA, int32_t codeB) {
    using Test = int32_t (*)(int32_t);
    for (Test sameFamily : {Test(IsModelVB8), Test(IsModelQH), Test(IsModelMV200), Test(IsModelMV300)})
        if (sameFamily(codeA) && sameFamily(codeB)) return true;
    return (codeA & 0x1001) == 0 && (codeB & 0x1001) == 0 && (codeA & 0xC0) == (codeB & 0xC0);
}

std::string MainFrame::GetProjectFileName() const {
    // "/data/a.prj" gives "a.prj"; a path without a slash gives an empty name, not the path
    // itself.
    const size_t slash = m_projectPath.rfind('/');
    return slash == std::string::npos ? std::string() : m_projectPath.substr(slash + 1);
}

std::string MainFrame::RecoveredProjectPath() const {
    // Only an open project that has no path of its own is answered with the autosave's copy;
    // otherwise the result is empty.
    return m_doc && m_projectPath.empty() ? m_autosave->CopyOfProject() : std::string();
}

int32_t MainFrame::ActiveProgramKind() const {
    // The index is checked before it is used, so -1 covers both no project and no valid active
    // program.
    if (!m_doc || !m_doc->IsValidProgramIndex(m_doc->activeProgramIndex)) return -1;
    return m_doc->programs[size_t(m_doc->activeProgramIndex)].kind;
}

bool MainFrame::NeedsPrograms() const {
    // An open project with programs is not enough: an editor view must be active too.
    return m_window.ActiveView() != nullptr && m_doc && !m_doc->programs.empty();
}

void MainFrame::LookupProgramPosition(int32_t& firstStep, int32_t& lastStep) const {
    qv::LookupProgramPosition(m_records.printSettings, m_curProgram, firstStep, lastStep);
}

// Call this after the commands are registered in both maps. An id that is missing from its map at
// that time is passed over and stays unguarded there.
void MainFrame::RefuseProjectCommandsWhileHeld(CommandMap& frameMap, CommandMap& documentMap) {
    using namespace FrameCommand;
    namespace Doc = DocumentCommandId;
    // The hold is asked for at each use, so the commands come back by themselves when it ends.
    auto held = [this] { return ProjectHeld(); };
    // New, open, close and the recent projects check the hold themselves.
    RefuseWhileHeld(frameMap,
                    {FileSave,
                     FileSaveAs,
                     AppSave,
                     SelectModel,
                     ImportProgram,
                     InsertProgram,
                     DeleteProgram,
                     RenameProgram,
                     LadderToIL,
                     ILToLadder,
                     ViewIL,
                     ViewLadder,
                     Compile,
                     UsedDevices,
                     BatchComments,
                     Parameters,
                     ProgramPasswordSet,
                     ProgramPasswordDelete,
                     ProjectPasswordSet,
                     ProjectPasswordDelete,
                     NewTable,
                     ImportTable,
                     DeleteTable,
                     RenameTable,
                     CommentFileCommandId::ImportComments,
                     CommentFileCommandId::ClearComments,
                     DisplaySwitch},
                    held);
    // The searches only read the project, but the worker rewrites what they
    // read (their enable rules too, which the idle update asks).
    RefuseWhileHeld(documentMap,
                    {uint32_t(Doc::CompileAll), uint32_t(Doc::ErrorCheck), uint32_t(Doc::PurgeComments),
                     uint32_t(Doc::ProjectInfo), uint32_t(Doc::MemoryProgram), uint32_t(Doc::Find),
                     uint32_t(Doc::FindAlternate), uint32_t(Doc::Replace), uint32_t(Doc::ListFind),
                     uint32_t(Doc::PLabelAlias), uint32_t(Doc::FirmwareUpdate),
                     uint32_t(Doc::PasswordWizard)},
                    held);
}

// The stored functions capture this, so the map must not run commands after the frame is gone.
// Some ids get only an update rule here; the frame gives those commands no handler of its own.
void MainFrame::RegisterCommands(CommandMap& map) {
    using namespace FrameCommand;
    auto always = [](CommandUi& ui) { ui.Enable(true); };
    auto hasDocument = [this](CommandUi& ui) { ui.Enable(m_doc != nullptr); };
    auto needsPrograms = [this](CommandUi& ui) { ui.Enable(NeedsPrograms()); };
    auto disabled = [](CommandUi& ui) { ui.Enable(false); };

    // The wrapping in RefuseProjectCommandsWhileHeld leaves these commands out, so their own rule
    // has to ask for the hold.
    auto projectFree = [this](CommandUi& ui) { ui.Enable(!ProjectHeld()); };
    map.OnCommand(FileNew, [this] { OnFileNew(); });
    map.OnUpdate(FileNew, projectFree);
    map.OnCommand(FileOpen, [this] { OnFileOpen(); });
    map.OnUpdate(FileOpen, projectFree);
    map.OnCommand(FileSave, [this] { OnFileSave(); });
    map.OnUpdate(FileSave, hasDocument);
    map.OnCommand(FileSaveAs, [this] { OnFileSaveAs(); });
    map.OnUpdate(FileSaveAs, hasDocument);
    map.OnCommand(FileClose, [this] { OnFileClose(); });
    // Without a project there is nothing to close.
    map.OnUpdate(FileClose, [this](CommandUi& ui) { ui.Enable(m_doc && !ProjectHeld()); });
    map.OnCommand(SelectModel, [this] { OnSelectModel(); });
    map.OnUpdate(SelectModel, [this](CommandUi& ui) { ui.Enable(m_doc && m_doc->syncUpdate == 0); });
    map.OnCommand(ImportProgram, [this] { OnImportProgram(); });
    // The imported program goes into the open project.
    map.OnUpdate(ImportProgram, hasDocument);
    map.OnCommandRange(RecentFirst, RecentLast, [this](uint32_t id) { OnOpenRecentFile(id); });
    map.OnUpdateRange(RecentFirst, RecentLast, [this](CommandUi& ui) {
        // The offset from the first id is the index in the list: with two recent paths, offsets 0
        // and 1 are enabled and the others are not.
        ui.Enable(!ProjectHeld() && ui.Id() - RecentFirst < m_recent.Paths().size());
    });

    map.OnCommand(InsertProgram, [this] { OnInsertProgram(); });
    map.OnUpdate(InsertProgram, [this](CommandUi& ui) { ui.Enable(m_doc != nullptr); });
    map.OnCommand(DeleteProgram, [this] { OnDeleteProgram(); });
    map.OnUpdate(DeleteProgram, [this](CommandUi& ui) {
        const int32_t data = TreeCommandItem();
        // The range starts one past the first program, which therefore cannot be deleted, though
        // it can be renamed.
        ui.Enable(m_doc && data >= TreeData::FirstProgram + 1 && data <= TreeData::LastProgram);
    });
    map.OnCommand(RenameProgram, [this] { OnRenameProgram(); });
    map.OnUpdate(RenameProgram,
                 [this](CommandUi& ui) { ui.Enable(m_doc && IsProgramItem(TreeCommandItem())); });
    map.OnCommand(LadderToIL, [this] { OnLadderToIL(); });
    map.OnUpdate(LadderToIL, [this](CommandUi& ui) { ui.Enable(m_viewKind == ViewKind::Ladder); });
    map.OnCommand(ILToLadder, [this] { OnILToLadder(); });
    map.OnUpdate(ILToLadder, [this](CommandUi& ui) { ui.Enable(m_viewKind == ViewKind::IL); });
    map.OnCommand(ILToSFC, [this] { OnILToSFC(); });
    map.OnUpdate(ILToSFC, [this](CommandUi& ui) { ui.Enable(m_viewKind == ViewKind::IL); });
    map.OnCommand(ViewIL, [this] { OnViewIL(); });
    // A program locked by its password is shown in the notation it has.
    map.OnUpdate(ViewIL, [this](CommandUi& ui) {
        // IL is offered only from another open view, and not while syncUpdate is set. The check
        // mark is set apart from this, so the notation in use shows checked and disabled.
        ui.Enable(m_doc && m_programEditable && m_viewKind != ViewKind::IL && m_viewKind != ViewKind::None &&
                  m_doc->syncUpdate == 0);
        ui.SetCheck(m_viewKind == ViewKind::IL);
    });
    map.OnCommand(ViewLadder, [this] { OnViewLadder(); });
    map.OnUpdate(ViewLadder, [this](CommandUi& ui) {
        ui.Enable(m_doc && m_programEditable && m_viewKind != ViewKind::Ladder &&
                  m_viewKind != ViewKind::None);
        ui.SetCheck(m_viewKind == ViewKind::Ladder);
    });
    // View > SFC runs only the posted undo of View > IL on an SFC program.
    map.OnCommand(ViewSFC, [this] { OnRestoreChart(); });
    // Both parts are needed, the posted step and its undo; with one alone there is no chart to
    // restore.
    map.OnUpdate(ViewSFC, [this](CommandUi& ui) { ui.Enable(m_postedChartStep && m_postedChartUndo); });
    map.OnUpdate(ViewFBD, disabled);
    map.OnCommand(Compile, [this] { OnCompile(); });
    map.OnUpdate(Compile, [this](CommandUi& ui) {
        // The view kind alone does not suffice, because the frame of that kind may not exist.
        ui.Enable((m_viewKind == ViewKind::Ladder && m_window.HasEditorFrame(ViewKind::Ladder)) ||
                  (m_viewKind == ViewKind::FBD && m_window.HasEditorFrame(ViewKind::FBD)));
    });
    map.OnUpdate(ShowComments, [this](CommandUi& ui) {
        // This rule and the next only take the command away. They never enable it, so when they do
        // not apply, the state set elsewhere stands.
        if (m_window.ActiveView() == nullptr) ui.Enable(false);
    });
    map.OnUpdate(ColumnSetting, [this](CommandUi& ui) {
        if (m_viewKind != ViewKind::Ladder) ui.Enable(false);
    });
    // The device comments of the project: export, import and clear (menu 272).
    map.OnCommand(CommentFileCommandId::ExportComments, [this] { OnExportComments(m_doc.get()); });
    // An import or a clear that changed the comments is an edit of the
    // project, and every editor window shows the comments as they now are.
    map.OnCommand(CommentFileCommandId::ImportComments, [this] {
        // False means that no comment changed. Returning here keeps an unchanged project from
        // being marked as modified and losing its compiled state.
        if (!OnImportComments(m_doc.get(), CurrentModel(),
                              [](const CodePageQuestion& question) { return AskCodePage(question); }))
            return;
        MarkProjectModified();
        ShowChangedDeviceComments();
    });
    map.OnCommand(CommentFileCommandId::ClearComments, [this] {
        if (!OnClearComments(m_doc.get())) return;
        MarkProjectModified();
        ShowChangedDeviceComments();
    });
    for (uint32_t id : {CommentFileCommandId::ExportComments, CommentFileCommandId::ImportComments,
                        CommentFileCommandId::ClearComments})
        map.OnUpdate(id, hasDocument);
    // This command and the batch comments run the same function and share one enable rule.
    map.OnCommand(UsedDevices, [this] { OnDeviceComments(); });
    map.OnUpdate(UsedDevices, needsPrograms);
    map.OnCommand(BatchComments, [this] { OnDeviceComments(); });
    map.OnUpdate(BatchComments, needsPrograms);
    map.OnCommand(ProgramPasswordSet, [this] {
        // The program commands work on the document itself, so they test for one first; the
        // project commands below need only the frame's records.
        if (m_doc) qv::SetActiveProgramPassword(*m_doc, m_records.projectPassword, *m_passwordHost);
    });
    map.OnCommand(ProgramPasswordDelete, [this] {
        if (m_doc) qv::DeleteActiveProgramPassword(*m_doc, m_records.projectPassword, *m_passwordHost);
    });
    map.OnCommand(ProjectPasswordSet,
                  [this] { qv::SetProjectPassword(m_records.projectPassword, *m_passwordHost); });
    map.OnCommand(ProjectPasswordDelete,
                  [this] { qv::DeleteProjectPassword(m_records.projectPassword, *m_passwordHost); });
    for (uint32_t id : {ProgramPasswordSet, ProgramPasswordDelete, ProjectPasswordSet, ProjectPasswordDelete})
        map.OnUpdate(id, hasDocument);
    map.OnCommand(NewTable, [this] { OnNewValueTable(); });
    map.OnUpdate(NewTable, hasDocument);
    map.OnCommand(ImportTable, [this] { OnImportValueTable(); });
    map.OnUpdate(ImportTable, hasDocument);
    map.OnCommand(RenameTable, [this] { OnRenameValueTable(); });
    map.OnCommand(DeleteTable, [this] { OnDeleteValueTable(); });
    map.OnCommand(ExportTable, [this] { OnExportValueTable(); });
    // A negative index means that no value table is selected.
    for (uint32_t id : {RenameTable, DeleteTable, ExportTable})
        map.OnUpdate(id, [this](CommandUi& ui) { ui.Enable(m_doc && SelectedValueTable() >= 0); });
    // The dialog edits the project's copy of the controller documents.
    map.OnUpdate(PlcDocument, [this](CommandUi& ui) {
        const int32_t family = CurrentModel().ModelMode();
        // Only disables, and leaves the command alone for a project of the Base or M7319 family
        // that is not being monitored.
        if (!m_doc || IsMonitoring() || (family != ModelMode::Base && family != ModelMode::M7319))
            ui.Enable(false);
    });
    map.OnCommand(HelpContents, [this] { OnHelpContents(); });
    map.OnUpdate(HelpContents, disabled);
    map.OnCommand(ProgrammingManual, [this] { OnProgrammingManual(); });
    map.OnUpdate(ProgrammingManual, always);
    map.OnCommand(SimSettings, [this] { OnSimSettings(); });
    map.OnUpdate(SimSettings, [this](CommandUi& ui) { ui.Enable(CanEditSimSettings()); });
    map.OnCommand(HexDisplay, [this] { OnHexDisplay(); });
    map.OnUpdate(HexDisplay, [this](CommandUi& ui) {
        // The display applies to live values, so it can be switched only while monitoring or
        // simulating; the check mark shows the kept choice at other times too.
        ui.Enable(IsMonitoring() || IsSimulating());
        ui.SetCheck(m_hexDisplay);
    });
}

} // namespace qv
