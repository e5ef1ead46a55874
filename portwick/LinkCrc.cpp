/*
 * Computes the checksum bit by bit, without a table; an empty buffer gives the initial value
 * 0xFFFF.
 */
#include "portwick/LinkCrc.h"

namespace qv::linkio {

uint16_t FrameCrc16(const uint8_t* data, size_t count) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < count; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
        }
    }
    return crc;
}

} // namespace qv::linkio
