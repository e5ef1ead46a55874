/*
 * Checks the ladder networks generated for high-speed counters and the lookup functions behind
 * them. Settings go into BuildHscNetworks and NetworkLines turns the result into one string per
 * network, so order, conditions and operand spelling are compared together. The remaining tests
 * call the helpers directly: list positions become compare operands, typed output numbers are
 * limited, and counter names yield their lists and inputs. The tests share no state.
 */
#include "wizards/HscNetworks.h"
#include "wizards/HscCounters.h"

#include "NetworkLines.h"

#include <gtest/gtest.h>

namespace qv::wizards {
namespace {

using test::NetworkLines;
using Lines = std::vector<std::string>;

TEST(HscNetworks, DefaultsCountUpAndDriveTheCoil) {
    EXPECT_EQ(NetworkLines(BuildHscNetworks(HscSettings{})),
              (Lines{"LD M0: RST M8235", "LD M0: (coil) OUT C235 K0"}));
}

// Lower-case input comes out in upper case. Y numbers are padded to three digits, both as an
// output (17 gives Y017) and inside a grouped operand (K2Y10 gives K2Y010), while M50 and S7 stay
// unpadded. The register d10 serves twice: DMOV loads the preset into it and the coil then takes
// it as its set value.
TEST(HscNetworks, EveryBoxTickedGivesSevenNetworksInOrder) {
    HscSettings s;
    s.counter = "C251";
    s.setValue = "d10";
    s.preset = true;
    s.presetValue = 65535;
    s.presetCondition = "LDP X1";
    s.upCondition = "LDF m8";
    s.down = true;
    s.downCondition = "LDI X7";
    s.startCondition = "LD X10";
    s.dhscs = {true, "LD M1", "K100", "", HscOutputY, 17};
    s.dhscr = {true, "LD M2", "d5z1", "", HscOutputM, 50};
    s.dhsz = {true, "LD M3", "K2Y10", "k3000", HscOutputS, 7};
    EXPECT_EQ(NetworkLines(BuildHscNetworks(s)),
              (Lines{"LDP X1: DMOV K65535 D10", "LDF M8: RST M8251", "LDI X7: SET M8251",
                     "LD X10: (coil) OUT C251 D10", "LD M1: DHSCS K100 C251 Y017",
                     "LD M2: DHSCR D5Z1 C251 M50", "LD M3: DHSZ K2Y010 K3000 C251 S7"}));
}

// The flag is M8 followed by the counter's three digits, so C506 gives M8506. With counting up
// switched off no RST network comes first, which leaves SET in front.
TEST(HscNetworks, CountingDownTakesTheCountersFlag) {
    HscSettings s;
    s.counter = "C506";
    s.up = false;
    s.down = true;
    EXPECT_EQ(NetworkLines(BuildHscNetworks(s)).front(), "LD M0: SET M8506");
    EXPECT_EQ(HscDirectionFlag("C500"), "M8500");
}

TEST(HscNetworks, CompareOperandsFromTheLists) {
    struct Case {
        int kind, count;
        const char *value, *suffix, *operand;
    };
    // The first number is a position in the device list and the second the digit group count,
    // which matters for the grouped devices: position 8 with count 4 and value 100 gives K4M100.
    // The suffix is appended in upper case.
    const Case cases[] = {
        {0, 0, "100", "", "K100"}, {1, 0, "ff", "", "HFF"},   {2, 0, "10", "z2", "D10Z2"},
        {5, 0, "0", "", "Z0"},     {7, 2, "10", "", "K2Y10"}, {8, 4, "100", "V1", "K4M100V1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HscCompareOperand(c.kind, c.count, c.value, c.suffix), c.operand) << c.operand;
    // The first argument picks the instruction and the operand under test. 2 and 3 are both DHSZ:
    // 2 puts the tested operand second and 3 puts it first, with K0 filling the other place.
    EXPECT_EQ(HscCompareTestStatement(0, 0, "1"), "DHSCS K1 C235 Y0");
    EXPECT_EQ(HscCompareTestStatement(1, 6, "1"), "DHSCR K1X1 C235 Y0");
    EXPECT_EQ(HscCompareTestStatement(2, 2, "1"), "DHSZ K0 D1 C235 Y0");
    EXPECT_EQ(HscCompareTestStatement(3, 1, "1"), "DHSZ H1 K0 C235 Y0");
}

TEST(HscNetworks, OutputNumbersAfterAnEdit) {
    CControllerModel mv200;
    mv200.SetDeviceRanges(4);
    const DeviceRanges r = mv200.Ranges();
    struct Case {
        int kind;
        long long typed;
        int previous, family, after;
    };
    // Y numbers are octal digits held in a decimal int. 9 and 80 contain a digit above 7, so the
    // previous number comes back, whereas 400 is well formed but too high and is cut to 377.
    // Negative numbers become 0.
    const Case cases[] = {
        {HscOutputY, 9, 1, 0, 1},       {HscOutputY, 400, 1, 0, 377},   {HscOutputY, 80, 7, 0, 7},
        {HscOutputY, 17, 1, 0, 17},     {HscOutputY, -3, 1, 0, 0},      {HscOutputM, 9000, 0, 0, 7679},
        {HscOutputM, 2000, 0, 2, 1535}, {HscOutputM, 2000, 0, 4, 1535}, {HscOutputS, 5000, 0, 1, 4095},
        {HscOutputS, 1500, 0, 3, 1023}, {HscOutputS, -1, 0, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HscOutputNumberAfterEdit(c.kind, c.typed, c.previous, c.family, r), c.after)
            << c.kind << " " << c.typed << " family " << c.family;
}

TEST(HscCounters, ListsPerModeAndFamily) {
    struct Case {
        int mode, family;
        Lines counters;
    };
    const Case cases[] = {
        {HscOnePhase, 2, {"C235", "C236", "C237", "C238", "C241", "C242"}},
        {HscOnePhase,
         0,
         {"C235", "C236", "C237", "C238", "C239", "C240", "C241", "C242", "C243", "C244", "C245"}},
        {HscOnePhase,
         5,
         {"C235", "C236", "C237", "C238", "C239", "C240", "C241", "C242", "C243", "C244", "C245", "C500",
          "C501", "C502", "C503", "C504", "C505"}},
        {HscUpDown, 2, {"C246", "C247"}},
        {HscUpDown, 3, {"C246", "C247", "C248", "C249"}},
        {HscTwoPhase, 2, {"C251", "C252", "C253"}},
        {HscTwoPhase, 4, {"C250", "C251", "C252", "C253", "C254", "C255"}},
        {HscTwoPhase, 5, {"C250", "C251", "C252", "C253", "C254", "C255", "C506", "C507", "C508"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HscCounterList(c.mode, c.family), c.counters) << c.mode << " " << c.family;
}

TEST(HscCounters, InputsOfACounter) {
    auto labels = [](const std::string& counter) {
        std::vector<std::pair<int, std::string>> out;
        for (const HscInput& input : HscInputsOf(counter).inputs)
            out.emplace_back(input.role, input.device);
        return out;
    };
    using L = std::vector<std::pair<int, std::string>>;
    // Four entries come back even when a counter uses fewer inputs; the spare ones have role 0 and
    // no device. An unknown counter such as C999 gives four spare entries.
    EXPECT_EQ(labels("C241"), (L{{HscRolePulse, "X0"}, {HscRoleClear, "X1"}, {0, ""}, {0, ""}}));
    EXPECT_EQ(labels("C249"),
              (L{{HscRoleUp, "X0"}, {HscRoleDown, "X1"}, {HscRoleClear, "X2"}, {HscRoleStart, "X5"}}));
    EXPECT_EQ(labels("C250"), (L{{HscRolePhaseA, "X2"}, {HscRolePhaseB, "X3"}, {0, ""}, {0, ""}}));
    EXPECT_EQ(labels("C500"), (L{{HscRolePulse, "X10"}, {0, ""}, {0, ""}, {0, ""}}));
    EXPECT_EQ(labels("C999"), (L{{0, ""}, {0, ""}, {0, ""}, {0, ""}}));
}

} // namespace
} // namespace qv::wizards
