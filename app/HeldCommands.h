#pragma once
// Commands refused while something else holds the project: an exchange on
// the online worker reads and rebuilds the open project, so every command
// that changes or writes it waits until the exchange has ended. Wrapping the
// entries of a map keeps both doors shut: the menu entry is disabled and the
// handler does nothing, also when it is reached without the menu.
#include "platform/CommandRouter.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace qv {

// Wraps the handler and update function of each id already in map: while
// held() is true the command is disabled and its handler refused.
void RefuseWhileHeld(CommandMap& map, std::initializer_list<uint32_t> ids, const std::function<bool()>& held);

} // namespace qv
