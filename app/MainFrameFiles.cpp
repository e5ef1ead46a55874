// The main frame's project file commands: new, open (by dialog or by path),
// save, save as, close, the model command and the import of a program.
#include "app/AutosaveCopy.h"
#include "app/FrameDisplaySwitchHost.h"
#include "app/InterfaceLanguage.h"
#include "app/MainFrame.h"
#include "app/display/ProjectTextMessages.h"
#include "app/display/SaveInOneCodePage.h"
#include "canopen/PlacementSettling.h"
#include "core/controller/ControllerModel.h"
#include "core/controller/ControllerModelTable.h"
#include "core/controller/ModelFamilies.h"
#include "core/il/CBooleanProgram.h"
#include "core/il/ILTextLines.h"
#include "core/services/CResTextService.h"
#include "core/services/ModelNames.h"
#include "core/services/ResourceStrings.h"
#include "document/FileFailureMessages.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "document/ProjectTexts.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/FileErrorText.h"
#include "platform/FileFilter.h"
#include "platform/Paths.h"
#include "platform/ShownPath.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>

namespace qv {

namespace {

enum : int32_t {
    kMonitoringText = 61471,        // "PLC处于监控中,请先停止监控!"
    kSaveCaption = 61480,           // "保存文件"
    kModifiedQuestion = 61481,      // "文件已修改，是否保存？"
    kOpenFilter = 61686,            // "工程文件(%s)|%s||"
    kSaveFilter = 61687,            // "工程文件(%s)|%s|所有文件 (*.*)|*.*||"
    kCannotImportNamedFile = 65034, // the file and the reason
    kNotAProgramLine = 65035,       // the reason: the line that is no instruction
    kNoProgramLines = 65038,        // the reason: a file without a line
    kNoColumnLines = 65039,         // the reason: a column file without a quoted field
    kUnreadImportLines = 70103,     // lines of a UTF-8 file that are not UTF-8
    kWrongPassword = 63025,
    kWrongIdentification = 63026,
    kNotInSaveFolder = 64440, // the autosave folder
    kOpenElsewhere = 70801,   // the project is open in another running program
};

// The most bytes of a bad line that the import's message shows.
constexpr size_t kShownImportLineBytes = 60;

constexpr const char* kProjectPattern = "*.zrc";

// Fills every "%s" of a filter text with the pattern.
std::string FilterText(int32_t id, const std::string& pattern) {
    std::string text = ResourceString(id);
    for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + pattern.size()))
        text.replace(at, 2, pattern);
    return text;
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
           std::to_string(local.tm_mday) + " " + std::to_string(local.tm_hour) + ":" +
           std::to_string(local.tm_min) + ":" + std::to_string(local.tm_sec);
}

std::string UpperExtension(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        c = char(std::toupper(uint8_t(c)));
    return ext;
}

// The extension whose reader takes an imported program: the file's own
// when it names one of the import's kinds, else that of the filter entry
// the file was chosen under, as the user asked for that kind.
std::string ImportReaderExtension(const std::string& path, const std::string& filter, int chosenFilter) {
    const std::string own = UpperExtension(path);
    if (own == "TXT" || own == "CSV") return own;
    const std::vector<FileFilterEntry> entries = ParseFileFilter(filter);
    if (chosenFilter < 0 || size_t(chosenFilter) >= entries.size()) return own;
    std::string ext = ExtensionForFilter(&entries[size_t(chosenFilter)], {});
    for (char& c : ext)
        c = char(std::toupper(uint8_t(c)));
    return ext;
}

} // namespace

bool MainFrame::ConfirmCloseProject(bool clearModifiedOnNo) {
    SwitchSimulationOff();
    if (IsMonitoring()) {
        Ui().MessageBox(ResourceString(kMonitoringText));
        return false;
    }
    if (!m_modified) return true;
    switch (Ui().MessageBox(ResourceString(kModifiedQuestion), ResourceString(kSaveCaption),
                            MsgBox::YesNoCancel | MsgBox::IconQuestion)) {
    case MsgBox::IdYes:
        return SaveProject();
    case MsgBox::IdNo:
        if (clearModifiedOnNo) m_modified = false;
        return true;
    default:
        return false;
    }
}

