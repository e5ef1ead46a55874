#pragma once
// The device names the device monitor and the set-value dialog accept: a
// letter C, D, M, S, T, V, W, X, Y or Z and decimal digits (octal for X and
// Y) whose number lies in the ranges of the model family.
#include "monitor/MonitorDeviceLimits.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

struct MonitorDevice {
    char letter = 0;
    // The digits as a decimal number (X17 gives 17).
    int32_t number = 0;
    // The device number proper: for X and Y the octal value (X17 gives 15).
    int32_t device = 0;
};

// Longest digit string of a device number: every range ends below 100000, so
// a longer text (even of leading zeros) is refused rather than overflowing.
inline constexpr size_t kMonitorDeviceDigitsMax = 5;

// Checks an upper-case name; fills device when it is accepted.
bool ParseMonitorDevice(std::string_view name, const MonitorDeviceLimits& limits, MonitorDevice& device);
// The same on a copy turned to upper case.
bool IsMonitorDeviceName(std::string_view name, const MonitorDeviceLimits& limits);
// Blanks trimmed from both ends.
std::string TrimMonitorText(std::string_view text);
std::string UpperMonitorText(std::string_view text);

} // namespace qv
