// How the reader takes the values EDS files write.
#include "canopen/EdsValues.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Text is read up to the first character that does not fit, so "12abc" gives 12, and text without
// a leading number gives 0. Values above 0x7FFFFFFF keep their 32-bit pattern: 2684354824 becomes
// 0xA0000108. Past 32 bits, hexadecimal stops at 0xFFFFFFFF (-1) but decimal at 0x7FFFFFFF.
TEST(EdsValues, Numbers) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"0x1A", 0x1A},
        {"0X1a", 0x1A},
        {"  42  ", 42},
        {"-5", -5},
        {"0x", 0},
        {"$NODEID+0x180", 0},
        {"", 0},
        {"12abc", 12},
        {"0xFFFFFFFF", -1},
        {"4294967295", -1},
        {"0x123456789", -1},
        {"99999999999", 0x7FFFFFFF},
        {"2684354824", int32_t(0xA0000108u)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EdsNumber(c.text), c.value) << c.text;
}

// Identities are eight-digit hexadecimal strings. Decimal 401 is converted to 00000191, while
// hexadecimal text keeps the case of its digits and, when too long, its last eight.
TEST(EdsValues, Identities) {
    struct Case {
        const char* text;
        const char* identity;
    } cases[] = {
        {"0x191", "00000191"},       {"0x1a2", "000001a2"}, {"401", "00000191"}, {"0x0000000191", "00000191"},
        {"0x123456789", "23456789"}, {"1", "00000001"},     {"", "00000000"},    {"0xFFFFFFFF", "FFFFFFFF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EdsIdentity(c.text), c.identity) << c.text;
}

// The $NODEID term adds nothing, on either side of the plus and in any case, so the result is the
// base COB-ID; EdsNumber gives 0 for the same text.
TEST(EdsValues, CobIds) {
    struct Case {
        const char* text;
        int32_t cobId;
    } cases[] = {
        {"$NODEID+0x180", 0x180}, {"$NODEID+384", 384},
        {"0x280", 0x280},         {"512", 512},
        {"0x180+$NODEID", 0x180}, {"$nodeid + 0x200", 0x200},
        {"$NODEID", 0},           {"0x80000180", int32_t(0x80000180u)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EdsCobId(c.text), c.cobId) << c.text;
}

// Section numbers carry no 0x prefix. Reading stops at the first character that is no hexadecimal
// digit, and nine digits saturate.
TEST(EdsValues, HexadecimalSectionNumbers) {
    EXPECT_EQ(EdsHex("6000"), 0x6000u);
    EXPECT_EQ(EdsHex("1a"), 0x1Au);
    EXPECT_EQ(EdsHex("2B 3"), 0x2Bu);
    EXPECT_EQ(EdsHex("G1"), 0u);
    EXPECT_EQ(EdsHex("123456789"), 0xFFFFFFFFu);
}

// Sizes are in bytes; 0 is the answer for a type without a size here, such as 0x09 or 0x1C.
TEST(EdsValues, DataTypeSizes) {
    struct Case {
        int32_t type;
        int32_t size;
    } cases[] = {
        {0x01, 0}, {0x02, 1}, {0x03, 2}, {0x04, 4}, {0x05, 1}, {0x06, 2}, {0x07, 4}, {0x08, 4},
        {0x09, 0}, {0x10, 3}, {0x11, 8}, {0x12, 5}, {0x13, 6}, {0x14, 7}, {0x15, 8}, {0x16, 3},
        {0x17, 0}, {0x18, 5}, {0x19, 6}, {0x1A, 7}, {0x1B, 8}, {0x1C, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EdsDataTypeSize(c.type), c.size) << c.type;
}

} // namespace
} // namespace qv
