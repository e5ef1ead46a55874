#pragma once
// The two coil frames of the element-memory tables (Modbus RTU layout, CRC-16
// low byte first): write multiple coils (0x0F) and read coils (0x01). Coils
// are packed eight to a byte, the first coil in bit 0 of the first byte.
#include <cstdint>

namespace qv {

// The most coils one frame carries: 245 data bytes keep the frame within the
// 255 bytes one CRC covers.
inline constexpr int32_t kMaxFrameCoils = 1960;

// Data bytes of count coils.
inline constexpr int32_t CoilBytes(int32_t count) {
    return count / 8 + (count % 8 != 0 ? 1 : 0);
}

// [st][0x0F][aH][aL][cH][cL][bytes][packed coils][CRC], 9 + CoilBytes(count)
// bytes; coils[i] != 0 sets coil i. count 1-1960, else 0 and nothing built.
uint16_t BuildWriteCoilsFrame(uint8_t station, uint16_t address, const uint8_t* coils, int32_t count,
                              uint8_t* buffer);
// [st][0x01][aH][aL][cH][cL][CRC], 8 bytes; count 1-1960, else 0. The reply
// is 5 + CoilBytes(count) bytes.
uint16_t BuildReadCoilsFrame(uint8_t station, uint16_t address, int32_t count, uint8_t* buffer);

} // namespace qv
