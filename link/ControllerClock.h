#pragma once
// The two clock exchanges with the connected controller. Each ends in a
// message number, 0 on success: the link's (61488 CRC, 61459 time-out, 61489
// any other link failure, 61486 when no controller is connected, with nothing
// sent), or the exchange's own for a reply that is not the expected one.
// Synchronous: run them on a worker, never on the UI thread.
#include "link/ClockFrames.h"
#include "link/OnlineState.h"

#include <cstdint>

namespace qv {

inline constexpr int32_t kMsgClockReadFailed = 62796; // "读RTC失败!"
inline constexpr int32_t kMsgClockSetFailed = 61543;  // "RTC设置出错!"

struct ClockReading {
    int32_t message = 0;
    ClockTime time; // the controller's clock when message is 0
};

// Reads the seven clock words; 62796 for a reply that is no register read.
ClockReading ReadControllerClock(OnlineState& online);
// Sets the clock to time (values in range, year 2000-2099); 61543 for a
// reply that does not echo the command.
int32_t SendControllerClock(OnlineState& online, const ClockTime& time);

} // namespace qv
