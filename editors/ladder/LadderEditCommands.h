#pragma once
// The ladder view's editing commands and their update handlers: rows and
// columns, undo and redo, copy, cut, paste and select all (menu and popup
// ids), the comment tools and show all comments, list find at the cursor
// and the maximum-columns dialog. They act on the parts the view owns and
// reach the view and the main frame through the editor host; the view
// registers them into its command map once.
#include "platform/CommandRouter.h"

#include <functional>

namespace qv {

class LadderClipboard;
class LadderEditorHost;
class LadderKeyHandler;
class LadderSearchCommands;
class LadderSelection;
class LadderUndoHistory;

struct LadderEditParts {
    LadderEditorHost& host;
    LadderSelection& selection;
    LadderUndoHistory& undo;
    LadderClipboard& clipboard;
    // The insert mode of a paste.
    LadderKeyHandler& keys;
    LadderSearchCommands& search;
    // Command 33004: the maximum-columns dialog (the view's Qt side).
    std::function<void()> editMaxColumns;
};

// The parts must outlive the map's handlers.
void RegisterLadderEditCommands(CommandMap& map, LadderEditParts& parts);

} // namespace qv
