#pragma once
// Frames for the link tests: bytes with their Modbus CRC-16 appended low byte first.
#include "core/file/Crc16.h"

#include <cstdint>
#include <vector>

namespace qv::test {

inline std::vector<uint8_t> WithCrc(std::vector<uint8_t> bytes) {
    const uint16_t crc = Crc16Modbus(bytes.size(), bytes.data());
    bytes.push_back(static_cast<uint8_t>(crc & 0xFF));
    bytes.push_back(static_cast<uint8_t>(crc >> 8));
    return bytes;
}

// Reading the version word of station 1, and a controller's answer (23).
inline const std::vector<uint8_t> kVersionRequest = WithCrc({0x01, 0x03, 0x62, 0x7A, 0x00, 0x01});
inline const std::vector<uint8_t> kVersionReply = WithCrc({0x01, 0x03, 0x02, 0x00, 0x17});

} // namespace qv::test
