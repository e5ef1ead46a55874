#pragma once
// Whether the controller's clock and memory-cartridge commands can be
// chosen: a controller is connected and its model family is not 2 (those
// controllers have neither a clock to set nor a cartridge slot).
#include "link/OnlineState.h"

namespace qv {

bool CartridgeRtcAvailable(const OnlineState& online);

} // namespace qv
