/*
 * Finds the function for a command id in two steps: within a map the newest matching entry wins,
 * and across maps the targets are asked in CommandLevel order. Execute goes through Query first,
 * so a disabled command never reaches its handler. Targets are plain pointers, so each map must
 * outlive its place in the router.
 */
#include "platform/CommandRouter.h"

#include <algorithm>

namespace qv {
namespace {

// The last entry covering the id: later entries replace earlier ones.
template <typename Entries>
auto FindIn(const Entries& entries, uint32_t id) -> decltype(&entries.front().function) {
    // An empty function is skipped and hides nothing: after a range 10 to 20, an empty entry for
    // 15 still leaves 15 to the range.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (id >= it->first && id <= it->last && it->function) return &it->function;
    return nullptr;
}

} // namespace

void CommandMap::OnCommand(uint32_t id, std::function<void()> handler) {
    // Wrapped in the lambda, an empty handler would no longer look empty to FindIn, and running it
    // would throw.
    if (!handler) return;
    m_handlers.push_back({id, id, [handler = std::move(handler)](uint32_t) { handler(); }});
}

void CommandMap::OnCommandRange(uint32_t first, uint32_t last, Handler handler) {
    m_handlers.push_back({first, last, std::move(handler)});
}

void CommandMap::OnUpdate(uint32_t id, Update update) {
    m_updates.push_back({id, id, std::move(update)});
}

void CommandMap::OnUpdateRange(uint32_t first, uint32_t last, Update update) {
    m_updates.push_back({first, last, std::move(update)});
}

const CommandMap::Handler* CommandMap::FindHandler(uint32_t id) const {
    return FindIn(m_handlers, id);
}

const CommandMap::Update* CommandMap::FindUpdate(uint32_t id) const {
    return FindIn(m_updates, id);
}

void CommandRouter::SetTarget(CommandLevel level, const CommandMap* map) {
    m_targets[size_t(level)] = map;
}

CommandState CommandRouter::Query(uint32_t id) const {
    CommandUi ui(id);
    for (const CommandMap* map : m_targets) {
        if (!map) continue;
        if (const CommandMap::Update* update = map->FindUpdate(id)) {
            (*update)(ui);
            // The search ends here even if the function set nothing.
            break;
        }
    }
    CommandState state;
    state.enabled = ui.EnableSet()
                        ? ui.Enabled()
                        : std::any_of(m_targets.begin(), m_targets.end(),
                                      [id](const CommandMap* map) { return map && map->FindHandler(id); });
    state.checkable = ui.CheckSet();
    state.checked = ui.Checked();
    return state;
}

bool CommandRouter::Execute(uint32_t id) const {
    if (!Query(id).enabled) return false;
    for (const CommandMap* map : m_targets) {
        if (!map) continue;
        if (const CommandMap::Handler* handler = map->FindHandler(id)) {
            // A copy: the handler may change the maps (close the view).
            const CommandMap::Handler run = *handler;
            run(id);
            return true;
        }
    }
    // Reached when an update function enabled a command that no map handles.
    return false;
}

} // namespace qv
