#pragma once
// The controller addresses the device monitor and the set-value dialog use:
// the coil of a bit device (function 1 and 5), the register of a word device
// or of a timer's or counter's current value (function 3, 6 and 16) and the
// register of a timer's or counter's set value. Counters from C200 hold
// 32-bit values in two registers, the low word first. -1: no address.
#include <cstdint>

namespace qv {

// Devices by letter and number (X and Y: the octal value).
int32_t DeviceCoilAddress(char letter, int32_t device);
int32_t DeviceRegisterAddress(char letter, int32_t device);
int32_t DeviceSetValueAddress(char letter, int32_t device);
// Registers per value: 2 for counters from C200, else 1.
int32_t DeviceRegisterWidth(char letter, int32_t device);

} // namespace qv
