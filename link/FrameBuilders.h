#pragma once
// Builders of the controller's request frames. Each writes the station, the
// function byte and its fields into buffer, appends the CRC-16 (low byte
// first) and returns the frame length to pass to CommandSend. A count outside
// the builder's range gives 0 and leaves buffer untouched: no frame is ever
// built without its data.
//
// Multi-byte fields go high byte first. Buffers must hold the frame length
// given for each builder.
#include <cstdint>
#include <string_view>

namespace qv {

// The most words one 0x65 or 0x6A frame carries: its byte count is one byte.
inline constexpr int32_t kMaxFrameWords = 127;

// Frame lengths of the fixed-size requests.
inline constexpr uint16_t kShortFrameLength = 8;     // reads, system commands, echo writes' replies
inline constexpr uint16_t kPasswordFrameLength = 12; // "PS"

// [st][0x65][aH][aL][0x00][n][2n][2n bytes][CRC], 2n + 9 bytes; n 1-127.
uint16_t BuildProgramWriteFrame(uint8_t station, const uint8_t* source, int32_t wordCount, uint8_t* buffer,
                                uint8_t addressHigh, uint8_t addressLow);
// [st][0x66][aH][aL][0x00][n][CRC], 8 bytes; n 1-127.
uint16_t BuildProgramReadFrame(uint8_t station, int32_t wordCount, uint8_t* buffer, uint8_t addressHigh,
                               uint8_t addressLow);
// [st][0x6A][aH][aL][0x00][n][2n][2n bytes][CRC], 2n + 9 bytes; n 1-127.
uint16_t BuildDataWriteFrame(uint8_t station, const uint8_t* source, int32_t wordCount, uint8_t* buffer,
                             uint8_t addressHigh, uint8_t addressLow);
// [st][0x6B][aH][aL][0x00][n][CRC], 8 bytes; n 1-127.
uint16_t BuildDataReadFrame(uint8_t station, int32_t wordCount, uint8_t* buffer, uint8_t addressHigh,
                            uint8_t addressLow);
// [st][0x03][aH][aL][0x00][n][CRC], 8 bytes; n 1-127.
uint16_t MakeReadRegsFrame(uint8_t station, int32_t count, uint8_t* buffer, uint8_t addressHigh,
                           uint8_t addressLow);
// [st][0x10][aH][aL][0x00][L/2][L][L bytes][CRC], L + 9 bytes; L even, 2-254.
uint16_t MakeWriteRegsFrame(uint8_t station, const uint8_t* source, int32_t byteLength, uint8_t* buffer,
                            uint8_t addressHigh, uint8_t addressLow);
// [st][0x6C][0xFF][0x00][p1][p2][CRC], 8 bytes ("R" "U" run, "S" "T" stop).
uint16_t BuildSystemCommand(uint8_t station, uint8_t p1, uint8_t p2, uint8_t* buffer);
// [st][0x6C][0xFF][0x02][0x00][0x00][CRC], 8 bytes; the reply's byte 4 is
// "R" while the controller runs.
uint16_t BuildStatusRequest(uint8_t station, uint8_t* buffer);
// [st][0x6C][0xFF][0x04][a][b][CRC], 8 bytes (0xFF 0x00: save to flash).
uint16_t BuildCartridgeCommand(uint8_t station, uint8_t a, uint8_t b, uint8_t* buffer);
// [st][0x6C][0x50][0x53][level high][level low][4 password bytes][CRC], 12
// bytes. The first 8 characters of password are hexadecimal digits in either
// case, packed two to a byte, the first of each pair in the high nibble.
// level: 4 to unlock the controller, 1-3 to set a password of that level.
// Fewer than 8 characters give 0.
uint16_t MakePasswordFrame(uint8_t station, std::string_view password, uint16_t level, uint8_t* buffer);

// Station values fixed by the protocol: the loop test, the hang-up notice
// and the station query always go to station 1.
inline constexpr uint8_t kFixedStation = 1;

} // namespace qv
