#pragma once
// When the IL view's commands and context-menu entries are available, the
// texts of the undo and redo entries, and the program Ctrl+Tab moves to.
#include <cstdint>

namespace qv {

enum ILViewCommand : int32_t {
    IlCmdUndo = 57643,
    IlCmdRedo = 32796,
    IlCmdPaste = 57637,
    IlCmdInsertRow = 32797,
    IlCmdDeleteRow = 32769,
    IlCmdLineComment = 32805,
    IlCmdOutputComment = 32739,
    IlCmdDeviceComment = 32803,
    IlCmdCut = 57635,
    IlCmdCopy = 57634,
    IlCmdSelectAll = 32879,
    // The context menu's entries; each runs the main command beside it in
    // the popup table.
    IlMenuUndo = 32790,
    IlMenuRedo = 32791,
    IlMenuPaste = 32785,
    IlMenuDeviceComment = 32781,
    IlMenuOutputComment = 32782,
    IlMenuDeleteRow = 32783,
    IlMenuCopy = 32784,
    IlMenuCut = 32786,
    IlMenuFind = 32787,
    IlMenuReplace = 32788,
    IlMenuInsertRow = 32789,
    IlMenuLineComment = 32792,
    IlMenuCommentDisplay = 32753,
};

// The context menu's entries greyed while monitoring or simulating.
inline constexpr int32_t kIlMenuOnlineFirst = 32780;
inline constexpr int32_t kIlMenuOnlineLast = 32792;

// Column header texts of the grid, column 0 to 8.
inline constexpr int32_t kILColumnHeaderFirst = 61615;

struct ILViewState {
    bool editable = false;
    bool monitoring = false;
    bool simulating = false;
    bool undoAvailable = false;
    bool redoAvailable = false;
    bool clipboardHasText = false; // non-empty text on the system clipboard
};

// Whether a command of the view's menus is enabled; commands without a rule
// of their own follow the program-editable flag. Undo and redo, like every
// edit, wait while monitoring or simulating: the running program must stay
// the one shown.
bool IsILCommandEnabled(int32_t command, const ILViewState& state);
// Whether an entry of the view's context menu is enabled (the menu shows
// only while the program is editable).
bool IsILMenuEntryEnabled(int32_t entry, const ILViewState& state);
// String number of the undo or redo entry for the newest record's kind (0
// insert to 6 replace all); 0 for another kind.
int32_t ILUndoMenuText(int32_t recordKind);
int32_t ILRedoMenuText(int32_t recordKind);

} // namespace qv
