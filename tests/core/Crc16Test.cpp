#include "core/file/Crc16.h"

#include <gtest/gtest.h>
#include <vector>

namespace qv {
namespace {

// Bit-by-bit reference of the same CRC, to check the table-driven one.
uint16_t Reference(const std::vector<uint8_t>& d) {
    uint16_t v = 0xFFFF;
    for (uint8_t b : d) {
        v ^= b;
        for (int k = 0; k < 8; ++k) v = (v & 1) ? uint16_t((v >> 1) ^ 0xA001) : uint16_t(v >> 1);
    }
    return v;
}

TEST(Crc16Modbus, KnownValues) {
    const uint8_t abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(Crc16Modbus(3, abc), 0x5749);
    EXPECT_EQ(Crc16Modbus(0, nullptr), 0xFFFF);
    const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(Crc16Modbus(9, check), 0x4B37);
    // A read request frame: station 1, function 3, address 0, count 1.
    const uint8_t frame[] = {0x01, 0x03, 0x00, 0x00, 0x00, 0x01};
    EXPECT_EQ(Crc16Modbus(6, frame), 0x0A84); // sent as 84 0A
}

TEST(Crc16Modbus, LongBuffersAreCoveredWhole) {
    for (size_t n : {255u, 256u, 300u, 4096u}) {
        std::vector<uint8_t> d(n);
        for (size_t i = 0; i < n; ++i) d[i] = uint8_t(i * 7 + 3);
        EXPECT_EQ(Crc16Modbus(n, d.data()), Reference(d)) << n;
    }
    std::vector<uint8_t> a(256, 0), b(256, 0);
    b[255] = 1;
    EXPECT_NE(Crc16Modbus(256, a.data()), Crc16Modbus(256, b.data())) << "the 256th byte counts";
}

} // namespace
} // namespace qv
