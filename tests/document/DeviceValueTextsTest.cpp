/*
 * Checks the conversions between typed text and 32-bit values, and the rules that decide whether a
 * typed text is acceptable. Parsing is lenient: it hands back a value even for a text it could not
 * read to the end. Validation is the strict step and judges length, characters and range by
 * format, kind and width. Code that converts without validating can therefore end up with a
 * partial or clamped value.
 */
#include "document/DeviceValueTexts.h"
#include "ValueTableAliases.h"
#include "document/TableRangeCheck.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(DeviceValueTexts, WholeTextConversions) {
    // The bool says whether the whole text was read, and the value is what was read up to there:
    // "12g" gives false and 0x12. A decimal that is too large is clamped and still counts as
    // complete, so 4294967296 gives 0xFFFFFFFF. A leading blank is skipped; a trailing one is left
    // over and makes the text incomplete.
    struct Case {
        const char* text;
        int base;
        bool complete;
        uint32_t value;
    } cases[] = {
        {"ff", 16, true, 0xFF},
        {"FFFFFFFF", 16, true, 0xFFFFFFFF},
        {"0x1A", 16, true, 0x1A},
        {"-1", 16, true, 0xFFFFFFFF},
        {"12g", 16, false, 0x12},
        {"", 16, false, 0},
        {"g", 16, false, 0},
        {"0x", 16, false, 0},
        {"4294967295", 10, true, 0xFFFFFFFF},
        {"4294967296", 10, true, 0xFFFFFFFF},
        {"-1", 10, true, 0xFFFFFFFF},
        {"+17", 10, true, 17},
        {" 17", 10, true, 17},
        {"17 ", 10, false, 17},
        {"1e3", 10, false, 1},
        {"-2147483648", 10, true, 0x80000000},
    };
    for (const auto& c : cases) {
        // The odd start value shows that the parser writes a result even when it reads nothing: ""
        // and "g" must give 0, not leave 12345.
        uint32_t value = 12345;
        const bool complete = c.base == 16 ? ParseHexValue(c.text, value) : ParseDecimalValue(c.text, value);
        EXPECT_EQ(complete, c.complete) << c.text << " base " << c.base;
        EXPECT_EQ(value, c.value) << c.text << " base " << c.base;
    }
}

TEST(DeviceValueTexts, TextsOfAValue) {
    EXPECT_EQ(ValueText(0x20001, Hex), "20001");
    EXPECT_EQ(ValueText(0xFFFFFFFF, Dec), "-1");
    // No width is passed, so 65535 is read as a 32-bit number and stays positive, though a 16-bit
    // decimal row shows that word as -1.
    EXPECT_EQ(ValueText(65535, Dec), "65535");
    EXPECT_EQ(ValueText(0x3FC00000, Flt), "1.500000e+00");
    EXPECT_EQ(ValueOfText("1.5", Flt), 0x3FC00000u);
    EXPECT_EQ(ValueText(ValueOfText("1.5", Flt), Hex), "3fc00000");
    EXPECT_EQ(ValueOfText("-1", Dec), 0xFFFFFFFFu);
    EXPECT_EQ(ValueOfText("12x", Dec), 12u); // what the conversion produced
    EXPECT_EQ(ValueOfText("", Hex), 0u);
    EXPECT_EQ(DeviceRowLabel(C32, 200), "C200");
    EXPECT_EQ(DeviceRowLabel(W, 7), "W7");
    // A kind without a known prefix gets the bare device number.
    EXPECT_EQ(DeviceRowLabel(9, 7), "7");
}

TEST(DeviceValueTexts, ValidValues) {
    // A complete conversion does not make a text valid. ParseHexValue reads "-1" to its end, yet
    // hexadecimal refuses it. ParseDecimalValue clamps 4294967296 to the bits of -1, which would
    // be in range, so the typed number has to be judged and not just the converted bits.
    struct Case {
        const char* text;
        int32_t format, kind, width;
        bool valid;
    } cases[] = {
        // Decimal: at most ten characters, or a minus and at most ten
        // digits, within the signed values of the width.
        {"4294967295", Dec, D, W32, false},
        {"2147483647", Dec, D, W32, true},
        {"2147483648", Dec, D, W32, false},
        {"4294967296", Dec, D, W32, false},
        {"4294967300", Dec, D, W32, false},
        {"4394967295", Dec, D, W32, false},
        {"42949672950", Dec, D, W32, false},
        {"0000000001", Dec, D, W32, true},
        {"12a", Dec, D, W32, false},
        {"", Dec, D, W32, false},
        {"-1", Dec, D, W32, true},
        {"-2147483648", Dec, D, W32, true},
        {"-2147483649", Dec, D, W32, false},
        {"-4294967295", Dec, D, W32, false},
        {"-02147483648", Dec, D, W32, false},
        {"-2147483648", Dec, D, W16, false},
        // Decimal shows values signed: negative numbers down to the lowest
        // signed value of the width, in every row; hexadecimal takes none.
        {"-32768", Dec, D, W16, true},
        {"-32769", Dec, D, W16, false},
        {"-1", Dec, W, W16, true},
        {"-1", Hex, D, W16, false},
        {"-1", Hex, D, W32, false},
        {"-1", Hex, C32, W32, false},
        {"-1", Dec, M, None, false},
        {"-0", Dec, M, None, true},
        // Hexadecimal: at most eight characters.
        {"ffffffff", Hex, D, W32, true},
        {"100000000", Hex, D, W32, false},
        {"fg", Hex, D, W32, false},
        // Floating point: digits, signs, point and e only, counted as 0.
        {"1.500000e+00", Flt, D, W32, true},
        {"-2.5e-3", Flt, D, W32, true},
        {"1.5E3", Flt, D, W32, false},
        {"inf", Flt, D, W32, false},
        {"1,5", Flt, D, W32, false},
        // By kind and width.
        {"65535", Dec, D, W16, false},
        {"32767", Dec, D, W16, true},
        {"65536", Dec, D, W16, false},
        {"ffff", Hex, T, W16, true},
        {"10000", Hex, C16, W16, false},
        {"65536", Dec, W, W32, true},
        {"65536", Dec, C32, W32, true},
        {"-1", Dec, D, W16, true},
        {"1", Dec, D, None, false},
        {"0", Dec, M, None, true},
        {"1", Hex, S, None, true},
        {"2", Dec, M, None, false},
        {"1", Dec, 7, W16, false},
        // A trailing CR LF (a pasted line) is dropped first.
        {"12\r\n", Dec, D, W16, true},
        {"\r\n", Dec, D, W16, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValueValid(c.text, c.format, c.kind, c.width), c.valid)
            << c.text << " format " << c.format << " kind " << c.kind << " width " << c.width;
}

} // namespace
} // namespace qv
