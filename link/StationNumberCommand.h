#pragma once
// The station-number command: newer controllers get the four-value
// identification dialog; others the one-value dialog, and the small families
// 0 and 1 have the new station written to the controller at once (stopping
// it first when the user agrees).
#include "link/ControllerCommandHost.h"
#include "link/OnlineState.h"

#include <cstdint>

namespace qv {

inline constexpr int32_t kMsgStopBeforeWrite = 61518; // "PLC运行中! \n停止运行后，将执行写操作! \n是否继续？"
inline constexpr int32_t kMsgWarningCaption = 61519;     // "警告"
inline constexpr int32_t kMsgStationWriteFailed = 61526; // "写PLC ID失败!"

// Whether a controller of the model family with the firmware version word
// takes the four port identification values.
bool UsesPortIdentifications(int32_t family, int32_t firmware);

// The whole command: the dialog by family and firmware, and for families 0
// and 1 the write of the value chosen.
void StationNumberCommand(OnlineState& online, ControllerCommandHost& host);

// Writes newStation to the connected controller (stopping it first after the
// user agrees) and makes it the main frame's station on success. The
// controller is not started again.
void WriteStationNumber(OnlineState& online, ControllerCommandHost& host, uint8_t newStation);

} // namespace qv
