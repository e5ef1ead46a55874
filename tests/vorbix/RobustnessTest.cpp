// Arbitrary input never makes the library read or write outside the buffers
// it is given (run under the address sanitizer), and the results stay within
// the documented codes.
#include "VorbixCalls.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>

namespace qv::test {
namespace {

// The seed is fixed, so every run draws the same word sequence and a failing round can be
// repeated. Each round allocates its buffers afresh at their exact size, because a larger or
// shared array would hide a read or write just past the end.
TEST(Robustness, ArbitraryCodeWordsDecodeWithinTheBuffers) {
    std::mt19937 random(20240611);
    // Words drawn mostly from the meaningful first digits and operand words.
    const uint16_t prefixes[] = {0x0000, 0x0100, 0x0800, 0x2000, 0x8000, 0x9000, 0x9100, 0x9200, 0x9800,
                                 0x9C00, 0x9E00, 0x9A00, 0x9F00, 0xA000, 0xB000, 0xC000, 0xD000, 0xE000};
    for (int round = 0; round < 100000; ++round) {
        const int32_t count = int32_t(random() % 24) + 1;
        // Exactly the nibbles of count words: any read past them is caught.
        auto nibbles = std::make_unique<uint8_t[]>(size_t(4 * count));
        for (int32_t i = 0; i < count; ++i) {
            // The OR keeps the prefix's first digit but can add bits to the second: 0x9100 with
            // 0x0234 gives 0x9334.
            const uint16_t w = uint16_t(prefixes[random() % std::size(prefixes)] | (random() & 0x0FFF));
            // The decoder takes one digit per byte, highest first, so 0x9A05 is stored as 9, A, 0,
            // 5.
            for (int k = 0; k < 4; ++k)
                nibbles[size_t(4 * i + k)] = uint8_t((w >> (12 - 4 * k)) & 0xF);
        }
        auto text = std::make_unique<char[]>(100);
        // The zero in the last byte lets the search below succeed even if a refused word list
        // leaves the text untouched. It fails only when the decoder overwrites that byte and
        // leaves no terminator anywhere.
        std::memset(text.get(), 'x', 99);
        text[99] = '\0';
        const int32_t r = CodeToBoolean(nibbles.get(), count, text.get());
        ASSERT_TRUE(r == 0 || r == -1 || r == -2) << r;
        ASSERT_NE(std::memchr(text.get(), '\0', 100), nullptr);
    }
}

TEST(Robustness, ArbitraryStatementsEncodeWithinTheBuffers) {
    std::mt19937 random(7);
    // Pieces are joined without separators, so commas and blanks appear only when drawn: "LD",
    // "X", "7" becomes "LDX7".
    const char* pieces[] = {"LD",   "MOV",   "DMOV", "ASC ", "OUT", "K",     "H",    "E", "D",    "M", "X",
                            "Z",    "V",     "T",    "C",    "P",   "I",     ",",    ",", "-",    "+", ".",
                            "1",    "0",     "7",    "8",    "99",  "255",   "1000", " ", "F",    "W", "A",
                            "ZRST", "DHSCR", "SORT", "N",    "LD=", "DEMOV", "1.5",  "4", "65536"};
    for (int32_t mode = 0; mode <= 5; ++mode) {
        // The calls below take no mode argument, so this object must live through the whole inner
        // loop.
        ModeScope scope(mode);
        for (int round = 0; round < 20000; ++round) {
            std::string s;
            const int n = int(random() % 8) + 1;
            for (int i = 0; i < n; ++i)
                s += pieces[random() % std::size(pieces)];
            auto code = std::make_unique<char[]>(200);
            const int32_t r = ParseBooleanStatement(s.c_str(), code.get());
            ASSERT_GE(r, -2) << s;
            ASSERT_LE(r, 21) << s;
            // A positive result counts code words of four characters each, so 2 requires a text of
            // length 8. The longest permitted result, 21, needs 84 characters and the terminator.
            if (r >= 1) {
                ASSERT_EQ(std::strlen(code.get()), size_t(4 * r)) << s;
                ASSERT_EQ(GetInstSetNum(s.c_str()), r) << s;
            }
        }
    }
}

TEST(Robustness, LongStatementsAreRefusedWithoutOverrun) {
    char code[200];
    const std::string longField(10000, 'A');
    EXPECT_EQ(ParseBooleanStatement(longField.c_str(), code), -2);
    EXPECT_EQ(ParseBooleanStatement(("MOV,K1," + longField).c_str(), code), 0);
    EXPECT_EQ(ParseBooleanStatement(("ASC " + longField).c_str(), code), 0);
    EXPECT_EQ(ParseBooleanStatement(("I" + std::string(5000, '9')).c_str(), code), -2);
    EXPECT_EQ(ParseBooleanStatement("I9999999999999", code), -1);
    // Leading zeros do not count against a number: this is label 255 despite its thirteen digits.
    EXPECT_EQ(ParseBooleanStatement("P0000000000255", code), 2);
    // The constant exceeds even 32 bits, so it has to be refused rather than wrapped into a small
    // value that would encode.
    EXPECT_EQ(ParseBooleanStatement("MOV,K99999999999,D0", code), 0);
    std::string commas = "MOV";
    for (int i = 0; i < 5000; ++i)
        commas += ",D0";
    EXPECT_EQ(ParseBooleanStatement(commas.c_str(), code), 0);
}

} // namespace
} // namespace qv::test