void MainFrame::ResetProjectState() {
    m_modified = false;
    m_records.projectPassword = ProjectPassword{};
    m_records.identificationCode = IdentificationCode{};
    m_programEditable = true;
    m_window.ShowFirstTabPage();
}

void MainFrame::ApplyModelRecord(int32_t modelCode) {
    const ControllerModelRecord* record = FindControllerModel(modelCode);
    if (!record || !m_doc) return;
    m_doc->AdoptControllerModel(modelCode, false);
    const std::string name = ModelNameOfCode(modelCode);
    m_doc->SetModelName(name);
    m_window.SetStatusPaneText(1, name);
}

void MainFrame::ShowTitle() {
    if (!m_window.ActiveView()) return;
    const std::string title = ProjectTitle(m_viewKind);
    m_window.SetChildFrameTitle(title);
    m_window.SetStatusPaneText(0, title);
}

void MainFrame::CloseProject() {
    if (m_viewKind != ViewKind::None) m_window.DestroyEditorFrame(m_viewKind);
    m_window.SetProjectTree({});
    m_doc.reset();
    m_curProgram = -1;
    m_viewKind = ViewKind::None;
    // The editing toolbars go with the editor they serve.
    m_window.ShowEditingToolbars(false, false);
    m_window.SetProjectMenu(false);
    m_projectPath.clear();
    // The title no longer names the closed project.
    m_window.SetChildFrameTitle({});
    m_window.SetStatusPaneText(0, ResourceString(61497));
    m_window.SetStatusPaneText(1, ResourceString(61498));
    ResetControllerStatePanes();
    FollowProjectCodePage();
}

void MainFrame::FollowProjectCodePage() {
    SetSystemCodePage(m_doc ? m_doc->textCodePage : InterfaceCodePage());
}

void MainFrame::OnFileNew() {
    if (ProjectHeld()) return;
    if (!ConfirmCloseProject(true)) return;
    LeaveSyncUpdate();
    if (m_curProgram != -1 || m_doc) CloseProject();
    ResetProjectState();
    NewProjectChoice choice;
    if (!m_window.RunNewProjectDialog(choice)) return;
    static constexpr int32_t kViewOfLanguage[] = {ViewKind::IL, ViewKind::Ladder, ViewKind::FBD};
    const int32_t kind =
        choice.language >= 0 && choice.language <= 2 ? kViewOfLanguage[choice.language] : ViewKind::Ladder;
    const ControllerModelRecord* record = FindControllerModelByName(Trim(choice.modelName));
    if (!record) return;
    const int32_t modelCode = record->modelCode;
    CurrentModel().SetModelCode(modelCode);
    int32_t family = ModelMode::Base;
    if (IsModelQH(modelCode))
        family = ModelMode::QH;
    else if (IsModelVB8(modelCode))
        family = ModelMode::VB8;
    else if (IsModelMV200(modelCode))
        family = ModelMode::MV200;
    else if (IsModelMV300(modelCode))
        family = ModelMode::MV300;
    SetModelMode(family);

    m_doc = std::make_unique<ProjectDocument>(CurrentModel());
    m_doc->mainProgramKind = kind;
    if (!m_doc->OnNewDocument()) {
        m_doc.reset();
        return;
    }
    FollowProjectCodePage();
    m_records = ProjectRecords{};
    ++m_recordsSerial;
    m_records.programDirectory = m_programDir;
    m_records.edsCatalogue = m_edsCatalogue;
    m_records.canNodes.assign(1, MakeMasterNode());
    m_curProgram = m_doc->activeProgramIndex;
    m_viewKind = ViewKind::None;
    m_window.SetProjectMenu(true);
    ShowEditor(ActiveProgramKind());
    BuildProjectTree();
    CheckProgramPassword(true);
    ApplyModelRecord(modelCode);
    m_autosave->ClearAutosaveName();
    m_autosave->AutosaveStep();
    m_records.printSettings.Reset();
    m_print.ResetForProject();
    m_doc->timestamp = LocalTimestamp();
    m_compiled = false;
    m_autosave->UpdateAutosaveEntry();
}

