#pragma once
// The ladder view's editing commands and their update handlers: rows and
// columns, undo and redo, copy, cut, paste and select all (menu and popup
// ids), the comment tools and show all comments, list find at the cursor
// and the maximum-columns dialog. They act on the parts the view owns and
// reach the view and the main frame through the editor host; the view
// registers them into its command map once. The registration also takes in
// the view's common command states (RegisterLadderCommandStates).
#include "platform/CommandRouter.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace qv {

class LadderClipboard;
class LadderEditorHost;
class LadderKeyHandler;
class LadderSearchCommands;
class LadderSelection;
class LadderUndoHistory;

// Command ids of the editing commands besides the row and column commands
// (RowColumnCommands.h) and the element tools (LadderMouseEditing.h).
namespace LadderEditCommand {
enum : uint32_t {
    Undo = 57643,
    Redo = 32796,
    Copy = 57634,
    Cut = 57635,
    Paste = 57637,
    SelectAll = 32879,
    ElementCommentTool = 32746,
    ElementCommentToolAlt = 32803,
    BlockCommentTool = 32748,
    BlockCommentToolAlt = 32805,
    OutputCommentTool = 32747,
    OutputCommentToolAlt = 32739,
    ShowAllComments = 32845,
    ListFind = 32993,
    MaxColumns = 33004,
};
}

// Said when a copy or cut finds nothing to take.
inline constexpr int32_t kLadderNothingToCopyText = 70500;

struct LadderEditParts {
    LadderEditorHost& host;
    LadderSelection& selection;
    LadderUndoHistory& undo;
    LadderClipboard& clipboard;
    // The insert mode of a paste.
    LadderKeyHandler& keys;
    LadderSearchCommands& search;
    // Command 33004: the maximum-columns dialog (CMaxColumnsDlg) opened with
    // the program's column count and its minimum; the count after OK,
    // nothing after Cancel. The command applies it.
    std::function<std::optional<uint32_t>(uint32_t columns, int32_t minimum)> askMaxColumns;
    // Show all comments: passes the new "all shown" value to every program
    // of the project (ProjectDocument::ShowAllComments) and to the chart
    // view of an SFC program.
    std::function<void(int32_t shown)> showAllCommentsInProject;
    // The tool-reset flag that the compile commands set: true once, and the
    // flag is cleared, when it was set.
    std::function<bool()> takeToolReset;
};

// The parts must outlive the map's handlers.
void RegisterLadderEditCommands(CommandMap& map, LadderEditParts& parts);

} // namespace qv
