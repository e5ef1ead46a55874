#include "editors/ladder/LadderViewCommandStates.h"

#include <cstdint>

namespace qv {

namespace {

// Enabled while editing is allowed and the simulator is not running.
constexpr uint32_t kEditingCommands[] = {57634, 57635, 32797, 32829, 32830, 32805, 32739, 32741, 32879};
constexpr uint32_t kDeleteRowCommand = 32769;
constexpr uint32_t kPopupDeleteRowCommand = 32866;
constexpr uint32_t kIgnoredCommands[] = {32966, 32967};

} // namespace

void RegisterLadderCommandStates(CommandMap& map, const LadderCommandContext& context) {
    // Where a command may run, its state is left to whether a handler
    // exists, so that a command no feature handles yet stays disabled.
    for (const uint32_t id : kEditingCommands) {
        map.OnUpdate(id, [context](CommandUi& ui) {
            if (!context.editingAllowed() || context.simulating()) ui.Enable(false);
        });
    }
    map.OnUpdate(kDeleteRowCommand, [context](CommandUi& ui) {
        if (!context.editingAllowed() || context.simulating()) {
            ui.Enable(false);
        } else if (context.projectOpen() && context.onlineSyncMode()) {
            ui.Enable(false);
        }
    });
    map.OnUpdate(kPopupDeleteRowCommand, [context](CommandUi& ui) {
        if (!context.editingAllowed()) ui.Enable(false);
    });
    for (const uint32_t id : kIgnoredCommands)
        map.OnCommand(id, [] {});
}

} // namespace qv
