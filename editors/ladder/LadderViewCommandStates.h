#pragma once
// The ladder view's own command entries: the enabled states of the editing
// commands, which follow the program password and the simulator, and the
// two commands the view takes and ignores. The handlers of the editing
// commands themselves come from their features.
#include "platform/CommandRouter.h"

#include <cstdint>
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
    // The controller's model family (0 to 5); without it the current model's.
    std::function<int32_t()> modelFamily;
};

// The instruction wizards' commands, in menu order: RS, MBUS, DTLK, DTLK2,
// RMIO, high-speed counter, PID.
inline constexpr uint32_t kLadderWizardCommands[] = {32970, 32971, 32972, 33017, 32973, 32974, 32992};

// Copy, cut, insert and delete of rows and columns, the comment commands,
// replace and select all are disabled while editing is not allowed or the
// simulator runs (delete row also during online synchronous update), and
// otherwise enabled when their feature handles them; the commands 32966 and
// 32967 are enabled and do nothing.
void RegisterLadderCommandStates(CommandMap& map, const LadderCommandContext& context);

} // namespace qv
