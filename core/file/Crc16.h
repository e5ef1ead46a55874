#pragma once
// The Modbus CRC-16 of every controller frame and of the project file's
// password block: reflected polynomial 0xA001, initial value 0xFFFF, no final
// exclusive-or; callers append it low byte first.
//
// Header-only and free of everything else of the program: the conversion
// library and the link library compile this same source, as they compile the
// catalogue rows, since they link nothing of the program's.
#include <array>
#include <cstddef>
#include <cstdint>

namespace qv {

namespace crc16_detail {
constexpr std::array<uint16_t, 256> MakeTable() {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t v = uint16_t(i);
        for (int bit = 0; bit < 8; ++bit)
            v = (v & 1) ? uint16_t((v >> 1) ^ 0xA001) : uint16_t(v >> 1);
        table[i] = v;
    }
    return table;
}
inline constexpr std::array<uint16_t, 256> kTable = MakeTable();
} // namespace crc16_detail

inline constexpr uint16_t kCrc16ModbusInitial = 0xFFFF;

// The CRC after one more byte, for callers that feed bytes as they come.
inline uint16_t Crc16ModbusStep(uint16_t crc, uint8_t byte) {
    return uint16_t((crc >> 8) ^ crc16_detail::kTable[(crc ^ byte) & 0xFF]);
}

// The original takes an 8-bit count; this one takes the full size, so a
// caller can no longer lose bytes to a count that wraps past 255. For 255
// bytes and fewer the results are the same.
inline uint16_t Crc16Modbus(size_t count, const uint8_t* data) {
    uint16_t crc = kCrc16ModbusInitial;
    for (size_t i = 0; i < count; ++i)
        crc = Crc16ModbusStep(crc, data[i]);
    return crc;
}

} // namespace qv
