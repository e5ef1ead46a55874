#pragma once
// The ladder editor's commands that insert and delete rows and columns at
// the program cursor. A column always goes into, or out of, every normal row
// of the cursor row's network, so that its vertical links stay aligned; a
// folded network takes the column in its joined form and is folded again.
// The row of a network the ladder cannot draw takes no column (error 31).
#include <cstdint>

namespace qv {

class LadderEditorHost;

namespace RowColumnCommand {
enum : int32_t {
    InsertRow = 32797,
    InsertRowPopup = 32865,
    DeleteRow = 32769,
    DeleteRowPopup = 32866,
    InsertColumn = 32829,
    InsertColumnPopup = 32867,
    DeleteColumn = 32830,
    DeleteColumnPopup = 32868,
    PopupCut = 32862,
    PopupCopy = 32863,
    PopupPaste = 32864,
};
}

void InsertRowAtCursor(LadderEditorHost& host);
void DeleteRowAtCursor(LadderEditorHost& host);
void InsertColumnAtCursor(LadderEditorHost& host);
void DeleteColumnAtCursor(LadderEditorHost& host);

// Runs one of the four commands by its menu or popup id; false for any
// other id.
bool RunRowColumnCommand(LadderEditorHost& host, int32_t command);

// Whether a command of the four is enabled. Delete row: with no document
// open its state stays as it was (nothing returned).
struct CommandEnabling {
    bool known = true;
    bool enabled = false;
};
CommandEnabling RowColumnCommandEnabling(LadderEditorHost& host, int32_t command, bool documentOpen);

} // namespace qv