bool MainFrame::ReadProject(const std::string& path, bool fromRecentList) {
    m_readCancelled = false;
    auto doc = std::make_unique<ProjectDocument>(CurrentModel());
    ProjectRecords records;
    records.programDirectory = m_programDir;
    records.edsCatalogue = m_edsCatalogue;
    // A file whose texts do not tell their code page asks which it is, each
    // text shown in both readings; Cancel opens nothing.
    doc->askTextCodePage = [](const CodePageQuestion& question) { return AskCodePage(question); };
    if (!doc->ReadProjectFile(path, records, CurrentModel())) {
        if (doc->lastReadCancelled) {
            m_readCancelled = true;
            return false;
        }
        ShowFileFailure(fromRecentList ? RecentFileDroppedText(path, doc->lastFileErrorReason)
                                       : doc->lastFileErrorText);
        return false;
    }
    LeaveSyncUpdate();
    if (m_doc) CloseProject();
    m_doc = std::move(doc);
    m_doc->askTextCodePage = nullptr;
    FollowProjectCodePage();
    m_records = std::move(records);
    ++m_recordsSerial;
    m_projectPath = path;
    m_modified = false;
    m_programEditable = true;
    // A file of the autosave folder (the one crash recovery offers) is a
    // copy of unsaved work, not a project file: the project has no file of
    // its own, so that Save asks where it goes, and it counts as modified.
    // The copy becomes the project's autosave file, so that it goes once
    // the project is saved elsewhere instead of staying in the folder; the
    // project it belongs to names the window and is where Save starts.
    if (m_autosave->IsInSaveFolder(path)) {
        m_projectPath.clear();
        m_modified = true;
        m_autosave->TakeOverCopy(path);
    } else {
        m_autosave->ProjectFileRead();
    }
    SetModelMode(CurrentModel().ModelMode());
    // The W notes of the network's placement are made again, and nodes
    // stored on each other's bytes are placed anew: the project changed.
    if (SettleNetworkPlacement(m_records.canNodes, *m_doc->specialNotes)) m_modified = true;
    return true;
}

void MainFrame::AskProjectPasswords(bool byPath) {
    // A locked code asks once: the right text unlocks it; a wrong one (said
    // when the project was opened by path) or Cancel counts a failure and
    // leaves the project read-only.
    auto ask = [this, byPath](int32_t& state, int32_t& failures, const std::string& expected,
                              bool identification, int32_t wrongText) {
        std::string entered;
        const bool ok =
            identification ? m_window.RunIdentificationDialog(entered) : m_window.RunPasswordDialog(entered);
        if (ok && entered == expected) {
            state = LockState::Unlocked;
            return;
        }
        ++failures;
        m_programEditable = false;
        if (ok && byPath) Ui().MessageBox(ResourceString(wrongText));
    };
    ProjectPassword& password = m_records.projectPassword;
    if (password.state == LockState::Locked)
        ask(password.state, password.failedAttempts, password.password, false, kWrongPassword);
    IdentificationCode& id = m_records.identificationCode;
    if (id.state == LockState::Locked && (!byPath || m_programEditable))
        ask(id.state, id.failedAttempts, id.code, true, kWrongIdentification);
}

void MainFrame::OnFileOpen() {
    if (ProjectHeld()) return;
    m_compiled = false;
    auto finish = [this] {
        // A copy crash recovery offered and this command did not take stays
        // on offer for the next start.
        m_autosave->EndOffer();
        m_autosave->AutosaveStep();
        m_autosave->UpdateAutosaveEntry();
    };
    if (!ConfirmCloseProject(false)) return finish();
    const std::string path = PromptOpenPath();
    if (path.empty() || !ReadProject(path)) return finish();
    AskProjectPasswords(false);
    m_window.SetProjectMenu(true);
    m_curProgram = m_doc->activeProgramIndex;
    m_viewKind = ViewKind::None;
    BuildProjectTree();
    ShowEditor(ActiveProgramKind());
    SelectActiveProgramItem();
    ShowTitle();
    // Files of the autosave folder stay out of the recent list.
    if (!m_autosave->IsInSaveFolder(path)) AddToRecentFileList(path);
    // The entry and the project record name the project from here on, so
    // that a program opening it next learns of this one.
    m_autosave->UpdateAutosaveEntry();
    SayWhenOpenElsewhere();
    if (FindControllerModel(CurrentModel().ModelCode())) {
        ApplyModelRecord(CurrentModel().ModelCode());
        m_print.ResetForProject();
    }
    finish();
}

