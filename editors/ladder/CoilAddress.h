#pragma once
// The coil address of a bit device as the controller's Modbus coils number
// them: X and Y by their octal numbers, M, S, T and C in their ranges.
#include <cstdint>
#include <string_view>

namespace qv {

// The value of a string of octal digits, each digit shifted by 3 bits per
// place from the right. Digits 8 and 9 are taken as their value, as the
// device number parser hands them over unchecked.
int32_t OctalToInt(std::string_view digits);

// 1 and the address in coilAddress when the device (letter and decimal or,
// for X and Y, octal number, e.g. "X010", "M8000") is a bit device that can
// be forced; 0 for any other text.
int32_t GetDeviceCoilAddress(std::string_view device, int32_t& coilAddress);

} // namespace qv
