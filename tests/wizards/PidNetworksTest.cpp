/*
 * Checks the PID wizard from its settings to the generated networks, together with the rules that
 * guard its operands. BuildPidNetworks yields a network that loads the target and the parameter
 * block, followed by one that runs PID on them. CheckPidOperands, OffsetPidOperand and the
 * condition number filter decide which texts are accepted, and FindFreeParameterBlock proposes
 * where the 25-word block can go. That length ties the parts together: a block starting at Dn must
 * still have Dn+24 within the data registers.
 */
#include "wizards/PidNetworks.h"
#include "wizards/PidOperandRules.h"
#include "wizards/PidParameterBlock.h"

#include "NetworkLines.h"

#include <gtest/gtest.h>

namespace qv::wizards {
namespace {

using test::NetworkLines;
using Lines = std::vector<std::string>;

// Of the eight moves, the first sets the target in D0 and the other seven fill words of the block
// at D100. The words are not written in ascending order: offset 5 comes before offsets 3, 4 and 6.
TEST(PidNetworks, DefaultsLoadEightWordsThenRunPid) {
    EXPECT_EQ(
        NetworkLines(BuildPidNetworks(PidSettings{})),
        (Lines{"LD X0: MOV K0 D0; MOV K1000 D100; MOV H0 D101; MOV K0 D102; MOV K0 D105; MOV K150 D103; "
               "MOV K100 D104; MOV K20 D106",
               "LD X0: PID D0 D1 D100 D50"}));
}

TEST(PidNetworks, OptionsAddTheirWordsAndBits) {
    struct Case {
        const char* name;
        PidSettings settings;
        unsigned word;
        const char* load;
    };
    PidSettings limits;
    limits.reverseAction = true;
    limits.inputChangeAlarm = true;
    limits.outputLimits = true;
    limits.inputIncreaseAlarm = 10;
    limits.inputDecreaseAlarm = 11;
    limits.outputUpperLimit = 2000;
    limits.outputLowerLimit = -5;
    PidSettings tuning;
    tuning.autotuning = true;
    PidSettings alarm;
    alarm.outputChangeAlarm = true;
    alarm.outputIncreaseAlarm = 7;
    alarm.parameter = "d200";
    alarm.condition2 = "ldp m5";
    // The three options of the first case add up to the action word 0x23. Autotuning leaves out
    // the words at offsets 3, 4 and 6. The output limits and the output change alarm use the same
    // offsets, 22 and 23, so one block cannot hold both. The alarm's condition2 changes the
    // loading network, while the PID network keeps LD X0.
    const Case cases[] = {
        {"limits", limits, 0x23,
         "LD X0: MOV K0 D0; MOV K1000 D100; MOV H23 D101; MOV K0 D102; MOV K0 D105; MOV K10 D120; MOV K11 "
         "D121; "
         "MOV K2000 D122; MOV K-5 D123; MOV K150 D103; MOV K100 D104; MOV K20 D106"},
        {"autotuning", tuning, 0x10,
         "LD X0: MOV K0 D0; MOV K1000 D100; MOV H10 D101; MOV K0 D102; MOV K0 D105"},
        {"alarm, lower case", alarm, 0x04,
         "LDP M5: MOV K0 D0; MOV K1000 D200; MOV H4 D201; MOV K0 D202; MOV K0 D205; MOV K7 D222; MOV K0 "
         "D223; "
         "MOV K150 D203; MOV K100 D204; MOV K20 D206"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PidActionWord(c.settings), c.word) << c.name;
        EXPECT_EQ(NetworkLines(BuildPidNetworks(c.settings)).front(), c.load) << c.name;
    }
    EXPECT_EQ(NetworkLines(BuildPidNetworks(alarm)).back(), "LD X0: PID D0 D1 D200 D50");
}

TEST(PidNetworks, FinishRefusesTheFirstBadOperand) {
    struct Case {
        const char *target, *measured, *parameter, *output;
        PidOperandFault fault;
    };
    // Several rows hold more than one bad operand to pin the order of the checks: parameter,
    // target, output, then measured. The block end is tested at its edge, where 7975 + 24 = 7999
    // still fits and 7976 + 24 = 8000 does not.
    const Case cases[] = {
        {"D0", "D1", "D7975", "D50", PidOperandFault::None},
        {"D0", "D1", "D7976", "D50", PidOperandFault::BlockEnd},
        {"d0", "d1", "d100", "d50", PidOperandFault::None},
        {"X0", "D1", "W100", "K5", PidOperandFault::Parameter},
        {"X0", "D1", "D100", "K5", PidOperandFault::Target},
        {"D0", "D", "D100", "K5", PidOperandFault::Output},
        {"D0", "D8000", "D100", "D5", PidOperandFault::Measured},
        {"D0", "D1", "", "D5", PidOperandFault::Parameter},
    };
    for (const Case& c : cases) {
        PidSettings s;
        s.target = c.target, s.measured = c.measured, s.parameter = c.parameter, s.output = c.output;
        EXPECT_EQ(CheckPidOperands(s), c.fault) << c.parameter << " " << c.target;
    }
}

TEST(PidNetworks, OperandRules) {
    // The preset text shows that a refused offset leaves the caller's string alone. A successful
    // one keeps the letter's case, so d100 becomes d124.
    std::string out = "unchanged";
    EXPECT_TRUE(OffsetPidOperand("d100", 24, out));
    EXPECT_EQ(out, "d124");
    out = "unchanged";
    EXPECT_FALSE(OffsetPidOperand("D7976", 24, out));
    EXPECT_FALSE(OffsetPidOperand("D1X", 1, out));
    EXPECT_EQ(out, "unchanged");
    EXPECT_FALSE(IsPidDataRegister("D"));
    EXPECT_FALSE(IsPidDataRegister("D1A"));
    EXPECT_TRUE(IsPidDataRegister("D7999"));
}

TEST(PidNetworks, ConditionNumbersAreFilteredByLetter) {
    struct Case {
        int letter;
        const char* text;
        int refusal;
        int limit;
    };
    // X and Y accept octal digits up to 377; "0017" is refused although its value lies in range.
    // An empty number is refused for X but accepted for M. For M and S the limit is filled in even
    // when the number is accepted, while for X and Y it stays 0.
    const Case cases[] = {
        {PidLetterX, "7", 0, 0},         {PidLetterX, "8", 62850, 0},       {PidLetterY, "377", 0, 0},
        {PidLetterY, "400", 62850, 0},   {PidLetterX, "0017", 62850, 0},    {PidLetterX, "", 62850, 0},
        {PidLetterM, "7679", 0, 7679},   {PidLetterM, "7680", 62851, 7679}, {PidLetterS, "4096", 62851, 4095},
        {PidLetterS, "1a", 62851, 4095}, {PidLetterM, "", 0, 7679},
    };
    for (const Case& c : cases) {
        // Reset for each row, so a limit left over from an earlier one cannot satisfy the check.
        int limit = 0;
        EXPECT_EQ(PidConditionNumberRefusal(c.letter, c.text, limit), c.refusal) << c.letter << " " << c.text;
        EXPECT_EQ(limit, c.limit) << c.letter << " " << c.text;
    }
}

TEST(PidParameterBlock, FirstFreeRunOfTwentyFive) {
    CControllerModel model;
    model.SetDeviceRanges(0);
    const DeviceRanges base = model.Ranges();
    std::vector<std::string> used, covered;
    EXPECT_EQ(FindFreeParameterBlock(used, covered, base), "D100");
    for (int n = 100; n <= 110; ++n)
        used.push_back("D" + std::to_string(n));
    // std::sort orders the names as text, so in the longer list below D1000 lands between D100 and
    // D120.
    std::sort(used.begin(), used.end());
    EXPECT_EQ(FindFreeParameterBlock(used, covered, base), "D111");
    // A covered word inside the next run moves the block behind it.
    covered = {"D135"};
    EXPECT_EQ(FindFreeParameterBlock(used, covered, base), "D136");
    // D100-D511 in use on the QH family: no D run left, and no W range.
    model.SetDeviceRanges(2);
    DeviceRanges qh = model.Ranges();
    qh.wMin = qh.wMax = 0;
    used.clear();
    // One used word in 20 is enough to block the range, since it leaves gaps of 19 words, and
    // after D500 only 11 remain.
    for (int n = 100; n < 512; n += 20)
        used.push_back("D" + std::to_string(n));
    std::sort(used.begin(), used.end());
    EXPECT_EQ(FindFreeParameterBlock(used, {}, qh), "");
    // The MV300 family falls back to W, tested against the used list only.
    model.SetDeviceRanges(5);
    used.clear();
    for (int n = 100; n < 7999; n += 20)
        used.push_back("D" + std::to_string(n));
    used.push_back("W100");
    std::sort(used.begin(), used.end());
    EXPECT_EQ(FindFreeParameterBlock(used, {"W101"}, model.Ranges()), "W101");
}

} // namespace
} // namespace qv::wizards
