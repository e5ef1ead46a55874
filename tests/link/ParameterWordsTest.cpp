/*
 * Pins the byte layouts of the latch ranges, the expansion module list and the analog block, and
 * checks which module kinds count as analog and how many channels they add. Words go high byte
 * first, so 500 appears as 0x01, 0xF4. Layouts are compared with literal bytes, and the readers
 * are then run on builder output or on hand-filled areas. The tests share no state and can run in
 * any order.
 */
#include "link/ParameterWords.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Sets the kind alone and keeps the list order, so the results that use it follow from the kinds
// and their sequence.
std::vector<ExpansionModule> ModulesOfKinds(std::initializer_list<int32_t> kinds) {
    std::vector<ExpansionModule> modules;
    for (int32_t k : kinds) {
        ExpansionModule m;
        m.kind = k;
        modules.push_back(m);
    }
    return modules;
}

TEST(ParameterWordsTest, LatchTextsBecomeWordsAndComeBackAsDecimalTexts) {
    // Texts that are no number ("" and "x") become word 0, as do the five slots past the end of
    // the list; 8511 is 0x213F and fills bytes 8 and 9.
    auto bytes = LatchRangeBytes({"500", "1023", "", "x", "8511"});
    const std::array<uint8_t, 20> expected{0x01, 0xF4, 0x03, 0xFF, 0, 0, 0, 0, 0x21, 0x3F};
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(LatchRangeTexts(bytes.data()),
              (std::vector<std::string>{"500", "1023", "0", "0", "8511", "0", "0", "0", "0", "0"}));
    // With ten numeric texts the round trip is exact, up to 65535, the largest value a word holds.
    const std::vector<std::string> full{"500", "1023", "500", "999", "90",
                                        "99",  "220",  "255", "400", "65535"};
    EXPECT_EQ(LatchRangeTexts(LatchRangeBytes(full).data()), full);
}

TEST(ParameterWordsTest, ModuleListIsCountThenTypeBytesPaddedToWords) {
    // Two count bytes and three types make five bytes, so one zero fills the last word; two types
    // need no padding.
    EXPECT_EQ(ModuleListBytes(ModulesOfKinds({7, 30, 240})), (std::vector<uint8_t>{0, 3, 7, 30, 240, 0}));
    EXPECT_EQ(ModuleListBytes(ModulesOfKinds({7, 30})), (std::vector<uint8_t>{0, 2, 7, 30}));
    EXPECT_EQ(ModuleListBytes({}), (std::vector<uint8_t>{0, 0}));
    std::vector<ExpansionModule> sixty(kMaxControllerModules);
    EXPECT_EQ(ModuleListBytes(sixty).size(), size_t(2 * 31)); // fits the 32-word area
}

TEST(ParameterWordsTest, ModuleListReadBackRefusesCountsAboveSixty) {
    std::array<uint8_t, 2 * kModuleListWords> area{};
    area[1] = 3;
    area[2] = 6, area[3] = 50, area[4] = 201, area[5] = 99; // the fourth byte is beyond the count
    // The stale entry must vanish: parsing replaces the list instead of appending to it.
    std::vector<int32_t> types{1};
    ASSERT_TRUE(ParseModuleList(area.data(), types));
    EXPECT_EQ(types, (std::vector<int32_t>{6, 50, 201}));

    area[1] = 60;
    ASSERT_TRUE(ParseModuleList(area.data(), types));
    EXPECT_EQ(types.size(), 60u);
    area[1] = 61;
    EXPECT_FALSE(ParseModuleList(area.data(), types));
    // The low byte alone would read as an empty list and pass, so this shows that the high byte
    // takes part in the count.
    area[0] = 1, area[1] = 0; // 256
    EXPECT_FALSE(ParseModuleList(area.data(), types));
}

TEST(ParameterWordsTest, AnalogModuleTypes) {
    for (int32_t t : {6, 8, 30, 41, 50, 200, 255})
        EXPECT_TRUE(IsAnalogModuleType(t)) << t;
    for (int32_t t : {0, 5, 7, 9, 29, 51, 199})
        EXPECT_FALSE(IsAnalogModuleType(t)) << t;
}

// Counters D8256-D8259 first, the setting word, then the channel modes with
// each byte pair swapped.
TEST(ParameterWordsTest, AnalogBlockLayoutAndReadBack) {
    // Each counter gets a different value, so two swapped words would show up in the comparison
    // below.
    ControllerParameters p;
    p.counters.daChannels = 0x0104;      // D8259
    p.counters.adModules = 0x0102;       // D8257
    p.counters.kvx02DaChannels = 0x0103; // D8258
    p.counters.kvx02AdModules = 0x0101;  // D8256
    p.adSettingWord = 0xABCD;
    for (size_t i = 0; i < p.adChannelModes.size(); ++i)
        p.adChannelModes[i] = uint8_t(0x10 + i);
    for (size_t i = 0; i < p.daChannelModes.size(); ++i)
        p.daChannelModes[i] = uint8_t(0x80 + i);

    auto bytes = AnalogBlockBytes(p);
    const std::vector<uint8_t> head{0x01, 0x01, 0x01, 0x02, 0x01, 0x03, 0x01,
                                    0x04, 0xAB, 0xCD, 0x11, 0x10, 0x13, 0x12};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
    // The A/D modes start at byte 10, after four counters and the setting word. Mode i lands at 10
    // + (i ^ 1), so mode 31 (0x2F) is at byte 40 and the D/A modes begin at 42.
    EXPECT_EQ(bytes[40], 0x2F); // last A/D pair: bytes 30, 31 as 31, 30
    EXPECT_EQ(bytes[41], 0x2E);
    EXPECT_EQ(bytes[42], 0x81);
    EXPECT_EQ(bytes[43], 0x80);
    EXPECT_EQ(bytes[47], 0x84);

    ControllerParameters back;
    ReadAnalogBlock(bytes.data(), back);
    // Compares the whole structure, so reading must undo the pair swap and leave fields outside
    // the block at their defaults.
    EXPECT_EQ(back, p);
}

TEST(ParameterWordsTest, CountsAnalogChannelsByModuleKind) {
    struct Case {
        std::initializer_list<int32_t> kinds;
        AnalogueCounters counters; // da, ad, kvx02 da, kvx02 ad
    } cases[] = {
        {{6}, {0, 0, 0, 1}},
        {{8}, {0, 0, 2, 0}},
        {{30, 33, 200, 204}, {0, 4, 0, 0}},
        {{34}, {0, 2, 0, 0}},
        {{40, 240}, {4, 2, 0, 0}},
        {{50, 220}, {4, 0, 0, 0}},
        {{7, 35, 205, 221}, {0, 0, 0, 0}},
    };
    // Rows with several kinds check only the sum over the list, not each kind's share.
    for (const Case& c : cases)
        EXPECT_EQ(CountAnalogChannels(ModulesOfKinds(c.kinds)), c.counters);
}

} // namespace
} // namespace qv
