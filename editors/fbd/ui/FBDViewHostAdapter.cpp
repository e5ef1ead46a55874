/*
 * Forwards the view's questions to the editor host, the current model or the open project. The
 * project is fetched anew on each call and may be absent, in which case the methods fall back to a
 * neutral answer or do nothing. Two pieces of state link calls together: m_hit carries a find from
 * SearchOtherProgram to ShowHitInProgram, and m_replaceNotes collects changes between
 * BeginReplaceNotes and EndReplaceNotes.
 */
#include "editors/fbd/ui/FBDViewHostAdapter.h"

#include "core/controller/ControllerModel.h"
#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/CLadderRow.h"
#include "core/services/ResourceStrings.h"
#include "document/CDeviceCommentStore.h"
#include "document/FindAllSearch.h"
#include "document/ProjectDocument.h"
#include "editors/EditorHost.h"
#include "editors/ladder/LadderFind.h"
#include "editors/ladder/LadderReplace.h"
#include "editors/ladder/ProgramReplaceUndo.h"
#include "editors/ladder/ReplaceAllReport.h"
#include "platform/UiServices.h"

namespace qv {

ProjectDocument* FBDViewHostAdapter::Doc() const {
    return m_host.GetProjectDoc();
}

CodePage FBDViewHostAdapter::ProjectTextCodePage() const {
    const ProjectDocument* doc = Doc();
    return doc ? doc->textCodePage : SystemCodePage();
}

bool FBDViewHostAdapter::ProgramAccess() const {
    return m_host.ProgramEditable();
}

bool FBDViewHostAdapter::IsSimulating() const {
    return m_host.IsSimulating();
}

bool FBDViewHostAdapter::IsMonitoring() const {
    return m_host.IsMonitoring();
}

bool FBDViewHostAdapter::OnlineEditMode() const {
    const ProjectDocument* doc = Doc();
    return doc && doc->syncUpdate != 0;
}

int32_t FBDViewHostAdapter::ModelFamily() const {
    return CurrentModel().ModelMode();
}

DeviceRanges FBDViewHostAdapter::ModelRanges() const {
    return CurrentModel().Ranges();
}

void FBDViewHostAdapter::MarkProjectModified() {
    m_host.MarkProjectModified();
}

void FBDViewHostAdapter::SetStatusPaneText(int32_t pane, const std::string& text) {
    m_host.SetStatusPaneText(pane, text);
}

void FBDViewHostAdapter::ShowMessage(int32_t stringId) {
    Ui().MessageBox(ResourceString(stringId));
}

void FBDViewHostAdapter::ShowErrorText(const std::string& text) {
    Ui().MessageBox(text, {}, MsgBox::Ok | MsgBox::IconError);
}

void FBDViewHostAdapter::ShowAllComments(int32_t shown) {
    if (ProjectDocument* doc = Doc()) doc->ShowAllComments(shown);
}

void FBDViewHostAdapter::OpenFindAll(const std::string& preset) {
    m_host.OpenFindAll(preset);
}

int32_t FBDViewHostAdapter::ProgramCount() const {
    const ProjectDocument* doc = Doc();
    return doc ? int32_t(doc->programs.size()) : 0;
}

int32_t FBDViewHostAdapter::ProgramKind(int32_t index) const {
    const ProjectDocument* doc = Doc();
    // An invalid index is reported as SFC, so a caller looking for FBD programs does not take it
    // for one.
    if (!doc || !doc->IsValidProgramIndex(index)) return FBDProgramKind::SFC;
    return doc->programs[size_t(index)].kind;
}

int32_t FBDViewHostAdapter::CurrentProgramIndex() const {
    const ProjectDocument* doc = Doc();
    return doc ? doc->activeProgramIndex : -1;
}

CFBDProgram* FBDViewHostAdapter::FbdProgramAt(int32_t index) {
    ProjectDocument* doc = Doc();
    if (!doc || !doc->IsValidProgramIndex(index) || doc->programs[size_t(index)].kind != FBDProgramKind::FBD)
        return nullptr;
    // Both the recorded kind and the object's real type must be FBD. An entry without a program
    // object also ends in null, as dynamic_cast passes null through.
    return dynamic_cast<CFBDProgram*>(doc->programs[size_t(index)].program.get());
}

// Searches one program from its first row downwards or from its last row upwards, and leaves the
// place in m_hit for ShowHitInProgram. SFC, IL and ladder each have their own branch. Any other
// kind, FBD included, returns false.
bool FBDViewHostAdapter::SearchOtherProgram(int32_t index, const std::string& text, bool instruction,
                                            bool downwards) {
    ProjectDocument* doc = Doc();
    if (!doc || !doc->IsValidProgramIndex(index)) return false;
    ProgramEntry& entry = doc->programs[size_t(index)];
    const SearchDirection direction = downwards ? SearchDirection::Forward : SearchDirection::Backward;
    // Reset before searching so that no row or column of an earlier find survives. Kind and
    // program are filled in even if the search then fails.
    m_hit = FindHit{};
    m_hit.kind = entry.kind;
    m_hit.program = index;
    if (entry.kind == FBDProgramKind::SFC) {
        // The chart row and column of the node whose ladder block holds it.
        LadderFindResult place;
        FindTarget target;
        target.instruction = instruction;
        target.text = text;
        if (!SearchProgramEntry(entry, target, downwards, place)) return false;
        m_hit = MakeProgramHit(entry.kind, index, place.row, place.column);
        return true;
    }
    if (auto* il = dynamic_cast<CBooleanProgram*>(entry.program.get());
        il && entry.kind == FBDProgramKind::IL) {
        // row goes in as the starting row and comes out as the row of the hit. With 20 rows, an
        // upward search starts at 19.
        int32_t row = downwards ? 0 : il->RowCount() - 1;
        const bool found =
            instruction ? il->FindInstruction(text, direction, row) : il->FindDevice(text, direction, row);
        if (found) m_hit.row = m_hit.step = row;
        return found;
    }
    if (auto* ladder = dynamic_cast<CLadderProgram*>(entry.program.get());
        ladder && entry.kind == FBDProgramKind::Ladder) {
        // An empty ladder has to leave here, as the upward start would otherwise index row -1.
        if (ladder->rowCount <= 0) return false;
        // The cursor is saved because the search may move it. A miss puts it back, while a hit
        // leaves it where the search ended.
        const int32_t savedRow = ladder->cursorRow;
        const int32_t savedColumn = ladder->cursorColumn;
        int32_t row = downwards ? 0 : ladder->rowCount - 1;
        int32_t column = 0;
        // An upward search starts at the second to last cell of the last row, so a row of 12 cells
        // starts at column 10. A row that is null leaves the column at 0.
        if (!downwards && ladder->rows[size_t(row)]) column = ladder->rows[size_t(row)]->CellCount() - 2;
        const int32_t found = instruction ? ladder->FindInstruction(text, direction, column, row)
                                          : ladder->FindDeviceFrom(text, direction, column, row);
        if (!found) {
            ladder->cursorRow = savedRow;
            ladder->cursorColumn = savedColumn;
            return false;
        }
        m_hit.row = row;
        m_hit.column = column;
        return true;
    }
    return false;
}

void FBDViewHostAdapter::ShowHitInProgram(int32_t index) {
    // The stored hit counts only if it belongs to this program and is not an FBD hit. Otherwise a
    // bare hit naming just the program is shown. After a find in program 3, a call for program 5
    // therefore opens 5 without the old row and column.
    if (m_hit.program != index || m_hit.kind == FBDProgramKind::FBD) {
        m_hit = FindHit{};
        m_hit.kind = FBDProgramKind::FBD;
        m_hit.program = index;
    }
    m_host.ShowFindHit(m_hit);
}

// ---- Device comments and replace in other programs ----------------------------

std::string FBDViewHostAdapter::DeviceComment(const std::string& device) const {
    ProjectDocument* doc = Doc();
    return doc ? doc->GetDeviceComments().GetComment(device) : std::string();
}

void FBDViewHostAdapter::SetDeviceComment(const std::string& device, const std::string& text) {
    if (ProjectDocument* doc = Doc()) doc->GetDeviceComments().SetComment(device, text);
}

void FBDViewHostAdapter::RemoveDeviceComment(const std::string& device) {
    if (ProjectDocument* doc = Doc()) doc->GetDeviceComments().RemoveComment(device);
}

int32_t FBDViewHostAdapter::ReplaceInOtherProgram(int32_t index, const std::string& oldDevice,
                                                  const std::string& newDevice, bool moveComments) {
    ProjectDocument* doc = Doc();
    if (!doc || !doc->IsValidProgramIndex(index)) return 0;
    LadderReplace others(doc->GetDeviceComments());
    // Outside a replace run m_replaceNotes is empty and a null pointer is passed, so there is no
    // recorder for the changes.
    others.NoteChangesIn(m_replaceNotes.get());
    return others.ReplaceInProgram(doc->programs[size_t(index)], oldDevice, newDevice,
                                   moveComments ? LadderReplace::MoveComment : LadderReplace::LeaveComment);
}

// Starts a fresh recorder and lets go of any earlier one. Without a project the member stays null,
// which makes NoteFbdReplace return at once.
void FBDViewHostAdapter::BeginReplaceNotes() {
    ProjectDocument* doc = Doc();
    m_replaceNotes =
        doc ? std::make_shared<ProgramReplaceUndo>(doc->programs, &doc->GetDeviceComments()) : nullptr;
}

void FBDViewHostAdapter::NoteFbdReplace(int32_t index, CFBDProgram& program, int32_t network,
                                        CElement& element, int32_t role, const std::string& before,
                                        const std::string& after) {
    ProjectDocument* doc = Doc();
    if (!m_replaceNotes || !doc || !doc->IsValidProgramIndex(index)) return;
    // The recorder is told the program first, so that the text noted next is filed under it. This
    // happens for each replaced text, even when the program is the same as before.
    m_replaceNotes->BeginProgram(doc->programs[size_t(index)]);
    m_replaceNotes->NoteFbdText(program, network, element, role, before, after);
}

void FBDViewHostAdapter::EndReplaceNotes(int32_t shownPlaces) {
    // The recorder is moved out before the project is checked, so recording ends even on the early
    // return.
    std::shared_ptr<ProgramReplaceUndo> notes = std::move(m_replaceNotes);
    m_replaceNotes.reset();
    ProjectDocument* doc = Doc();
    if (!doc) return;
    // The shown program is identified by its address alone. It is null when the active index is
    // not valid.
    const void* shown = doc->IsValidProgramIndex(doc->activeProgramIndex)
                            ? doc->programs[size_t(doc->activeProgramIndex)].program.get()
                            : nullptr;
    FinishReplaceAll(doc->programs, &doc->pendingUndo, shown, shownPlaces, notes);
}

std::vector<std::shared_ptr<ProgramUndoStep>>
FBDViewHostAdapter::TakePendingUndo(const CFBDProgram& program) {
    // Fetches what was queued in pendingUndo for this program, the list that EndReplaceNotes hands
    // to FinishReplaceAll. Without a project the result is an empty list.
    ProjectDocument* doc = Doc();
    return doc ? doc->pendingUndo.Take(&program) : std::vector<std::shared_ptr<ProgramUndoStep>>{};
}

} // namespace qv
