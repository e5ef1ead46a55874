/*
 * Tests how operand texts are validated, compared and replaced. CheckDeviceKind judges a text by
 * its allowed devices and a kind number alone, CheckOperandText adds the limits of the instruction
 * and its other operands, and CheckAllOperands records the outcome in the m_invalid fields.
 * Operands are addressed by role: inputs count from 0, outputs from 100.
 */
#include "instructions/StandInInstruction.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::StandInInstruction;

TEST(ElementOperands, DeviceKinds) {
    struct Case {
        const char* text;
        const char* allowed;
        int32_t kind;
        int32_t result;
    };
    // A K prefix before a bit device counts groups of four bits, so K4 fills 16 bits and K8 fills
    // 32. The group must also end within the device range: X360 octal is 240, and 240 + 16 = 256
    // still fits, while X370 is 248 and 248 + 16 = 264 doesn't. X080 fails because 8 is no octal
    // digit.
    const Case cases[] = {
        {"K32767", "K,H", 16, 1},
        {"K32768", "K,H", 16, 0},
        {"K32768", "K,H", 17, 0},
        {"K-32768", "K,H", 17, 1},
        {"K-32769", "K,H", 16, 0},
        {"K2147483647", "K,H", 32, 1},
        {"K2147483648", "K,H", 32, 0},
        {"K-2147483648", "K,H", 33, 1},
        {"K-2147483649", "K,H", 33, 0},
        {"H1FFF", "K,H", 16, 1},
        {"H1FFFF", "K,H", 16, 0},
        {"H1FFFF", "K,H", 32, 1},
        {"H10V1", "K,H", 32, 0},
        {"H10Z1", "K,H", 32, 1},
        {"D0", "D", 16, 1},
        {"D0V1", "D", 16, 1},
        {"D0V1", "D", 32, 0},
        {"D0Z1", "D", 32, 1},
        {"M0", "D,M", 16, 0},
        {"K4M0", "K,M", 16, 1},
        {"K5M0", "K,M", 16, 0},
        {"K8M0", "K,M", 32, 1},
        {"K8M7660", "K,M", 32, 0},
        // X and Y bit groups are numbered in octal: X370 is the 249th input.
        {"K2X370", "K,X", 16, 1},
        {"K1X300", "K,X", 16, 1},
        {"K4X360", "K,X", 16, 1},
        {"K4Y360", "K,Y", 16, 1},
        {"K4X370", "K,X", 16, 0},
        {"K8X350", "K,X", 32, 0},
        {"K2X080", "K,X", 16, 0},
        {"K4M0Z1", "K,M", 16, 1},
        {"K4M0V1", "K,M", 32, 0},
        {"D0", "K,H", 16, 0},
        {"P255", "P", 0, 1},
        {"P256", "P", 0, 0},
        {"M0Z1", "M", 1, 1},
        {"M0V1", "M", 2, 0},
        {"M0Z1", "M", 2, 1},
        {"D0Z1", "D", 17, 0},
        {"D0Z1", "D", 18, 1},
        {"anything", "", 19, 1},
        {"D012345678901234", "D", 16, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CElement::CheckDeviceKind(c.text, c.allowed, c.kind), c.result) << c.text << " " << c.kind;
}

TEST(ElementOperands, InstructionLimitsOnConstants) {
    StandInInstruction ror(30, "ROR", {{0, 1}, {1, 2}});
    EXPECT_EQ(ror.CheckOperandText("K16", 1), 1);
    EXPECT_EQ(ror.CheckOperandText("K17", 1), 0);
    // The 32-bit form raises the limit for the rotation count, so the same K17 becomes valid.
    ror.SetDoubleWord(1);
    EXPECT_EQ(ror.CheckOperandText("K17", 1), 1);
    EXPECT_EQ(ror.CheckOperandText(" K17 ", 1), 1); // trimmed

    StandInInstruction smov(13, "SMOV", {{0, 1}, {1, 2}, {2, 3}, {100, 4}, {101, 5}});
    EXPECT_EQ(smov.CheckOperandText("K5", 1), 0);
    EXPECT_EQ(smov.CheckOperandText("K4", 1), 1);
    EXPECT_EQ(smov.CheckOperandText("D0", 0), 1);
    EXPECT_EQ(smov.CheckOperandText("K0", 101), 0);

    StandInInstruction asc(76, "ASC", {{0, 1}, {100, 2}});
    EXPECT_EQ(asc.CheckOperandText("ABCD EFG", 0), 1); // eight characters, blank kept
    EXPECT_EQ(asc.CheckOperandText("ABCDEFGHI", 0), 0);
}

// Checking one operand also writes the mark of its partner. For SFTR, 16 in m_input3 against a new
// 8 fails and marks m_input3; raising the new value to 16 passes and clears that mark. For SORT,
// the operand with role 3 may not exceed m_input3, so 3 against 2 fails.
TEST(ElementOperands, CrossChecksMarkThePartner) {
    StandInInstruction sftr(34, "SFTR", {{0, 1}, {100, 2}, {1, 3}, {2, 4}});
    sftr.m_input3 = "K16";
    sftr.m_invalidIn3 = 0;
    EXPECT_EQ(sftr.CheckOperandText("K8", 1), 0);
    EXPECT_EQ(sftr.m_invalidIn3, 1);
    EXPECT_EQ(sftr.CheckOperandText("K16", 1), 1);
    EXPECT_EQ(sftr.m_invalidIn3, 0);

    StandInInstruction sort(69, "SORT", {{0, 1}, {1, 2}, {2, 3}, {100, 4}, {3, 5}});
    EXPECT_EQ(sort.CheckOperandText("K7", 3), 0);
    sort.m_input3 = "K2";
    // Reset so that the 1 expected below can come from nothing but the next check.
    sort.m_invalidIn3 = 0;
    EXPECT_EQ(sort.CheckOperandText("K3", 3), 0);
    EXPECT_EQ(sort.m_invalidIn3, 1);
    EXPECT_EQ(sort.CheckOperandText("K2", 3), 1);
    EXPECT_EQ(sort.m_invalidIn3, 0);
}

TEST(ElementOperands, CheckAllOperandsKeepsPlaceholders) {
    StandInInstruction mov(12, "MOV", {{0, 1}, {100, 2}});
    mov.m_input1 = "K10";
    mov.m_output1 = "??";
    mov.CheckAllOperands();
    EXPECT_EQ(mov.m_invalidIn1, 0);
    EXPECT_EQ(mov.m_invalidOut1, 1);
    mov.m_input1 = "Q1";
    mov.CheckAllOperands();
    EXPECT_EQ(mov.m_invalidIn1, 1);
}

// Matching accepts a part of an operand, such as V1 in D10V1, and the last argument adds the
// mnemonic to the search. A role that the instruction lacks matches nothing.
TEST(ElementOperands, FindAndReplaceText) {
    StandInInstruction mov(12, "MOV", {{0, 1}, {100, 2}});
    mov.m_input1 = "D10V1";
    mov.m_output1 = "D100";
    EXPECT_EQ(mov.MatchDeviceText("V1", 0, 0), 1);
    EXPECT_EQ(mov.MatchDeviceText("D1000", 100, 0), 0);
    EXPECT_EQ(mov.MatchDeviceText("MOV", 0, 1), 1);
    EXPECT_EQ(mov.MatchDeviceText("D100", 5, 0), 0);

    // The new text comes before the old one. Replacing needs the whole device, so D1 doesn't touch
    // D100, but an index suffix is kept: D10V1 becomes D20V1. An empty result means that nothing
    // was replaced, which is why swapping D100 for itself still returns the text.
    EXPECT_EQ(mov.ReplaceDeviceText(100, "D200", "D1"), "");
    EXPECT_EQ(mov.m_output1, "D100");
    EXPECT_EQ(mov.ReplaceDeviceText(100, "D100", "D100"), "D100");
    EXPECT_EQ(mov.ReplaceDeviceText(0, "D20", "D10"), "D20V1");
    EXPECT_EQ(mov.m_input1, "D20V1");
    EXPECT_EQ(mov.ReplaceDeviceText(7, "D1", "D2"), "");
}

} // namespace
} // namespace qv
