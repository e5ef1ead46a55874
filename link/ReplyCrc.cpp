/*
 * Writes and checks the CRC that ends a frame, so that 0x1234 travels as 34 12.
 */
#include "link/ReplyCrc.h"

#include "core/file/Crc16.h"

namespace qv {

// The buffer needs room for length + 2 bytes, since the CRC goes behind the data.
uint16_t AppendFrameCrc(uint8_t* frame, size_t length) {
    const uint16_t crc = Crc16Modbus(length, frame);
    frame[length] = uint8_t(crc & 0xFF);
    frame[length + 1] = uint8_t(crc >> 8);
    return crc;
}

bool CheckReplyCrc(const uint8_t* reply, size_t length) {
    if (reply == nullptr || length < 2) return false;
    const uint16_t crc = Crc16Modbus(length - 2, reply);
    return reply[length - 2] == uint8_t(crc & 0xFF) && reply[length - 1] == uint8_t(crc >> 8);
}

} // namespace qv
