#pragma once
// Carries out one write of the set-value dialog, on the online worker: on
// the controller with Modbus function 5, 1 (the read before an invert), 6 or
// 16, or in the simulator's image, which it waits for at most the writer
// time-out and past it leaves unwritten, with the message that says so.
#include "monitor/SetValueInput.h"

#include <cstdint>

namespace qv {

class OnlineState;
class SimRunController;

struct SetValueWriteResult {
    // 0, or the message of the failed exchange.
    int32_t message = 0;
    // Something was written.
    bool written = false;
};

SetValueWriteResult RunControllerSetValue(OnlineState& online, const SetValueWrite& write);
SetValueWriteResult RunSimulatedSetValue(SimRunController& simulator, const SetValueWrite& write);

} // namespace qv