bool MainFrame::OpenProject(const std::string& path) {
    const OpenResult result = OpenProjectAt(path, false);
    // As after File > Open: the project opened (from the command line, or
    // dropped on the window) is autosaved at once, and the entry names its
    // copy.
    m_autosave->AutosaveStep();
    m_autosave->UpdateAutosaveEntry();
    return result == OpenResult::Opened || result == OpenResult::Stopped;
}

MainFrame::OpenResult MainFrame::OpenProjectAt(const std::string& path, bool fromRecentList) {
    if (ProjectHeld()) return OpenResult::Stopped;
    if (!ConfirmCloseProject(false)) return OpenResult::Stopped;
    if (path.empty()) return OpenResult::NotRead;
    // A question about the file's code page cancelled stops the open: the
    // file stays in the recent list.
    if (!ReadProject(path, fromRecentList))
        return m_readCancelled ? OpenResult::Stopped : OpenResult::NotRead;
    AskProjectPasswords(true);
    m_window.SetProjectMenu(true);
    m_curProgram = m_doc->activeProgramIndex;
    m_viewKind = ViewKind::None;
    BuildProjectTree();
    ShowEditor(ActiveProgramKind());
    SelectActiveProgramItem();
    ShowTitle();
    AddToRecentFileList(path);
    m_autosave->UpdateAutosaveEntry();
    SayWhenOpenElsewhere();
    if (!FindControllerModel(CurrentModel().ModelCode())) return OpenResult::UnknownModel;
    ApplyModelRecord(CurrentModel().ModelCode());
    m_print.m_PageSetupState = {};
    return OpenResult::Opened;
}

void MainFrame::SayWhenOpenElsewhere() {
    if (m_projectPath.empty() || !m_autosave->ProjectOpenElsewhere()) return;
    Ui().MessageBox(FormatMessageText(kOpenElsewhere, QuotedPath(m_projectPath)), {}, MsgBox::IconWarning);
}

std::string MainFrame::PromptOpenPath() {
    FileDialogRequest request;
    request.filter = FilterText(kOpenFilter, kProjectPattern);
    request.defaultExtension = kProjectPattern;
    // Once after crash recovery: the file it offered.
    request.initialFile = m_autosave->TakeRecoveredFile();
    return Ui().ChooseOpenFile(request);
}

std::string MainFrame::SaveStartFolder() const {
    // The folder of the open project (or of the project a recovered copy
    // belongs to), else of the project last opened or
    // saved (by this program or, through the shared recent list, another
    // one); never the autosave folder, whatever dialog visited it last.
    std::vector<std::string> candidates{m_projectPath, RecoveredProjectPath()};
    candidates.insert(candidates.end(), m_recent.Paths().begin(), m_recent.Paths().end());
    for (const std::string& path : candidates) {
        if (path.empty() || m_autosave->IsInSaveFolder(path)) continue;
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        std::error_code ec;
        if (!folder.empty() && std::filesystem::is_directory(folder, ec)) return folder.string();
    }
    return HomeFolder();
}

std::string MainFrame::ChooseSavePath() {
    FileDialogRequest request;
    request.filter = FilterText(kSaveFilter, kProjectPattern);
    request.defaultExtension = kProjectPattern;
    request.initialFolder = SaveStartFolder();
    // A recovered copy is offered its project's name.
    request.initialFile = std::filesystem::path(RecoveredProjectPath()).filename().string();
    for (;;) {
        const std::string path = Ui().ChooseSaveFile(request);
        // The autosave folder holds copies of unsaved work, which the
        // autosave and the crash recovery replace and remove: a project
        // saved there would be taken for one.
        if (path.empty()) return path;
        if (m_autosave->IsInSaveFolder(path)) {
            Ui().MessageBox(FormatMessageText(kNotInSaveFolder, QuotedPath(m_autosave->SaveFolder())));
            continue;
        }
        // A recovered copy would replace the changes its project file got
        // after the copy's program last read or saved it, and the project
        // its own file as another program saved it: only when asked to; No
        // chooses again.
        if (MayReplaceChangedFile(path)) return path;
    }
}

