#pragma once
// The ladder view's own command entries: the enabled states of the editing
// commands, which follow the program password and the simulator, and the
// two commands the view takes and ignores. The handlers of the editing
// commands themselves come from their features.
#include "platform/CommandRouter.h"

#include <functional>

namespace qv {

struct LadderCommandContext {
    // The main frame's editing flag (cleared while a protected program is
    // locked) and its simulator state.
    std::function<bool()> editingAllowed;
    std::function<bool()> simulating;
    // Whether a project is open, and its online synchronous update mode.
    std::function<bool()> projectOpen;
    std::function<bool()> onlineSyncMode;
};

// Copy, cut, insert and delete of rows and columns, the comment commands,
// replace and select all are disabled while editing is not allowed or the
// simulator runs (delete row also during online synchronous update), and
// otherwise enabled when their feature handles them; the commands 32966 and
// 32967 are enabled and do nothing.
void RegisterLadderCommandStates(CommandMap& map, const LadderCommandContext& context);

} // namespace qv
