/*
 * Gates clock and cartridge commands, testing the connection before the model family.
 */
#include "link/CartridgeRtcAvailability.h"

namespace qv {

bool CartridgeRtcAvailable(const OnlineState& online) {
    return online.IsConnected() && online.ModelFamily() != 2;
}

} // namespace qv
