/*
 * Computes the checksum one byte at a time from a 256-entry table built at compile time.
 */
#include "core/Crc16.h"

#include <array>

namespace qv {

namespace {
constexpr std::array<uint16_t, 256> MakeTable() {
    std::array<uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t v = uint16_t(i);
        for (int k = 0; k < 8; ++k)
            v = (v & 1) ? uint16_t((v >> 1) ^ 0xA001) : uint16_t(v >> 1);
        t[i] = v;
    }
    return t;
}
constexpr auto kTable = MakeTable();
} // namespace

uint16_t Crc16Modbus(size_t count, const uint8_t* data) {
    // With a count of 0 this initial value is returned and data is not read.
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < count; ++i)
        crc = uint16_t((crc >> 8) ^ kTable[(crc ^ data[i]) & 0xFF]);
    return crc;
}

} // namespace qv