bool MainFrame::MayReplaceChangedFile(const std::string& path) {
    const std::string question = m_autosave->ReplaceChangedProjectQuestion(path);
    return question.empty() ||
           Ui().MessageBox(question, {}, MsgBox::YesNo | MsgBox::IconWarning) == MsgBox::IdYes;
}

bool MainFrame::PromptSavePath() {
    const std::string path = ChooseSavePath();
    if (path.empty()) return false;
    m_projectPath = path;
    return true;
}

bool MainFrame::SaveProject() {
    return !ProjectHeld() && SaveProjectForTransfer();
}

bool MainFrame::SaveProjectForTransfer() {
    if (m_curProgram == -1 || !m_doc) return false;
    // A path chosen here becomes the project's only once the project was
    // saved there, so that a failed first save asks again next time.
    std::string path = m_projectPath;
    const bool chosen = path.empty();
    if (chosen) {
        path = ChooseSavePath();
        if (path.empty()) return false;
    } else if (!MayReplaceChangedFile(path)) {
        // Another program saved the file since this one read or saved it.
        return false;
    }
    if (!SettleTextsForSave() || !m_doc->WriteProjectFile(path, m_records, CurrentModel())) return false;
    m_projectPath = path;
    m_modified = false;
    // The autosave copy goes: the project file holds what it held.
    m_autosave->ProjectSaved();
    AddToRecentFileList(m_projectPath);
    ShowTitle();
    // A file the project came to here may be open in another program too.
    if (chosen) SayWhenOpenElsewhere();
    return true;
}

bool MainFrame::SettleTextsForSave() {
    FrameDisplaySwitchHost host(*this, m_window);
    return SettleCodePageForSave(host);
}

void MainFrame::OnFileSave() {
    m_window.FocusFrame();
    SaveProject();
}

void MainFrame::OnFileSaveAs() {
    if (m_curProgram == -1 || !m_doc || ProjectHeld()) return;
    // The project takes the new name only when it was saved under it: after
    // a failed write the title, the status bar and the next Save still name
    // the file the project came from.
    const std::string path = ChooseSavePath();
    if (path.empty() || !SettleTextsForSave()) return;
    // The autosave entry follows only a save that succeeded: after a failed
    // one its file still holds the only copy of the unsaved changes.
    if (!m_doc->WriteProjectFile(path, m_records, CurrentModel())) return;
    m_projectPath = path;
    m_modified = false;
    AddToRecentFileList(m_projectPath);
    ShowTitle();
    m_autosave->ProjectSaved();
    SayWhenOpenElsewhere();
}

void MainFrame::OnFileClose() {
    if (ProjectHeld()) return;
    if (!ConfirmCloseProject(true)) return;
    if (!m_doc) return;
    CloseProject();
    m_window.ShowFirstTabPage();
    // Without a project the program leaves no copy and no record of one: a
    // program opening the closed project is not told it is open here.
    m_autosave->ClearAutosaveName();
    m_autosave->UpdateAutosaveEntry();
}

bool MainFrame::OnQueryEndSession() {
    // A print job or an exchange on the worker cannot be cut off.
    if (m_print.m_bPrintJobActive || ProjectHeld()) return false;
    if (!ConfirmCloseProject(true)) return false;
    if (m_doc) {
        CloseProject();
        m_window.ShowFirstTabPage();
    }
    return true;
}

void MainFrame::EndUnasked() {
    m_autosave->LeaveUnasked(m_doc && m_modified);
}

void MainFrame::OnSelectModel() {
    if (!m_doc || ProjectHeld() || !m_window.RunModelSelectDialog()) return;
    const int32_t code = CurrentModel().ModelCode();
    if (!FindControllerModel(code)) return;
    // The dialog's change of model has applied the model's row to the
    // document, counted the module addresses again and said when the
    // expansion chain does not suit the model.
    ApplyModelRecord(code);
}

