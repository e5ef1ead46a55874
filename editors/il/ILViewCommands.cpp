/*
 * Decides from a snapshot of the view state whether a command or context-menu entry is enabled,
 * and maps an undo record's kind to its menu text. The functions keep no state, so the answer is
 * as fresh as the state passed in.
 */
#include "editors/il/ILViewCommands.h"

namespace qv {

bool IsILCommandEnabled(int32_t command, const ILViewState& state) {
    if (!state.editable) return false;
    const bool offline = !state.monitoring && !state.simulating;
    switch (command) {
    case IlCmdUndo:
        return offline && state.undoAvailable;
    case IlCmdRedo:
        return offline && state.redoAvailable;
    case IlCmdPaste:
        return offline && state.clipboardHasText;
    case IlCmdInsertRow:
    case IlCmdDeleteRow:
    case IlCmdLineComment:
    case IlCmdOutputComment:
    case IlCmdDeviceComment:
    case IlCmdCut:
    case IlCmdCopy:
        return offline;
    default:
        return true;
    }
}

bool IsILMenuEntryEnabled(int32_t entry, const ILViewState& state) {
    if (!state.editable) return false;
    const bool online = state.monitoring || state.simulating;
    // The comment display entry lies outside the online range and is tested by itself. Undo, redo
    // and paste lie inside it, so the switch below sees them only while offline.
    if (online &&
        ((entry >= kIlMenuOnlineFirst && entry <= kIlMenuOnlineLast) || entry == IlMenuCommentDisplay))
        return false;
    switch (entry) {
    case IlMenuUndo:
        return state.undoAvailable;
    case IlMenuRedo:
        return state.redoAvailable;
    case IlMenuPaste:
        return state.clipboardHasText;
    default:
        return true;
    }
}

int32_t ILUndoMenuText(int32_t recordKind) {
    // Kind 0 gives 61608 and kind 6 gives 61614; the redo texts run from 61601 to 61607 in the
    // same order.
    return recordKind >= 0 && recordKind <= 6 ? 61608 + recordKind : 0;
}

int32_t ILRedoMenuText(int32_t recordKind) {
    return recordKind >= 0 && recordKind <= 6 ? 61601 + recordKind : 0;
}

} // namespace qv
