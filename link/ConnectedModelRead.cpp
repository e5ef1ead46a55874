/*
 * Passes the connected controller's model code on, turning a failed exchange into a message box
 * and an empty result for the caller.
 */
#include "link/ConnectedModelRead.h"

#include "document/MessageText.h"
#include "link/RoadSteps.h"

namespace qv {

std::optional<int32_t> ReadConnectedModelCode(OnlineState& online) {
    if (!online.IsConnected()) return std::nullopt;
    const RoadRegister reading = ReadControllerModelCode(online);
    if (reading.message != 0) {
        ShowMessage(reading.message);
        return std::nullopt;
    }
    return reading.value;
}

} // namespace qv
