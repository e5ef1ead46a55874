#pragma once
// Whether the ladder editor's clipboard commands are enabled.
namespace qv {

// Copy, cut and select all: editing allowed and the simulator not running.
inline bool CanCopyOrCut(bool editingAllowed, bool simulating) {
    return editingAllowed && !simulating;
}
// Paste: as copy, and a clipboard file to paste from.
inline bool CanPaste(bool editingAllowed, bool simulating, bool clipboardFileExists) {
    return CanCopyOrCut(editingAllowed, simulating) && clipboardFileExists;
}
// Paste from the popup menu does not ask for editing permission.
inline bool CanPasteFromPopup(bool simulating, bool clipboardFileExists) {
    return !simulating && clipboardFileExists;
}

} // namespace qv
