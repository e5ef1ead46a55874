#pragma once
// The Modbus requests of the device monitor and the set-value dialog, made
// on the online worker: each is one exchange on the link the online state
// holds when it starts, and returns the message of a failure for the UI
// thread to show (never showing anything itself). Any nonzero link result
// is a failure.
#include <cstdint>
#include <vector>

namespace qv {

class OnlineState;

inline constexpr int32_t kMonitorReadCoilsText = 61460;     // reply to a coil read is wrong
inline constexpr int32_t kMonitorReadRegistersText = 61461; // reply to a register read is wrong
inline constexpr int32_t kMonitorWriteCoilText = 61464;
inline constexpr int32_t kMonitorWriteRegisterText = 61468;
inline constexpr int32_t kMonitorWriteRegistersText = 61470;
// No controller connected: nothing was sent.
inline constexpr int32_t kMonitorNotConnected = 61486;

// Function 1: count (1-2000) coils; bits gets one byte per 8 coils, the
// first coil in bit 0.
int32_t MonitorReadCoils(OnlineState& online, uint16_t address, int32_t count, std::vector<uint8_t>& bits);
// Function 3 in blocks of the family's size (60 or 125 registers).
int32_t MonitorReadRegisters(OnlineState& online, uint16_t address, int32_t count,
                             std::vector<uint16_t>& words);
// Function 5 (0xFF00 or 0x0000).
int32_t MonitorWriteCoil(OnlineState& online, uint16_t address, bool on);
// Function 6.
int32_t MonitorWriteRegister(OnlineState& online, uint16_t address, uint16_t value);
// Function 16 with the words in order (the low word of a 32-bit value first).
int32_t MonitorWriteRegisters(OnlineState& online, uint16_t address, const std::vector<uint16_t>& words);

} // namespace qv
