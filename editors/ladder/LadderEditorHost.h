#pragma once
// What the instruction input, the row and column commands and the keyboard
// editing need of the ladder view and the main frame around them. The view
// implements it; the other editing features (selection, undo, re-layout,
// comments, find, help) stay the view's, reached through these calls.
#include "document/PLabelAlias.h"
#include "editors/ladder/EntryDialogExchange.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class CLadderProgram;
class ProjectDocument;
class CLadderRow;
class CLadderCell;
class DeviceCommentSource;

// The set-value dialog's opening of an online double click: the element's
// mnemonic, its width flag (1 double word, 2 float, 0 word) and devices.
struct SetValueRequest {
    std::string mnemonic;
    int32_t widthFlag = 0;
    std::string bitDevice;
    std::string wordDevice;
};

// The states of the ladder view's popup menu items that change.
struct LadderPopupStates {
    bool undoEnabled = false;
    bool redoEnabled = false;
    bool deleteRowEnabled = true;
    bool commentsChecked = false;
};

class LadderEditorHost {
public:
    virtual ~LadderEditorHost() = default;

    // The program shown; null when there is none.
    virtual CLadderProgram* Program() = 0;
    virtual const DeviceCommentSource* DeviceComments() { return nullptr; }
    virtual std::vector<PLabelAlias> LabelAliases() { return {}; }

    // The main frame's state.
    virtual bool EditingAllowed() { return true; }
    virtual bool IsSimulating() { return false; }
    virtual bool IsMonitoring() { return false; }
    virtual bool IsConnected() { return false; }
    // The document is in online synchronous update.
    virtual bool OnlineSyncMode() { return false; }
    virtual void MarkProjectModified() {}
    // Status pane 5: the insert / overwrite text.
    virtual void SetModeText(const std::string&) {}
    // The main frame's compile command, which derives the networks anew.
    virtual void RunCompileCommand() {}

    // The view's own upkeep after an edit.
    virtual void UpdateScrollSizes() {}
    virtual void TakeUndoSnapshot() {}
    virtual void EnsureCursorVisible() {}
    // Invalidates the whole view (erase: with background erase).
    virtual void Redraw(bool erase = true) { (void)erase; }
    // The height of the view's client area in logical units.
    virtual int32_t ClientHeight() { return 0; }

    // The ladder error text of the code in an error message box; the view
    // keeps the code and the text.
    virtual void ShowLadderError(int32_t code) = 0;

    // Editing tool and mouse state.
    virtual int32_t CurrentTool() { return 0; }
    virtual void SetCurrentTool(int32_t) {}
    // Back to the arrow cursor, no button held.
    virtual void ResetPointer() {}

    // The mouse: the pointer shape (a cursor resource, 0 the standard
    // arrow), the follow scrolling after a press or during a drag (to the
    // cursor row, then to the hit cell), the popup menu at the pointer.
    virtual void SetPointerCursor(int32_t resource) { (void)resource; }
    virtual void FollowCursor(int32_t hitRow, int32_t hitColumn) {
        (void)hitRow;
        (void)hitColumn;
    }
    virtual void ShowPopupMenu(const LadderPopupStates&) {}
    virtual bool ProjectOpen() { return true; }
    // The project the program belongs to (the wizards look up the devices
    // its programs use); null when there is none.
    virtual ProjectDocument* Document() { return nullptr; }
    virtual bool CanUndo() { return false; }
    virtual bool CanRedo() { return false; }
    // Online double click: the set-value dialog for the element.
    virtual void OpenSetValueDialog(const SetValueRequest&) {}
    // 1 insert, 0 overwrite: the mode a mouse press shows in status pane 5
    // and hands to the instruction input.
    virtual int32_t InsertMode() { return 0; }
    // A drag has built the selection list: the selection is shown
    // (HasSelection answers true until it is cleared).
    virtual void SetSelectionShown() {}

    // Selection.
    virtual bool HasSelection() { return false; }
    virtual void ClearSelection() {}
    virtual void DeleteSelection() {}

    // Re-layout of a row that grew past the maximum column count.
    virtual void RelayoutRow(int32_t row, int32_t outputFlag) {
        (void)row;
        (void)outputFlag;
    }

    // Comment edits opened by a typed text ("Enter": the comment there).
    virtual void EditBlockComment(CLadderRow&, const std::string& typedText) { (void)typedText; }
    virtual void EditOutputComment(CLadderRow&, const std::string& typedText) { (void)typedText; }
    virtual void EditElementComment(CLadderRow&, CLadderCell&) {}

    // Runs the instruction entry dialog modally; nothing after cancel.
    virtual std::optional<EntryDialogResult> RunEntryDialog(const EntryDialogRequest&) {
        return std::nullopt;
    }

    // Commands the keys reach.
    virtual void FindAtCursor() {}
    virtual void ToggleMonitor() {}
    virtual void ShowInstructionHelp() {}
    // Inverts the bit device named by the cell text (monitoring or
    // simulating).
    virtual void ForceBit(const std::string& device) { (void)device; }
};

} // namespace qv
