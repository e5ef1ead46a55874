/*
 * Checks the one function that brings typed operands and statements into their standard spelling.
 * The second argument selects the treatment: 0 for a single operand, 1 for a whole statement, 2 to
 * 4 for text that gets a marker in front.
 */
#include "core/fbd/CFBDProgram.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(NormalizeOperandText, Operands) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Real numbers keep six significant digits, so E1234567 becomes E1234570. With an exponent the
    // mantissa is brought to one leading digit: E15-1 is 15 x 10^-1, hence E1.5+0.
    const Case cases[] = {
        {"X1", "X001"},
        {"X0017", "X017"},
        {"X8", "X008"},
        {"D0010", "D10"},
        {"D10V1", "D10V1"},
        {"K4M0", "K4M0"},
        {"k-5", "K-5"},
        {"K+5", "K5"},
        {"K-A", "K0"},
        {"H0010", "H10"},
        {"H00", "H0"},
        {"H0", "H0"},
        {"H0010V1", "H10V1"},
        {"I1", "I001"},
        {"I0101", "I101"},
        {"I1A", "I01A"},
        {"E12.5", "E12.5"},
        {"E1.0", "E1"},
        {"E0.5", "E0.5"},
        {"E1234567", "E1234570"},
        {"E12345678", "E12345700"},
        {"E0.0000001", "E0"},
        {"E123456.78", "E123457"},
        {"E0.1234567", "E0.123457"},
        {"E-1.5", "E-1.5"},
        {"E1.5+3", "E1.5+3"},
        {"E15-1", "E1.5+0"},
        {"E-2.50-3", "E-2.5-3"},
        {"E1.5+0", "E1.5+0"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFBDProgram::NormalizeOperandText(c.text, 0), c.expected) << c.text;
}

TEST(NormalizeOperandText, StatementsAndPrefixes) {
    EXPECT_EQ(CFBDProgram::NormalizeOperandText("  mov   k0010  d0001 ", 1), "MOV K10 D1");
    EXPECT_EQ(CFBDProgram::NormalizeOperandText("end", 1), "END");
    EXPECT_EQ(CFBDProgram::NormalizeOperandText("D0=5", 2), ";D0=5");
    EXPECT_EQ(CFBDProgram::NormalizeOperandText("note", 3), "<note");
    EXPECT_EQ(CFBDProgram::NormalizeOperandText("title", 4), "*title");
    // A kind outside the handled ones gives an empty string, not the unchanged text.
    EXPECT_EQ(CFBDProgram::NormalizeOperandText("title", 7), "");
}

} // namespace
} // namespace qv
