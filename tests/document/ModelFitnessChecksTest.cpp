/*
 * Checks whether programs and their hardware fit a controller model, in three groups: device
 * numbers against the model's limits, analogue counters and chain length against its expansion,
 * and the programs' instructions against its instruction set. The device cases pass through
 * RunDeviceCheck, which gives functions with differing parameters one signature. The instruction
 * cases use fake programs that write each question into one shared log, so the tests can compare
 * the order of the questions and where they stop.
 */
#include "document/ModelFitnessChecks.h"
#include "core/controller/ModelFamilies.h"

#include "FakeModelProgram.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

enum Check { Small, Large, LargeNoW, Ranges4, RangesW5 };

bool RunDeviceCheck(Check check, const std::vector<std::string>& devices, std::string& failing) {
    CControllerModel model;
    switch (check) {
    case Small:
        return CheckDevicesSmallModel(devices, failing);
    case Large:
        return CheckDevicesLargeModel(devices, failing);
    case LargeNoW:
        return CheckDevicesLargeModelNoW(devices, failing);
    case Ranges4:
        // The mode is set before Ranges() is asked, because the limits follow from it: D2048 fails
        // under MV200, while D7999 passes under MV300.
        model.SetModelMode(ModelMode::MV200);
        return CheckDevicesModelRanges(devices, failing, model.Ranges());
    case RangesW5:
        model.SetModelMode(ModelMode::MV300);
        return CheckDevicesModelRangesW(devices, failing, model.Ranges());
    }
    // Reached only by a value outside the enumerators.
    return false;
}

TEST(ModelFitnessChecks, DevicesByCheck) {
    struct Case {
        Check check;
        // Limits are inclusive, and a letter can have two spans: on Small, D runs to 511 and again
        // from 8000, so D512 and D7999 are both refused. D99999999999 exceeds 32 bits and must be
        // refused, not wrapped into a valid number.
        const char* device;
        bool fits;
    } cases[] = {
        // The small models: T0-39 and 196-255, C0-99 and 220-255, D0-511 and
        // the specials, M0-1535 and the specials, S0-1023, no W.
        {Small, "T39", true},
        {Small, "T40", false},
        {Small, "T195", false},
        {Small, "T196", true},
        {Small, "T255", true},
        {Small, "T256", false},
        {Small, "C99", true},
        {Small, "C100", false},
        {Small, "C219", false},
        {Small, "C220", true},
        {Small, "C256", false},
        {Small, "D511", true},
        {Small, "D512", false},
        {Small, "D7999", false},
        {Small, "D8000", true},
        {Small, "M1535", true},
        {Small, "M1536", false},
        {Small, "M8000", true},
        {Small, "S1023", true},
        {Small, "S1024", false},
        {Small, "W0", false},
        {Small, "X777", true},
        {Small, "Y20", true},
        {Small, "K5000", true},
        // The large models.
        {Large, "M7679", true},
        {Large, "M7680", false},
        {Large, "M7999", false},
        {Large, "M8000", true},
        {Large, "W9999", true},
        {Large, "W10000", false},
        {LargeNoW, "W9999", false},
        {LargeNoW, "W0", false},
        {Large, "D8511", true},
        {Large, "D8512", false},
        {Large, "T511", true},
        {Large, "T512", false},
        {Large, "C255", true},
        {Large, "C256", false},
        {LargeNoW, "S4095", true},
        {LargeNoW, "S4096", false},
        // The limits of the model's family.
        {Ranges4, "D2047", true},
        {Ranges4, "D2048", false},
        {Ranges4, "D7999", false},
        {Ranges4, "D8000", true},
        {Ranges4, "M1535", true},
        {Ranges4, "M1536", false},
        {Ranges4, "M8000", true},
        {Ranges4, "C255", true},
        {Ranges4, "C256", false},
        {Ranges4, "T255", true},
        {Ranges4, "T256", false},
        {Ranges4, "S1023", true},
        {Ranges4, "S1024", false},
        {Ranges4, "W0", false},
        {RangesW5, "W32767", true},
        {RangesW5, "W32768", false},
        {RangesW5, "C511", true},
        {RangesW5, "C512", false},
        {RangesW5, "D7999", true},
        {RangesW5, "M7680", false},
        // The number is the leading digits after the letter; none reads as 0.
        {Small, "T40Z1", false},
        {Small, "TX", true},
        {Small, "D00512", false},
        {Large, "D99999999999", false},
        {Small, "", false},
        {Large, "", false},
        {RangesW5, "", false},
    };
    for (const auto& c : cases) {
        // A stale text shows that the check overwrites it, with the refused device or with nothing
        // on success. For the empty device both look alike, so only the return value tells them
        // apart.
        std::string failing = "previous";
        EXPECT_EQ(RunDeviceCheck(c.check, {c.device}, failing), c.fits) << c.check << " " << c.device;
        EXPECT_EQ(failing, c.fits ? "" : c.device) << c.check << " " << c.device;
    }
}

// M1536 would fail as well, but only T40 is reported. The empty list passes and clears the T40
// left from the call before.
TEST(ModelFitnessChecks, DeviceCheckStopsAtTheFirstFailingDevice) {
    std::string failing;
    EXPECT_FALSE(CheckDevicesSmallModel({"D0", "T40", "M1536"}, failing));
    EXPECT_EQ(failing, "T40");
    EXPECT_TRUE(CheckDevicesSmallModel({}, failing));
    EXPECT_EQ(failing, "");
}

