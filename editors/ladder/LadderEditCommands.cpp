#include "editors/ladder/LadderEditCommands.h"

#include "core/ladder/CLadderProgram.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "editors/ladder/LadderClipboard.h"
#include "editors/ladder/LadderClipboardCommandState.h"
#include "editors/ladder/LadderClipboardSelection.h"
#include "editors/ladder/LadderCommentTools.h"
#include "editors/ladder/LadderEditorHost.h"
#include "editors/ladder/LadderKeyHandler.h"
#include "editors/ladder/LadderSearchCommands.h"
#include "editors/ladder/LadderSelectAll.h"
#include "editors/ladder/LadderSelection.h"
#include "editors/ladder/LadderUndoHistory.h"
#include "editors/ladder/LadderViewCommandStates.h"
#include "editors/ladder/MaxColumnsSetting.h"
#include "editors/ladder/RowColumnCommands.h"
#include "platform/UiServices.h"

namespace qv {

namespace {

using Cmd = uint32_t;

// A locked (password-protected) program and a running simulation take no
// edit, whatever route a command came by (a popup item has no update).
bool MayEdit(LadderEditorHost& host) {
    return host.EditingAllowed() && !host.IsSimulating();
}

bool MayUndoOrRedo(LadderEditorHost& host) {
    return UndoRedoAllowed(host.EditingAllowed(), host.OnlineSyncMode(), host.IsSimulating());
}

// The project's comments, which a replace that keeps them changed along
// with the program; null without a project.
CDeviceCommentStore* UndoneComments(LadderEditorHost& host) {
    ProjectDocument* doc = host.Document();
    return doc ? &doc->GetDeviceComments() : nullptr;
}

// What every edit that changed the program ends with.
void FinishEdit(LadderEditorHost& host) {
    host.UpdateScrollSizes();
    host.Redraw(true);
    host.MarkProjectModified();
    host.TakeUndoSnapshot();
}

// A copy or cut that found nothing to take says so; the clipboard keeps
// what it held.
void SayWhenNothingTaken(const LadderClipboard& clipboard) {
    if (clipboard.tookNothing) Ui().MessageBox(ResourceString(kLadderNothingToCopyText), {}, MsgBox::Ok);
}

void OnCopy(LadderEditParts& parts) {
    LadderEditorHost& host = parts.host;
    CLadderProgram* program = host.Program();
    if (!program || !MayEdit(host)) return;
    parts.clipboard.CopySelection(*program, ClipboardItemsOf(parts.selection.Records()));
    SayWhenNothingTaken(parts.clipboard);
}

// Cut and paste drop the selection and redraw whatever they did; only a
// change of the program is marked and recorded for undo.
void OnCut(LadderEditParts& parts) {
    LadderEditorHost& host = parts.host;
    CLadderProgram* program = host.Program();
    if (!program || !MayEdit(host)) return;
    const bool changed = parts.clipboard.CutSelection(*program, ClipboardItemsOf(parts.selection.Records()));
    SayWhenNothingTaken(parts.clipboard);
    host.ClearSelection();
    if (changed)
        FinishEdit(host);
    else
        host.Redraw(true);
}

void OnPaste(LadderEditParts& parts) {
    LadderEditorHost& host = parts.host;
    CLadderProgram* program = host.Program();
    if (!program || !MayEdit(host)) return;
    // Over rows selected whole the paste takes the place of exactly those
    // rows, whatever it holds and in either mode; the cursor, left on the
    // row where the drag ended, plays no part.
    const bool pasted =
        parts.selection.FirstWholeRow(*program) >= 0
            ? parts.clipboard.PasteOverRows(*program, ClipboardItemsOf(parts.selection.Records()))
            : parts.clipboard.PasteClipboard(*program, parts.keys.InsertMode() != 0);
    host.ClearSelection();
    if (!pasted) {
        host.Redraw(true);
        return;
    }
    FinishEdit(host);
    host.EnsureCursorVisible();
}

// Marks every cell of every normal row but the last and lists them, with
// the block comments among them and the output comments above their outputs.
void OnSelectAll(LadderEditParts& parts) {
    LadderEditorHost& host = parts.host;
    CLadderProgram* program = host.Program();
    if (!program || !MayEdit(host)) return;
    host.ClearSelection();
    const LadderSelectionItems marked = SelectAllRows(*program);
    // A comment row among the selected rows makes it a selection of whole
    // rows, which takes the block comments in.
    int32_t anchorColumn = 0;
    for (int32_t r = 0; r + 1 < program->rowCount; ++r) {
        const CLadderRow& row = *program->rows[size_t(r)];
        if (row.IsComment()) {
            anchorColumn = -2;
            break;
        }
        if (row.cells.empty()) break;
    }
    if (program->rowCount > 1) {
        const int32_t lastRow = marked.empty() ? 0 : marked.back().row;
        parts.selection.Build(*program, 0, anchorColumn, lastRow);
    }
    host.Redraw(true);
}

void OnUndo(LadderEditParts& parts) {
    LadderEditorHost& host = parts.host;
    CLadderProgram* program = host.Program();
    if (!program || !MayUndoOrRedo(host) || !parts.undo.CanUndo()) return;
    // The selection names cells of the state being replaced.
    host.ClearSelection();
    if (!parts.undo.Undo(*program, UndoneComments(host))) return;
    // The program differs from what was saved, as after any edit.
    host.MarkProjectModified();
    host.UpdateScrollSizes();
    host.Redraw(true);
}

void OnRedo(LadderEditParts& parts) {
    LadderEditorHost& host = parts.host;
    CLadderProgram* program = host.Program();
    if (!program || !MayUndoOrRedo(host) || !parts.undo.CanRedo()) return;
    host.ClearSelection();
    if (!parts.undo.Redo(*program, UndoneComments(host))) return;
    // The program differs from what was saved, as after any edit.
    host.MarkProjectModified();
    host.UpdateScrollSizes();
    host.Redraw(true);
}

void OnMaxColumns(LadderEditParts& parts) {
    LadderEditorHost& host = parts.host;
    CLadderProgram* program = host.Program();
    if (!program) return;
    if (!parts.askMaxColumns) return;
    const int32_t minimum = MinimumColumns(*program);
    const std::optional<uint32_t> columns = parts.askMaxColumns(uint32_t(program->maxColumns), minimum);
    // The dialog refuses a count out of range; one that got through anyway
    // changes nothing.
    if (!columns || CheckMaxColumns(*columns, minimum).messageId != 0) return;
    // The compile applies the saved count and widens the rows to it.
    program->pendingColumns = int32_t(*columns);
    host.RunCompileCommand();
    FinishEdit(host);
}

void ChooseTool(LadderEditParts& parts, int32_t tool) {
    LadderEditorHost& host = parts.host;
    CLadderProgram* program = host.Program();
    if (!program) return;
    const CommentToolResult result = ChooseCommentTool(*program, host.CurrentTool(), tool);
    host.SetCurrentTool(result.tool);
    host.SetPointerCursor(CommentToolCursor(result.tool));
    if (!result.invalidate) return;
    // Element comments change the height of the rows.
    host.UpdateScrollSizes();
    host.Redraw(true);
}

void OnShowAllComments(LadderEditParts& parts) {
    LadderEditorHost& host = parts.host;
    CLadderProgram* program = host.Program();
    if (!program) return;
    host.SetCurrentTool(kToolSelect);
    host.SetPointerCursor(0);
    const int32_t shown = ToggleAllComments(*program);
    host.UpdateScrollSizes();
    host.Redraw(true);
    if (parts.showAllCommentsInProject) parts.showAllCommentsInProject(shown);
}

bool AllCommentsShown(LadderEditorHost& host) {
    const CLadderProgram* program = host.Program();
    return program && program->commentDisplayFlags[kShowAllComments] == 1;
}

void RegisterRowColumnCommands(CommandMap& map, LadderEditParts& parts) {
    using namespace RowColumnCommand;
    for (const int32_t id : {InsertRow, InsertRowPopup, DeleteRow, DeleteRowPopup, InsertColumn,
                             InsertColumnPopup, DeleteColumn, DeleteColumnPopup}) {
        map.OnCommand(Cmd(id), [&parts, id] {
            if (MayEdit(parts.host)) RunRowColumnCommand(parts.host, id);
        });
    }
}

void RegisterClipboardCommands(CommandMap& map, LadderEditParts& parts) {
    using namespace LadderEditCommand;
    for (const Cmd id : {Cmd(Copy), Cmd(RowColumnCommand::PopupCopy)})
        map.OnCommand(id, [&parts] { OnCopy(parts); });
    for (const Cmd id : {Cmd(Cut), Cmd(RowColumnCommand::PopupCut)})
        map.OnCommand(id, [&parts] { OnCut(parts); });
    for (const Cmd id : {Cmd(Paste), Cmd(RowColumnCommand::PopupPaste)})
        map.OnCommand(id, [&parts] { OnPaste(parts); });
    map.OnCommand(SelectAll, [&parts] { OnSelectAll(parts); });

    // Copy and cut run while the program may be edited, so that one that
    // finds nothing to take (the empty cell of a row's step number, say)
    // says so instead of passing unnoticed.
    const auto copyState = [&parts](CommandUi& ui) {
        LadderEditorHost& h = parts.host;
        ui.Enable(CanCopyOrCut(h.EditingAllowed(), h.IsSimulating()) && h.Program());
    };
    map.OnUpdate(Copy, copyState);
    map.OnUpdate(Cut, copyState);

    LadderEditorHost& host = parts.host;
    LadderClipboard& clipboard = parts.clipboard;
    map.OnUpdate(Paste, [&host, &clipboard](CommandUi& ui) {
        ui.Enable(CanPaste(host.EditingAllowed(), host.IsSimulating(), clipboard.HasClipboardFile()));
    });
    map.OnUpdate(RowColumnCommand::PopupPaste, [&host, &clipboard](CommandUi& ui) {
        ui.Enable(CanPasteFromPopup(host.IsSimulating(), clipboard.HasClipboardFile()));
    });
}

void RegisterUndoCommands(CommandMap& map, LadderEditParts& parts) {
    using namespace LadderEditCommand;
    map.OnCommand(Undo, [&parts] { OnUndo(parts); });
    map.OnCommand(Redo, [&parts] { OnRedo(parts); });
    LadderEditorHost& host = parts.host;
    LadderUndoHistory& undo = parts.undo;
    map.OnUpdate(Undo, [&host, &undo](CommandUi& ui) { ui.Enable(MayUndoOrRedo(host) && undo.CanUndo()); });
    map.OnUpdate(Redo, [&host, &undo](CommandUi& ui) { ui.Enable(MayUndoOrRedo(host) && undo.CanRedo()); });
}

void RegisterCommentCommands(CommandMap& map, LadderEditParts& parts) {
    using namespace LadderEditCommand;
    const struct {
        Cmd id;
        Cmd alt;
        int32_t tool;
    } tools[] = {
        {ElementCommentTool, ElementCommentToolAlt, kToolElementComment},
        {BlockCommentTool, BlockCommentToolAlt, kToolBlockComment},
        {OutputCommentTool, OutputCommentToolAlt, kToolOutputComment},
    };
    for (const auto& t : tools)
        for (const Cmd id : {t.id, t.alt})
            map.OnCommand(id, [&parts, tool = t.tool] { ChooseTool(parts, tool); });

    LadderEditorHost& host = parts.host;
    for (const auto& t : tools) {
        if (t.tool == kToolOutputComment) continue;
        map.OnUpdate(t.id, [&host, tool = t.tool](CommandUi& ui) {
            if (!host.EditingAllowed()) {
                ui.Enable(false);
                return;
            }
            ui.SetCheck(host.CurrentTool() == tool);
            ui.Enable(!host.IsSimulating());
        });
    }
    map.OnUpdate(OutputCommentTool, [&parts](CommandUi& ui) {
        LadderEditorHost& h = parts.host;
        // A compile drops the tool.
        if (parts.takeToolReset && parts.takeToolReset()) {
            h.SetCurrentTool(kToolSelect);
            h.SetPointerCursor(0);
        }
        ui.SetCheck(h.CurrentTool() == kToolOutputComment);
        ui.Enable(!h.IsSimulating() && h.EditingAllowed());
    });

    map.OnCommand(ShowAllComments, [&parts] { OnShowAllComments(parts); });
    map.OnUpdate(ShowAllComments, [&host](CommandUi& ui) { ui.SetCheck(AllCommentsShown(host)); });
}

} // namespace

void RegisterLadderEditCommands(CommandMap& map, LadderEditParts& parts) {
    LadderEditorHost& host = parts.host;
    RegisterLadderCommandStates(map, {[&host] { return host.EditingAllowed(); },
                                      [&host] { return host.IsSimulating(); },
                                      [&host] { return host.ProjectOpen(); },
                                      [&host] { return host.OnlineSyncMode(); },
                                      {}});
    RegisterRowColumnCommands(map, parts);
    RegisterClipboardCommands(map, parts);
    RegisterUndoCommands(map, parts);
    RegisterCommentCommands(map, parts);
    map.OnCommand(LadderEditCommand::ListFind, [&parts] { parts.search.OnListFindAtCursor(); });
    map.OnCommand(LadderEditCommand::MaxColumns, [&parts] { OnMaxColumns(parts); });
    map.OnUpdate(LadderEditCommand::MaxColumns, [](CommandUi& ui) { ui.Enable(true); });
}

} // namespace qv
