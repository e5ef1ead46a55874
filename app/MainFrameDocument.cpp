// The frame's side of the project-wide commands: the document's commands
// routed through the frame's command table, what they ask of the frame
// (compile-all's report, the error list and its jumps, their dialogs), the
// device comment dialog and the device value tables of the project tree.
#include "app/MainFrame.h"
#include "app/MainFrameDocumentHost.h"
#include "core/controller/ControllerModel.h"
#include "core/ladder/CLadderProgram.h"
#include "document/FileFailureMessages.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "monitor/ElementTableFile.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/UiServices.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t kTableFileFilterText = 62742;
constexpr int32_t kTableNameTakenText = 62811;
// "文件第%d行的数据有错!..." with the file's own line number, saying that the
// lines from there on were not imported.
constexpr int32_t kTableFileLineErrorText = 66530;
// "文件中没有数值!..." for an empty file or one of a header alone.
constexpr int32_t kTableFileHoldsNoValuesText = 66531;

// The chooser of the table files: text files, a name typed without an
// extension getting ".txt".
FileDialogRequest TableFileRequest(std::string initialFile) {
    FileDialogRequest request;
    request.filter = FormatMessageText(kTableFileFilterText, "*.txt");
    request.defaultExtension = "txt";
    request.initialFile = std::move(initialFile);
    return request;
}

} // namespace

void MainFrame::GotoErrorPosition(int32_t position) {
    if (position < 0 || size_t(position) >= m_errorList.size()) return;
    GotoProjectStep(m_errorList[size_t(position)].row);
}

const DocumentCommand* MainFrame::DocumentCommandOf(int32_t id) {
    if (!m_doc) return nullptr;
    if (m_documentCommandsOf != m_doc.get()) {
        if (!m_documentHost) m_documentHost = std::make_unique<DocumentHost>(*this);
        m_documentCommands = MakeDocumentCommands(*m_doc, *m_documentHost);
        m_documentCommandsOf = m_doc.get();
    }
    for (const DocumentCommand& command : m_documentCommands)
        if (command.id == id) return &command;
    return nullptr;
}

int32_t MainFrame::CompileAllPrograms() {
    // Simulate may be the first to need the host, before any document command.
    return m_doc ? m_doc->CompileAll(DocumentCommandHost()) : 0;
}

void MainFrame::RegisterDocumentCommands(CommandMap& map) {
    namespace Id = DocumentCommandId;
    for (int32_t id : {Id::CompileAll, Id::ErrorCheck, Id::PurgeComments, Id::ProjectInfo, Id::MemoryProgram,
                       Id::Find, Id::FindAlternate, Id::Replace, Id::ListFind, Id::PLabelAlias,
                       Id::FirmwareUpdate, Id::PasswordWizard}) {
        map.OnCommand(uint32_t(id), [this, id] {
            if (const DocumentCommand* command = DocumentCommandOf(id)) command->run();
        });
        map.OnUpdate(uint32_t(id), [this, id](CommandUi& ui) {
            const DocumentCommand* command = DocumentCommandOf(id);
            ui.Enable(command && command->enabled());
        });
    }
}

void MainFrame::ShowFindHit(const FindHit& hit) {
    if (!m_doc || !m_doc->IsValidProgramIndex(hit.program)) return;
    ActivateProgram(hit.program);
    m_curProgram = hit.program;
    SelectActiveProgramItem();
    EditorView* view = m_window.ActiveView();
    if (hit.kind == ProgramKind::IL) {
        if (view) view->GotoStep(hit.row);
        return;
    }
    if (hit.kind == ProgramKind::SFC) {
        // The block that holds the hit keeps it as its cursor.
        if (view) view->ShowFoundNode(hit.nodeRow, hit.nodeColumn);
        return;
    }
    if (hit.kind == ProgramKind::Ladder) {
        if (CLadderProgram* ladder = m_doc->GetActiveLadderProgram()) {
            ladder->cursorRow = hit.row;
            ladder->cursorColumn = hit.column;
        }
    }
    if (view) view->Refresh();
}

void MainFrame::OnDeviceComments() {
    if (!m_doc) return;
    std::vector<std::string> used;
    std::vector<std::string> usedOther;
    m_doc->CollectUsedDevices(used, usedOther);
    m_window.RunDeviceCommentDialog(m_doc->GetDeviceComments(), used, usedOther);
}