void MainFrame::OnImportProgram() {
    if (!m_doc || ProjectHeld()) return;
    FileDialogRequest request;
    request.filter = "Text File(*.txt)|*.txt|Text File(*.csv)|*.csv||";
    request.defaultExtension = kProjectPattern;
    int chosenFilter = -1;
    request.chosenFilter = &chosenFilter;
    const std::string path = Ui().ChooseOpenFile(request);
    if (path.empty()) return;
    // The file is read whole first, so that a failure to read it is told
    // apart from a file that holds no program.
    std::string bytes;
    std::string reason;
    if (!ReadWholeFile(path, bytes, &reason)) {
        ShowFileFailure(CannotOpenFileText(path, reason.empty() ? FileErrorReason(EIO) : reason));
        return;
    }
    // The file is checked before its program is named: a file that holds
    // no program is refused, naming its first bad line.
    auto program = std::make_unique<CBooleanProgram>();
    // Its comment rows show the project's comments, now and after a change.
    program->projectComments = &m_doc->GetDeviceComments();
    program->specialNotes = m_doc->specialNotes.get();
    CMemFile file(std::move(bytes));
    CBooleanProgram::ImportFailure failure;
    // A statement file (*.txt) or a column file (*.csv, and any other):
    // a file the reader does not take is refused, naming it.
    const bool statements = ImportReaderExtension(path, request.filter, chosenFilter) == "TXT";
    // Bytes whose code page nothing in the file tells are read in the one
    // their texts decide, else the one the user picks (Cancel imports
    // nothing).
    ImportCodePageChoice choice;
    choice.project = m_doc->textCodePage;
    choice.ask = [](const CodePageQuestion& question) { return AskCodePage(question); };
    const bool imported = statements ? program->ImportFromTextFile2(file, &failure, choice)
                                     : program->ImportFromTextFile(file, &failure, choice);
    if (failure.cancelled) return;
    if (!imported || program->Rows().empty()) {
        std::string line = failure.text.substr(0, FitToByteLength(failure.text, kShownImportLineBytes));
        BlankControlBytes(line);
        const std::string why = imported ? ResourceString(kNoProgramLines)
                                : failure.line == 0
                                    ? ResourceString(kNoColumnLines)
                                    : FormatMessageArgs(kNotAProgramLine, {failure.line, line});
        ShowFileFailure(FormatMessageArgs(kCannotImportNamedFile, {QuotedPath(path), why}));
        return;
    }
    // Lines that could not be read as the file's encoding are said, as the
    // comment import says them.
    if (failure.unreadLines > 0) {
        std::string line = failure.firstUnreadText.substr(
            0, FitToByteLength(failure.firstUnreadText, kShownImportLineBytes));
        BlankControlBytes(line);
        Ui().MessageBox(
            FormatMessageArgs(kUnreadImportLines, {failure.unreadLines, failure.firstUnreadLine, line}), {},
            MsgBox::Ok | MsgBox::IconWarning);
    }
    std::string name;
    if (!m_window.RunProgramNameDialog(name)) return;
    const int32_t position = m_doc->programs.empty() ? 0 : m_doc->programs.back().position + 1;
    ProgramEntry entry;
    entry.kind = ProgramKind::IL;
    entry.program = std::move(program);
    entry.name = name;
    entry.position = position;
    m_doc->programs.push_back(std::move(entry));
    m_doc->RenumberPrograms();
    BuildProjectTree();
    ActivateProgram(int32_t(m_doc->programs.size()) - 1);
    MarkProjectModified();
    SelectActiveProgramItem();
}

void MainFrame::AddToRecentFileList(const std::string& path) {
    m_recent.Add(path);
    if (m_services.recentChanged) m_services.recentChanged();
}

void MainFrame::OnOpenRecentFile(uint32_t id) {
    const size_t index = id - FrameCommand::RecentFirst;
    if (index >= m_recent.Paths().size()) return;
    m_compiled = false;
    const std::string path = m_recent.Paths()[index];
    const OpenResult result = OpenProjectAt(path, true);
    // As after File > Open: the autosave entry names the open project's
    // autosave file, so that a crash from here on is recovered.
    m_autosave->AutosaveStep();
    m_autosave->UpdateAutosaveEntry();
    // A file that cannot be read leaves the list, as its message said; one
    // that opened stays, also when its model is unknown.
    if (result != OpenResult::NotRead) return;
    const auto& paths = m_recent.Paths();
    const auto at = std::find(paths.begin(), paths.end(), path);
    if (at == paths.end()) return;
    m_recent.Remove(size_t(at - paths.begin()));
    if (m_services.recentChanged) m_services.recentChanged();
}

} // namespace qv
