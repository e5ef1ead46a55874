#pragma once
// Inverting a controller bit from a monitored ladder view: the coil is read
// alone (a read of its neighbours could touch devices the model lacks) and
// its opposite written. A state that could not be read is never guessed.
#include "monitor/MonitorCycle.h"

#include <cstdint>
#include <string>

namespace qv {

inline constexpr int32_t kForceInvalidDeviceText = 61483; // "无效元件名称!"
inline constexpr int32_t kForceWriteFailedText = 61464;   // "写单线圈出错!"

// The coil of a bit device text of the model (X and Y octal), or false.
bool ForcedCoilAddress(const std::string& device, const MonitorModel& model, int32_t& address);
// Reads the coil and writes its opposite; the message of a failure, or 0.
int32_t ForceControllerBit(const MonitorExchange& exchange, uint8_t station, int32_t coilAddress);

} // namespace qv
