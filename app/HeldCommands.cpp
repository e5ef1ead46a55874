/*
 * Wraps entries of a command map in place, so that each asks held() anew whenever it runs or is
 * updated.
 */
#include "app/HeldCommands.h"

namespace qv {

void RefuseWhileHeld(CommandMap& map, std::initializer_list<uint32_t> ids,
                     const std::function<bool()>& held) {
    for (uint32_t id : ids) {
        // An id this map does not answer stays with the other levels.
        if (!map.FindHandler(id) && !map.FindUpdate(id)) continue;
        if (const CommandMap::Handler* found = map.FindHandler(id)) {
            // The handler is copied before OnCommand replaces the entry that found points to.
            CommandMap::Handler handler = *found;
            map.OnCommand(id, [id, handler, held] {
                if (!held()) handler(id);
            });
        }
        // A command without an update rule gets one that only disables it while held.
        const CommandMap::Update* found = map.FindUpdate(id);
        CommandMap::Update update = found ? *found : CommandMap::Update();
        map.OnUpdate(id, [update, held](CommandUi& ui) {
            if (held()) {
                ui.Enable(false);
                return;
            }
            if (update) update(ui);
        });
    }
}

} // namespace qv
