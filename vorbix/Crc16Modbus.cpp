/*
 * Computes the checksum bit by bit, without a table; a count of 0 returns 0xFFFF.
 */
#include "vorbix/Crc16Modbus.h"

namespace qv::vorbix {

uint16_t Crc16Modbus(size_t count, const uint8_t* data) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < count; ++i) {
        crc ^= data[i];
        // The low bit is tested before it is shifted out: 0x0001 becomes 0xA001.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

} // namespace qv::vorbix
