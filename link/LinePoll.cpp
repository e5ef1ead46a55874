#include "link/LinePoll.h"

#include "link/ControllerWordReads.h"
#include "link/FrameBuilders.h"
#include "link/OnlineState.h"

namespace qv {

bool PollLineVersion(OnlineState& online) {
    const std::shared_ptr<CPlcLink> link = online.ConnectedLink();
    if (!link) return false;
    uint8_t request[8] = {};
    MakeReadRegsFrame(online.station.load(), 1, request, uint8_t(kVersionRegister >> 8),
                      uint8_t(kVersionRegister & 0xFF));
    uint8_t reply[7] = {};
    return link->CommandSend(request, sizeof request, reply, sizeof reply) == eErrNone;
}

} // namespace qv
