#pragma once
// The model code of the connected controller, as the select-mode dialog of
// the New command reads it to preselect that model.
#include "link/OnlineState.h"

#include <cstdint>
#include <optional>

namespace qv {

// The code of register 0x6279. None, with nothing sent, while no controller
// is connected. None too after a failed read, once its message is shown
// (61488, 61459, 61489 by link result, 62731 for a reply that is no register
// read): the bytes of a failed reply are no model code, so the dialog then
// preselects as without a controller.
std::optional<int32_t> ReadConnectedModelCode(OnlineState& online);

} // namespace qv
