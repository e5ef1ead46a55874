#pragma once
// The request frames of a program transfer, station 1: each ends with the
// CRC-16 of the bytes before it, low byte first.
#include <cstdint>
#include <vector>

namespace qv::vorbix {

inline constexpr uint8_t kStation = 0x01;
inline constexpr uint8_t kFncProgramWrite = 0x65;
inline constexpr uint8_t kFncProgramRead = 0x66;
inline constexpr uint8_t kFncTransferOpen = 0x67;
inline constexpr uint8_t kFncTransferClose = 0x68;
inline constexpr uint8_t kFncDataWrite = 0x6A;

using Frame = std::vector<uint8_t>;

// Program write (0x65) and data write (0x6A) of count words (at most 127)
// whose bytes, high byte first, start at data.
Frame MakeProgramWriteFrame(uint16_t address, const uint8_t* data, uint8_t count);
Frame MakeDataWriteFrame(uint16_t address, const uint8_t* data, uint8_t count);

// Transfer open with the random bytes r1, r2, r3; the transfer's mask is
// r1 AND r2.
Frame MakeTransferOpenFrame(uint8_t r1, uint8_t r2, uint8_t r3);
Frame MakeTransferCloseFrame(uint16_t value);
Frame MakeProgramReadFrame(uint16_t address, uint8_t count);

} // namespace qv::vorbix
