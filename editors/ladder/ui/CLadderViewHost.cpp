// What the ladder view does for its editing parts: the LadderEditorHost and
// LadderSearchHost calls, the hot-key file and the help key.
#include "editors/ladder/ui/CLadderView.h"
#include "editors/ladder/ui/CLadderViewSearchHost.h"

#include "core/ladder/LadderTypes.h"
#include "core/services/CResTextService.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "editors/ladder/InstructionHelp.h"
#include "editors/ladder/LadderClipboardSelection.h"
#include "editors/ladder/LadderCommentEditing.h"
#include "editors/ladder/LadderFollowScroll.h"
#include "editors/ladder/LadderRowRelayout.h"
#include "editors/ladder/ui/CLadderIODlg.h"
#include "editors/ladder/ui/DesktopManualViewer.h"
#include "editors/ladder/ui/LadderCommentDialogRunner.h"
#include "editors/ladder/ui/LadderToolCursor.h"
#include "link/OnlineState.h"
#include "platform/UiServices.h"

#include <QScrollBar>

#include <utility>

namespace qv {

namespace {

// ToggleMonitor hands this id to the command router; without a router the call does nothing.
constexpr uint32_t kMonitorCommand = 32808;

} // namespace

// ---- LadderEditorHost --------------------------------------------------------

CLadderProgram* CLadderView::Program() {
    // The member is refreshed on each call, so code that reads m_program afterwards sees the
    // program current at this call. The result can be null, and callers have to test it.
    m_program = GetCurrentProgram();
    return m_program;
}

// Null means that no project is open. Otherwise the pointer refers to the store inside the
// document, so it must not be kept beyond the document's life.
const DeviceCommentSource* CLadderView::DeviceComments() {
    ProjectDocument* doc = m_host.GetProjectDoc();
    return doc ? &doc->GetDeviceComments() : nullptr;
}

// The list is returned by value: a caller's copy does not follow later alias changes in the
// document. With no project it is empty.
std::vector<PLabelAlias> CLadderView::LabelAliases() {
    const ProjectDocument* doc = m_host.GetProjectDoc();
    return doc ? doc->aliases : std::vector<PLabelAlias>{};
}

bool CLadderView::EditingAllowed() {
    return m_host.ProgramEditable();
}

bool CLadderView::IsSimulating() {
    return m_host.IsSimulating();
}

bool CLadderView::IsMonitoring() {
    return m_host.IsMonitoring();
}

bool CLadderView::IsConnected() {
    return m_host.GetOnlineState().IsConnected();
}

// Without a project the answer is false; any nonzero syncUpdate counts as on.
bool CLadderView::OnlineSyncMode() {
    const ProjectDocument* doc = m_host.GetProjectDoc();
    return doc && doc->syncUpdate != 0;
}

void CLadderView::MarkProjectModified() {
    m_host.MarkProjectModified();
}

// The text is kept in m_modeText as well as sent to pane 5 of the status bar, so the view still
// has it after the call.
void CLadderView::SetModeText(const std::string& text) {
    m_modeText = text;
    m_host.SetStatusPaneText(5, text);
}

void CLadderView::RunCompileCommand() {
    m_host.OnCompile();
}

void CLadderView::UpdateScrollSizes() {
    UpdateScrollBars();
}

// The short form records a step with no device comment changes. It goes through the overload
// below, so the check for a changed program applies here too.
void CLadderView::TakeUndoSnapshot() {
    TakeUndoSnapshot(DeviceCommentChanges{});
}

// Both arguments are moved into the undo history, so the caller gives them up. With no current
// program nothing is recorded and the history stays as it was.
void CLadderView::TakeUndoSnapshot(DeviceCommentChanges commentChanges,
                                   std::shared_ptr<ProgramReplaceUndo> otherPrograms) {
    CLadderProgram* program = GetCurrentProgram();
    if (!program) return;
    if (program != m_historyProgram) {
        // The history of another program is of no use for this one.
        m_undo.ClearAll();
        // Remembering the program here lets its next snapshot add to the history. If this were
        // left out, each snapshot would find a different program and clear the steps before it.
        m_historyProgram = program;
    }
    m_undo.TakeSnapshot(*program, std::move(commentChanges), std::move(otherPrograms));
}

// The update is only queued, and Qt merges several requests into one paint, so calling this
// repeatedly during one edit costs little.
void CLadderView::Redraw(bool) {
    // The whole viewport is painted each time: erase or not looks the same.
    viewport()->update();
}

int32_t CLadderView::ClientHeight() {
    return viewport()->height();
}

// Code and text stay in members after the box closes. Without the text service the box still
// appears, with an empty message, and the code is kept all the same.
void CLadderView::ShowLadderError(int32_t code) {
    m_errorCode = code;
    const CResTextService* texts = CResTextService::Instance();
    m_errorText = texts ? texts->FindLadErrorStr(code) : std::string();
    Ui().MessageBox(m_errorText, {}, MsgBox::IconError);
}

void CLadderView::SetCurrentTool(int32_t tool) {
    // The old tool is compared before it is overwritten, so choosing the same tool again causes no
    // repaint. The paint runs later from the event loop and therefore already sees the new tool.
    if (tool != m_currentTool) viewport()->update();
    m_currentTool = tool;
}

void CLadderView::ResetPointer() {
    viewport()->setCursor(Qt::ArrowCursor);
}

void CLadderView::SetPointerCursor(int32_t resource) {
    viewport()->setCursor(qv::ToolCursorShape(resource));
}

// The two directions follow different things: the vertical position is worked out from the
// program's own cursor, the horizontal one from the hit cell passed in. Each calculation gets the
// present scroll value and the viewport size along its axis.
void CLadderView::FollowCursor(int32_t hitRow, int32_t hitColumn) {
    CLadderProgram* program = GetCurrentProgram();
    if (!program) return;
    const LadderViewGeometry& geometry = m_painter.Geometry();
    const int32_t rowSpan = geometry.rowSpan;
    const int32_t y = FollowCursorRow(*program, Zoom(), geometry.cellWidth, rowSpan,
                                      {verticalScrollBar()->value(), viewport()->height()});
    // The scroll bar limits the value to its range, so a result past the last row stops at the
    // maximum. The range must be up to date before this call, which is the work of
    // UpdateScrollBars.
    verticalScrollBar()->setValue(y);
    const int32_t x = FollowHitCell(*program, hitRow, hitColumn, geometry.cellWidth,
                                    {horizontalScrollBar()->value(), viewport()->width()});
    horizontalScrollBar()->setValue(x);
}

bool CLadderView::ProjectOpen() {
    return m_host.GetProjectDoc() != nullptr;
}

// The shown flag drops even when there is no program, so a selection mark cannot outlive the
// program it belonged to.
void CLadderView::ClearSelection() {
    m_selectionShown = false;
    if (CLadderProgram* program = GetCurrentProgram()) m_selection.Clear(*program);
    viewport()->update();
}

void CLadderView::DeleteSelection() {
    CLadderProgram* program = GetCurrentProgram();
    if (!program) return;
    // The selection records tell the clipboard code what to delete, so they are read before the
    // selection is cleared.
    m_clipboard.DeleteSelection(*program, ClipboardItemsOf(m_selection.Records()));
    m_selection.Clear(*program);
    m_selectionShown = false;
    // Deleting can change how much there is to scroll, so the ranges are worked out again before
    // the repaint.
    UpdateScrollBars();
    viewport()->update();
}

// The qv:: prefix is needed: inside the class the plain name finds this member, not the free
// function. Any nonzero outputFlag becomes true.
void CLadderView::RelayoutRow(int32_t row, int32_t outputFlag) {
    if (CLadderProgram* program = GetCurrentProgram()) qv::RelayoutRow(*program, row, outputFlag != 0);
}

// Shared end of the three comment edits. Only a result of 1 counts as a change; other results just
// repaint. The snapshot is taken after the edit, so it holds the program with the new comment. The
// edit runs before this returns, which keeps the callers' captures by reference valid.
void CLadderView::RunComment(const std::function<int32_t()>& edit) {
    if (edit() == 1) {
        UpdateScrollBars();
        TakeUndoSnapshot();
    }
    viewport()->update();
}

void CLadderView::EditBlockComment(CLadderRow& row, const std::string& typedText) {
    CLadderProgram* program = GetCurrentProgram();
    if (!program) return;
    // Empty text becomes a null pointer, so the editing code can tell a call without typed text
    // from one that brings some.
    const std::string* typed = typedText.empty() ? nullptr : &typedText;
    const int32_t insert = m_keys.InsertMode();
    RunComment([&] {
        return qv::EditBlockComment(*program, row.rowNumber, insert != 0, typed,
                                    MakeCommentDialogRunner(this));
    });
}

void CLadderView::EditOutputComment(CLadderRow& row, const std::string& typedText) {
    CLadderProgram* program = GetCurrentProgram();
    if (!program) return;
    const std::string* typed = typedText.empty() ? nullptr : &typedText;
    RunComment(
        [&] { return qv::EditOutputComment(*program, row.rowNumber, typed, MakeCommentDialogRunner(this)); });
}

// Element comments go into the document's device comment store, not into the row, so a project is
// required and the row argument stays unused.
void CLadderView::EditElementComment(CLadderRow&, CLadderCell& cell) {
    ProjectDocument* doc = m_host.GetProjectDoc();
    if (!doc) return;
    RunComment([&] {
        return qv::EditElementComment(cell, doc->GetDeviceComments(), MakeCommentDialogRunner(this));
    });
}

// Runs the statement dialog modally and copies its outcome into a result of its own, because the
// dialog is gone on return. Anything but acceptance gives nullopt. It also runs without a program
// or project: the caller is then LadderProgram, the aliases are null, or the dialog keeps its own
// cursor column.
std::optional<EntryDialogResult> CLadderView::RunEntryDialog(const EntryDialogRequest& request) {
    CLadderProgram* program = GetCurrentProgram();
    const ProjectDocument* doc = m_host.GetProjectDoc();
    StatementEntryContext context;
    context.caller = program && program->programKind == ProgramSfcBlock ? EntryCaller::SfcLadderBlock
                                                                        : EntryCaller::LadderProgram;
    context.aliases = doc ? &doc->aliases : nullptr;
    // The question is put to the host whenever the dialog calls this, not answered once
    // beforehand.
    context.transitionSelected = [this] { return m_host.ChartTransitionSelected(); };
    CLadderIODlg dialog(context, this);
    dialog.statementText = request.text;
    dialog.caption = ResourceString(request.caption);
    dialog.initialPicture = request.pictureIndex;
    dialog.pictureEnabled = request.pictureListEnabled;
    if (program) dialog.cursorColumn = program->cursorColumn;
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const StatementAcceptance& accepted = dialog.Result();
    EntryDialogResult result;
    result.statementClass = accepted.statementClass;
    result.tokens = accepted.tokens;
    result.operandCount = accepted.operandCount;
    result.compareLink = accepted.compareLink;
    result.resultOperand = accepted.resultOperand;
    return result;
}

void CLadderView::FindAtCursor() {
    m_search->OnListFindAtCursor();
}

void CLadderView::ToggleMonitor() {
    // The main frame's monitor command, which asks this view to start or
    // stop monitoring.
    if (m_router) m_router->Execute(kMonitorCommand);
}

void CLadderView::ShowInstructionHelp() {
    CLadderProgram* program = GetCurrentProgram();
    DesktopManualViewer viewer;
    // With no program the call still goes out, with a null program and position 0, 0; the callee
    // has to cope with that. The viewer lives only for this call.
    qv::ShowInstructionHelp(program, program ? program->cursorRow : 0, program ? program->cursorColumn : 0,
                            m_host.ProgramDir(), viewer);
}

// Monitoring is tested first, so if both modes were reported only the controller's bit would be
// forced. With neither mode the call does nothing. In simulation the view repaints only when the
// host reports success.
void CLadderView::ForceBit(const std::string& device) {
    if (m_host.IsMonitoring()) {
        // The controller's bit, on the link worker; the next cycle shows it.
        m_host.ForceMonitoredBit(device);
        return;
    }
    if (!m_host.IsSimulating()) return;
    if (m_host.ForceSimulatedBit(device)) viewport()->update();
}

// ---- Search ------------------------------------------------------------------

void CLadderView::SendFind(const FindRequest& request) {
    m_search->OnFind(request);
}

void CLadderView::SendReplace(const ReplaceRequest& request, int32_t param) {
    m_search->OnReplace(request, param);
}

// ---- HotKeyTableOwner ----------------------------------------------------------

void CLadderView::SaveHotKeys() {
    m_keys.SaveHotKeys(HotKeyFilePath());
}

} // namespace qv
