#pragma once
// The function bytes of the controller protocol and the fixed addresses of
// its data area that several exchanges share.
#include <cstdint>

namespace qv {

inline constexpr uint8_t kReadRegisters = 0x03;
inline constexpr uint8_t kDataRead = 0x6B;
inline constexpr uint8_t kSystemCommand = 0x6C;

// The program count word and the start of the program area of the data area.
inline constexpr uint16_t kProgramCountAddress = 0xF080;
inline constexpr uint16_t kProgramArea = 0x8000;

} // namespace qv