void MainFrame::ShowChangedDeviceComments() {
    if (m_doc) m_doc->RebuildDeviceCommentRows();
    m_window.ShowDeviceCommentsAnew();
}

int32_t MainFrame::SelectedValueTable() const {
    const int32_t data = TreeCommandItem();
    if (!IsElementTableItem(data)) return -1;
    return data - TreeData::FirstElementTable;
}

void MainFrame::OnEditValueTable(int32_t index) {
    if (index < 0 || size_t(index) >= m_records.valueTables.size()) return;
    if (m_window.RunValueTableDialog(m_records.valueTables[size_t(index)])) MarkProjectModified();
}

void MainFrame::OnNewValueTable() {
    if (!m_window.RunNewTableDialog(m_records.valueTables)) return;
    BuildProjectTree();
    OnEditValueTable(int32_t(m_records.valueTables.size()) - 1);
    MarkProjectModified();
}

void MainFrame::OnRenameValueTable() {
    const int32_t index = SelectedValueTable();
    if (index < 0) return;
    // The dialog opens on the table's name, which it may keep.
    std::vector<std::string> names;
    std::string name;
    for (size_t i = 0; i < m_records.valueTables.size(); ++i) {
        if (i == size_t(index))
            name = m_records.valueTables[i].name;
        else
            names.push_back(m_records.valueTables[i].name);
    }
    if (!m_window.RunTableNameDialog(names, name)) return;
    // The project file keeps 99 bytes of a name.
    if (size_t(index) < m_records.valueTables.size())
        m_records.valueTables[size_t(index)].name = CutTableName(name, kTableNameFieldBytes);
    BuildProjectTree();
    MarkProjectModified();
}

void MainFrame::OnExportValueTable() {
    const int32_t index = SelectedValueTable();
    if (index < 0 || size_t(index) >= m_records.valueTables.size()) return;
    const DeviceValueTable& table = m_records.valueTables[size_t(index)];
    const std::string path = Ui().ChooseSaveFile(TableFileRequest(table.name));
    if (path.empty()) return;
    std::string reason;
    if (!WriteFileAtomically(path, ElementTableExportText(table), &reason))
        ShowFileFailure(CannotSaveFileText(path, reason));
}

void MainFrame::OnImportValueTable() {
    const std::string path = Ui().ChooseOpenFile(TableFileRequest({}));
    if (path.empty()) return;
    std::string content;
    if (!ReadWholeFile(path, content)) {
        ShowMessage(kCannotOpenFileText);
        return;
    }
    const std::vector<std::string> lines = ElementTableLines(content);
    ElementTableImport import =
        ParseElementTableData(lines, ReadElementTableShape(lines), MonitorModelOf(CurrentModel()));
    // A file that gives no table asks for no name: it says why.
    if (!import.hasTable) {
        if (import.errorFileLine > 0)
            ShowNumberMessage(kTableFileLineErrorText, import.errorFileLine);
        else
            ShowMessage(kTableFileHoldsNoValuesText);
        return;
    }
    auto names = [this] {
        std::vector<std::string> taken;
        for (const DeviceValueTable& table : m_records.valueTables)
            taken.push_back(table.name);
        return taken;
    };
    std::string name = ElementTableNameOfPath(path);
    for (std::vector<std::string> taken = names();
         std::find(taken.begin(), taken.end(), name) != taken.end();) {
        ShowMessage(kTableNameTakenText);
        std::string typed;
        if (!m_window.RunTableNameDialog(taken, typed)) return;
        name = CutTableName(typed, kImportedTableNameBytes);
    }
    // The lines before a bad one make a table of their own.
    import.table.name = name;
    m_records.valueTables.push_back(std::move(import.table));
    BuildProjectTree();
    MarkProjectModified();
    if (import.errorFileLine > 0) ShowNumberMessage(kTableFileLineErrorText, import.errorFileLine);
}

void MainFrame::OnDeleteValueTable() {
    const int32_t index = SelectedValueTable();
    if (index < 0) return;
    if (size_t(index) < m_records.valueTables.size())
        m_records.valueTables.erase(m_records.valueTables.begin() + index);
    BuildProjectTree();
    MarkProjectModified();
}

} // namespace qv
