/*
 * Checks which devices an element reports, in two forms. RegisterDevices and CheckDeviceOperand
 * build read requests of device, width and count, while CollectDevices fills two text lists:
 * devices named by the operands, and further devices occupied along with them. Both depend on the
 * operand text, the double-word setting and the invalid flags.
 */
#include "instructions/StandInInstruction.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Entries = std::vector<MonitorDeviceEntry>;
using Texts = std::vector<std::string>;

TEST(ElementDevices, ReadRequestsOfOneOperand) {
    struct Case {
        const char* operand;
        int32_t width;
        Entries expected;
    };
    // Bits have width 0, and the last number counts consecutive devices. D0 at 32 bits becomes two
    // 16-bit words, while C200 is one 32-bit device. An indexed operand lists its base, its index
    // register and then the whole text, so D10Z1 gives three entries. K4M0 means 4 groups of 4
    // bits, hence 16 from M0. Constants and empty text add nothing but still return 1.
    const Case cases[] = {
        {"X000", 16, {{"X000", 0, 1}}},
        {"D0", 16, {{"D0", 16, 1}}},
        {"D0", 32, {{"D0", 16, 2}}},
        {"D10V1", 16, {{"D10", 16, 1}, {"V1", 16, 1}, {"D10V1", 16, 1}}},
        {"D10Z1", 32, {{"D10", 16, 2}, {"Z1", 32, 1}, {"D10Z1", 32, 1}}},
        {"C5", 32, {{"C5", 16, 2}}},
        {"C200", 32, {{"C200", 32, 1}}},
        {"C200Z1", 32, {{"C200", 32, 1}, {"Z1", 32, 1}, {"C200Z1", 32, 1}}},
        {"T5", 0, {{"T5", 0, 1}}},
        {"V3", 32, {{"V3", 16, 1}}},
        {"Z2", 16, {{"Z2", 16, 1}, {"Z2", 32, 1}, {"V2", 16, 1}}},
        {"K4M0", 16, {{"M0", 0, 16}}},
        {"K2X010", 16, {{"X010", 0, 8}}},
        {"K4M0Z1", 32, {{"M0", 0, 16}, {"Z1", 16, 1}, {"V1", 16, 1}, {"K4M0Z1", 32, 1}}},
        {"K4M0Z1", 16, {{"M0", 0, 16}, {"Z1", 16, 1}, {"K4M0Z1", 16, 1}}},
        {"K10", 16, {}},
        {"H1F", 16, {}},
        {"", 16, {}},
    };
    CInstrX any;
    for (const Case& c : cases) {
        Entries list;
        EXPECT_EQ(any.CheckDeviceOperand(list, c.operand, c.width), 1);
        EXPECT_EQ(list, c.expected) << c.operand << " " << c.width;
    }
}

// At double width each operand covers two words: the named one goes to the first list and its
// upper neighbour, D1 or D11, to the second.
TEST(ElementDevices, DoubleWordMoveListsUpperWords) {
    test::StandInInstruction mov(12, "MOV", {{0, 1}, {100, 2}});
    mov.SetDoubleWord(1);
    mov.m_input1 = "D0";
    mov.m_output1 = "D10";
    mov.m_invalidIn1 = mov.m_invalidOut1 = 0;
    Entries list;
    mov.RegisterDevices(list);
    EXPECT_EQ(list, (Entries{{"D0", 16, 2}, {"D10", 16, 2}}));
    Texts first, second;
    mov.CollectDevices(first, second);
    EXPECT_EQ(first, (Texts{"D0", "D10"}));
    EXPECT_EQ(second, (Texts{"D1", "D11"}));

    // Collecting again changes nothing: the lists hold no duplicates.
    mov.CollectDevices(first, second);
    EXPECT_EQ(first, (Texts{"D0", "D10"}));

    // An operand marked invalid takes no part.
    mov.m_invalidOut1 = 1;
    Texts f2, s2;
    Entries l2;
    mov.CollectDevices(f2, s2);
    mov.RegisterDevices(l2);
    EXPECT_EQ(f2, Texts{"D0"});
    EXPECT_EQ(l2.size(), 1u);
}

TEST(ElementDevices, BitGroupsListEveryBit) {
    test::StandInInstruction mov(12, "MOV", {{0, 1}, {100, 2}});
    mov.m_input1 = "K4M0";
    mov.m_invalidIn1 = 0;
    Texts first, second;
    mov.CollectDevices(first, second);
    EXPECT_EQ(first, Texts{"M0"});
    ASSERT_EQ(second.size(), 15u);
    EXPECT_EQ(second.front(), "M1");
    EXPECT_EQ(second.back(), "M9"); // byte order: M1, M10 ... M15, M2 ... M9

    // 2 x 4 = 8 bits: X010 is the named device and the other seven follow. Both lists are cleared
    // first because CollectDevices adds to what they hold.
    mov.m_input1 = "K2X010";
    first.clear();
    second.clear();
    mov.CollectDevices(first, second);
    EXPECT_EQ(first, Texts{"X010"});
    EXPECT_EQ(second, (Texts{"X011", "X012", "X013", "X014", "X015", "X016", "X017"}));
}

// CMP reports its result in three consecutive bits, so naming M10 also occupies M11 and M12.
TEST(ElementDevices, CompareOccupiesTheTwoFollowingBits) {
    test::StandInInstruction cmp(10, "CMP", {{0, 1}, {1, 2}, {100, 3}});
    cmp.m_output1 = "M10";
    cmp.m_invalidOut1 = 0;
    Texts first, second;
    cmp.CollectDevices(first, second);
    EXPECT_EQ(first, Texts{"M10"});
    EXPECT_EQ(second, (Texts{"M11", "M12"}));
}

TEST(ElementDevices, DeviceBlocksListTheirDevice) {
    CInstrX x;
    x.m_mnemonic = "X001P";
    x.m_pulse = 1;
    Texts first, second;
    x.CollectDevices(first, second);
    // The edge suffix is stripped: X001P is listed as X001.
    EXPECT_EQ(first, Texts{"X001"});
    Entries list;
    x.RegisterDevices(list);
    EXPECT_EQ(list, (Entries{{"X001", 0, 1}}));
}

} // namespace
} // namespace qv
