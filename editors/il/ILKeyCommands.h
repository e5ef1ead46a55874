#pragma once
// The commands of the IL view that keys, double clicks and the statement
// entry start but other parts of the view carry out: the row and clipboard
// commands, undo and the editing of comment rows. The view implements it by
// calling its own command handlers.
#include <cstdint>

namespace qv {

class ILKeyCommands {
public:
    virtual ~ILKeyCommands() = default;

    // Inserts a NOP statement row at the first selected item's row and
    // records that insert for undo.
    virtual void OnInsertRow() = 0;
    virtual void OnDeleteRows() = 0;
    virtual void OnSelectAll() = 0;
    virtual void OnCopy() = 0;
    virtual void OnPaste() = 0;
    virtual void OnCut() = 0;
    virtual void OnUndo() = 0;
    // Edits the row of a comment item (kind 2 device, 3 output, 4 line comment).
    virtual void EditTextRow(int32_t kind, int32_t item) = 0;
};

} // namespace qv
