#include "editors/ladder/LadderViewCommandStates.h"

#include "core/controller/ControllerModel.h"

#include <cstdint>

namespace qv {

namespace {

// Enabled while editing is allowed and the simulator is not running.
constexpr uint32_t kEditingCommands[] = {57634, 57635, 32797, 32829, 32830, 32805, 32739, 32741, 32879};
constexpr uint32_t kDeleteRowCommand = 32769;
constexpr uint32_t kPopupDeleteRowCommand = 32866;
constexpr uint32_t kIgnoredCommands[] = {32966, 32967};
constexpr uint32_t kDtlkWizard = 32972;
constexpr uint32_t kDtlk2Wizard = 33017;
constexpr uint32_t kRmioWizard = 32973;

// Whether the model family has the wizard's instruction.
bool WizardInFamily(uint32_t id, int32_t family) {
    if (id == kDtlkWizard) return family == 0 || family == 1;
    if (id == kDtlk2Wizard || id == kRmioWizard) return family != 2;
    return true;
}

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
    for (const uint32_t id : kLadderWizardCommands) {
        map.OnUpdate(id, [context, id](CommandUi& ui) {
            const int32_t family = context.modelFamily ? context.modelFamily() : CurrentModel().ModelMode();
            if (!context.editingAllowed() || context.simulating() || !WizardInFamily(id, family))
                ui.Enable(false);
        });
    }
    for (const uint32_t id : kIgnoredCommands)
        map.OnCommand(id, [] {});
}

} // namespace qv
