#pragma once
// System commands (function 0x6C) of the parameter write and the flash save:
// 8-byte frames [st][0x6C][b2][b3][b4][b5][CRC]. Each returns the frame
// length to pass to CommandSend.
#include <cstdint>

namespace qv {

// Sub-codes of the station-number commands, port 1 (or the single station
// number) to port 4.
inline constexpr uint8_t kStationSubCodes[4] = {0x01, 0x05, 0x06, 0x07};

// [st][0x6C][0xFF][0x01][p1][p2][CRC]: set the station number.
uint16_t BuildStationIdCommand(uint8_t station, uint8_t p1, uint8_t p2, uint8_t* buffer);
// [st][0x6C][b2][b3][b4][b5][CRC]: any further setting.
uint16_t BuildSystemCommandEx(uint8_t station, uint8_t b4, uint8_t b5, uint8_t b2, uint8_t b3,
                              uint8_t* buffer);
// [st][0x6C][0xFF][0x04][p1][p2][CRC]: memory cartridge and flash save
// (0xFF 0x00 saves the program memory to flash).
uint16_t BuildFlashCommand(uint8_t station, uint8_t p1, uint8_t p2, uint8_t* buffer);

} // namespace qv