TEST(ModelFitnessChecks, ExpansionByModel) {
    struct Case {
        // Bits 6 and 7 sort the small codes: 144 & 0xC0 = 0x80 and 208 & 0xC0 = 0xC0 count as
        // large, 64 & 0xC0 = 0x40 does not. 193 also gives 0xC0 but is a QH code, so the bits
        // alone do not decide.
        int32_t code;
        // On large models the two module kinds share a limit. B 8 passes alone and so does D 2,
        // but B 8 with D 1 and B 7 with D 2 are refused, while B 7 with D 1 just fits. The QH code
        // 193 takes C 2 with D 2, or A 2 with B 1, but not the latter with D 1 added.
        AnalogueCounters counters; // A daChannels, B adModules, C kvx02DaChannels, D kvx02AdModules
        // Code 0x1002 refuses a chain of 1 with all counters at zero, so a module without analogue
        // channels counts too.
        size_t chain;
        bool fits;
    } cases[] = {
        // VB8, MV200 and MV300: B up to 7, A up to 8, no KVX02 analogue modules.
        {4611, {8, 5, 0, 0}, 2, true},
        {4611, {8, 5, 0, 1}, 2, false},
        {4611, {9, 0, 0, 0}, 1, false},
        {4611, {0, 8, 0, 0}, 1, false},
        {4353, {8, 7, 0, 0}, 1, true},
        {0x1003, {0, 0, 2, 0}, 1, false},
        // Models without expansion refuse any module.
        {0x1002, {0, 0, 0, 0}, 0, true},
        {0x1002, {0, 0, 0, 0}, 1, false},
        // Large models (bits 6 and 7 give 0x80 or more, not QH).
        {144, {8, 8, 0, 0}, 0, true},
        {144, {8, 9, 0, 0}, 0, false},
        {144, {9, 0, 0, 0}, 0, false},
        {208, {0, 0, 2, 2}, 0, true},
        {208, {0, 0, 3, 2}, 0, false},
        {208, {0, 0, 2, 3}, 0, false},
        {144, {8, 7, 2, 1}, 0, true},
        {144, {8, 7, 2, 2}, 0, false},
        {144, {8, 8, 2, 1}, 0, false},
        {144, {9, 7, 2, 1}, 0, false},
        // QH models and the other small codes.
        {1, {0, 0, 2, 2}, 0, true},
        {1, {0, 0, 3, 2}, 0, false},
        {193, {0, 0, 2, 2}, 0, true}, // QH despite its bits 6 and 7
        {193, {2, 1, 0, 0}, 0, true},
        {193, {2, 1, 0, 1}, 0, false},
        {64, {2, 1, 0, 0}, 0, true},
        {64, {3, 1, 0, 0}, 0, false},
        {64, {2, 2, 0, 0}, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckExpansionForModel(c.code, c.counters, c.chain), c.fits)
            << c.code << " A" << c.counters.daChannels << " B" << c.counters.adModules << " C"
            << c.counters.kvx02DaChannels << " D" << c.counters.kvx02AdModules << " chain " << c.chain;
}

TEST(ModelFitnessChecks, InstructionSetsAskEachProgramInOrderAndStopAtTheFirstFailure) {
    std::vector<std::string> log;
    test::FakeModelProgram first("first", &log), second("second", &log), third("third", &log);
    // Set 1 puts the MV200 question, so the second program's refusal ends it and the third is not
    // asked.
    second.mv200 = false;
    second.usesVb8Only = true;
    const std::vector<CProgramUnit*> programs = {&first, &second, &third};

    EXPECT_FALSE(CheckInstructionSet1(programs));
    EXPECT_EQ(log, (std::vector<std::string>{"first:MV200", "second:MV200"}));
    // Emptied so that the next comparison sees the questions of one check only.
    log.clear();
    EXPECT_TRUE(CheckInstructionSet0(programs));
    EXPECT_EQ(log, (std::vector<std::string>{"first:MV300", "second:MV300", "third:MV300"}));
    log.clear();
    // Set 4 works the other way round: it looks for a program that does use VB8-only instructions,
    // and the second one's yes ends the search with true.
    EXPECT_TRUE(CheckInstructionSet4(programs));
    EXPECT_EQ(log, (std::vector<std::string>{"first:VB8only", "second:VB8only"}));

    struct Case {
        bool (*check)(ProgramList);
        const char* name;
    } sets[] = {{CheckInstructionSet2, "VB8"}, {CheckInstructionSet3, "QH"}, {CheckInstructionSet5, "base"}};
    for (const auto& set : sets) {
        log.clear();
        EXPECT_TRUE(set.check(programs)) << set.name;
        EXPECT_EQ(log.size(), 3u) << set.name;
        EXPECT_EQ(log.front(), std::string("first:") + set.name);
    }
}

// Sets 0, 1, 2, 3 and 5 fail only when a program objects, so an empty list passes. Set 4 needs one
// program that says yes, and there is none.
TEST(ModelFitnessChecks, NoProgramsPassEverySetButTheVB8OnlyOne) {
    const ProgramList none;
    EXPECT_TRUE(CheckInstructionSet0(none));
    EXPECT_TRUE(CheckInstructionSet1(none));
    EXPECT_TRUE(CheckInstructionSet2(none));
    EXPECT_TRUE(CheckInstructionSet3(none));
    EXPECT_FALSE(CheckInstructionSet4(none));
    EXPECT_TRUE(CheckInstructionSet5(none));
}

} // namespace
} // namespace qv
