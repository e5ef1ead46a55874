/*
 * Checks the networks, area texts, range tests and spin steps of the data link and RMIO wizards
 * against literal results. Settings go through a Build function and NetworkLines, which gives one
 * line per network: the condition, a colon and the instructions. The order is fixed: port format
 * first, then link registers, then the link instruction, so tests pick networks by position. Range
 * checks take DeviceRanges from a model set to the wanted mode.
 */
#include "wizards/DataLinkNetworks.h"
#include "wizards/RmioNetworks.h"

#include "NetworkLines.h"

#include <gtest/gtest.h>

namespace qv::wizards {
namespace {

using test::NetworkLines;
using Lines = std::vector<std::string>;

// Returns a copy, so the ranges outlive the local model.
DeviceRanges RangesOf(int mode) {
    CControllerModel model;
    model.SetDeviceRanges(mode);
    return model.Ranges();
}

TEST(DataLinkNetworks, StationZeroSetsTheLinkUpAndOtherStationsOnlyTheirNumber) {
    DataLinkSettings dtlk;
    dtlk.link.format = {true, CommParity::Even, false, 6};
    dtlk.condition1 = "LDP M100";
    dtlk.condition2 = "LD X10";
    dtlk.areaMode = 2;
    EXPECT_EQ(NetworkLines(BuildDataLinkNetworks(dtlk, 0)),
              (Lines{"LD X0: MOV H87 D8120",
                     "LDP M100: MOV K0 D8176; MOV K7 D8177; MOV K2 D8178; MOV K3 D8179; MOV K5 D8180",
                     "LD X10: DTLK K0"}));

    // Copied before the station changes below, so both forms start from the same settings. The
    // DTLK2 form leaves out the D8178 move, which carries the area mode in the DTLK form.
    DataLinkSettings dtlk2 = dtlk;
    dtlk2.form = DataLinkForm::Dtlk2;
    EXPECT_EQ(
        NetworkLines(BuildDataLinkNetworks(dtlk2, 0)),
        (Lines{"LD X0: MOV H87 D8120", "LDP M100: MOV K0 D8176; MOV K7 D8177; MOV K3 D8179; MOV K5 D8180",
               "LD X10: DTLK2 D0 K1 K0"}));

    // A station other than 0 writes only its own number; the remaining link registers are left to
    // station 0.
    dtlk.station = 3;
    EXPECT_EQ(NetworkLines(BuildDataLinkNetworks(dtlk, 0))[1], "LDP M100: MOV K3 D8176");
}

// Lower-case input must come out in upper case: "ld x0", "1a" and "z1" appear as LD X0, H1A and
// Z1.
TEST(DataLinkNetworks, Dtlk2OperandsTakeTheirIndexRegistersAndUpperCase) {
    DataLinkSettings s;
    s.form = DataLinkForm::Dtlk2;
    s.link.portIndex = 1;
    s.link.enableStatement = "ld x0";
    s.station = 1;
    s.registerNumber = 100;
    s.registerIndex = "Z3";
    s.operandKind = LinkOperandH;
    s.operandText = "1a";
    EXPECT_EQ(NetworkLines(BuildDataLinkNetworks(s, 1)).back(), "LD X0: DTLK2 D100Z3 H1A K1");
    EXPECT_EQ(NetworkLines(BuildDataLinkNetworks(s, 1)).front(), "LD X0: MOV H21 D8320");

    s.registerKind = LinkRegisterW;
    s.registerIndex = "V2";
    s.operandKind = LinkOperandD;
    s.operandText = "20";
    s.operandIndex = "z1";
    EXPECT_EQ(NetworkLines(BuildDataLinkNetworks(s, 5)).back(), "LD X0: DTLK2 W100V2 D20Z1 K1");
}

// Bit areas start at M2000 + 64 * station, word areas at D(10 * station). For station 5 that is
// M2320 and D50; mode 1 covers 32 bits and 4 words, mode 2 covers 64 bits and 8 words, and mode 0
// has no bit area.
TEST(DataLinkNetworks, AreaTextsFollowStationAndMode) {
    struct Case {
        int station, mode;
        const char *bits, *words;
    };
    const Case cases[] = {
        {0, 0, "-", "D0~D3"},
        {5, 0, "-", "D50~D53"},
        {5, 1, "M2320~M2351", "D50~D53"},
        {5, 2, "M2320~M2383", "D50~D57"},
        {15, 1, "M2960~M2991", "D150~D153"},
        {15, 2, "M2960~M3023", "D150~D157"},
    };
    for (const Case& c : cases) {
        const auto texts = DataLinkAreaTexts(c.station, c.mode);
        EXPECT_EQ(texts.first, c.bits) << c.station << "/" << c.mode;
        EXPECT_EQ(texts.second, c.words) << c.station << "/" << c.mode;
    }
}

TEST(DataLinkNetworks, RegisterAndOperandRangesAtFinish) {
    const DeviceRanges qh = RangesOf(2); // D0-511 and D8000-8511, no W
    const DeviceRanges mv300 = RangesOf(5);
    EXPECT_TRUE(DataLinkRegisterInRange(LinkRegisterD, 511, qh));
    EXPECT_FALSE(DataLinkRegisterInRange(LinkRegisterD, 512, qh));
    EXPECT_FALSE(DataLinkRegisterInRange(LinkRegisterD, 7999, qh));
    EXPECT_TRUE(DataLinkRegisterInRange(LinkRegisterD, 8000, qh));
    EXPECT_FALSE(DataLinkRegisterInRange(LinkRegisterD, 8512, qh));
    EXPECT_TRUE(DataLinkRegisterInRange(LinkRegisterW, 32767, mv300));
    EXPECT_FALSE(DataLinkRegisterInRange(LinkRegisterW, 32768, mv300));

    struct Case {
        int kind;
        const char* text;
        bool accepted;
    };
    // The K and H limits are the same number, 40, which is 28 in hexadecimal. The twenty-digit
    // text must be refused, not wrapped into the range.
    const Case cases[] = {
        {LinkOperandK, "1", true},
        {LinkOperandK, "40", true},
        {LinkOperandK, "41", false},
        {LinkOperandK, "0", false},
        {LinkOperandH, "28", true},
        {LinkOperandH, "29", false},
        {LinkOperandH, "1a", true},
        {LinkOperandD, "511", true},
        {LinkOperandD, "600", false},
        // An emptied text would give an operand without a number ("D").
        {LinkOperandD, "", false},
        {LinkOperandK, "", false},
        {LinkOperandK, "99999999999999999999", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataLinkOperandInRange(c.kind, c.text, qh), c.accepted) << c.kind << " " << c.text;
}

// A step at either end leaves the value unchanged, and a step across a gap lands on the next valid
// device: D511 goes up to D8000 and back. H texts count in hexadecimal, so 9 is followed by A.
TEST(DataLinkNetworks, SpinsStayWithinTheirRanges) {
    const DeviceRanges qh = RangesOf(2);
    struct Case {
        int kind;
        const char* text;
        int d;
        const char* after;
    };
    const Case operands[] = {
        {LinkOperandK, "40", 1, "40"},     {LinkOperandK, "1", -1, "1"},
        {LinkOperandK, "9", 1, "10"},      {LinkOperandH, "9", 1, "A"},
        {LinkOperandH, "28", 1, "28"},     {LinkOperandH, "1", -1, "1"},
        {LinkOperandH, "1F", -1, "1E"},    {LinkOperandD, "511", 1, "8000"},
        {LinkOperandD, "8000", -1, "511"}, {LinkOperandD, "8511", 1, "8511"},
    };
    for (const Case& c : operands)
        EXPECT_EQ(StepDataLinkOperand(c.kind, c.text, c.d, qh), c.after)
            << c.kind << " " << c.text << " " << c.d;
    EXPECT_EQ(StepDataLinkRegister(LinkRegisterD, 0, -1, qh), 0);
    EXPECT_EQ(StepDataLinkRegister(LinkRegisterW, 32767, 1, RangesOf(5)), 32767);
}

// The result is 0 for acceptable text, otherwise a code that differs between H and the decimal
// kinds. Empty text passes here, while typing, although the range check at finish refuses it.
TEST(DataLinkNetworks, TypedOperandTextsAreFilteredByKind) {
    EXPECT_EQ(DataLinkOperandTextRefusal(LinkOperandH, "1G"), 62963);
    EXPECT_EQ(DataLinkOperandTextRefusal(LinkOperandH, "1f"), 0);
    EXPECT_EQ(DataLinkOperandTextRefusal(LinkOperandK, "1A"), 62962);
    EXPECT_EQ(DataLinkOperandTextRefusal(LinkOperandD, "-1"), 62962);
    EXPECT_EQ(DataLinkOperandTextRefusal(LinkOperandK, ""), 0);
}

TEST(RmioNetworks, StationZeroSetsTheLinkUpWithoutD8378) {
    RmioSettings s;
    EXPECT_EQ(NetworkLines(BuildRmioNetworks(s, 0)),
              (Lines{"LD X0: MOV H21 D8120", "LD X0: MOV K0 D8376; MOV K4 D8377; MOV K3 D8379; MOV K5 D8380",
                     "LD X0: RMIO K0"}));
    s.station = 2;
    EXPECT_EQ(NetworkLines(BuildRmioNetworks(s, 0))[1], "LD X0: MOV K2 D8376");
}

TEST(RmioNetworks, CardTwoAt57600OnTheMv300Family) {
    RmioSettings s;
    s.link.portIndex = 2;
    // The short list starts at speed code 6, so index 4 gives 6 + 4 = 10, the A in HA7. Port 2
    // selects D8300 and also appears as the K2 of RMIO.
    s.link.format = {true, CommParity::Even, false, 4}; // 57600 in the short list
    const auto lines = NetworkLines(BuildRmioNetworks(s, 5));
    EXPECT_EQ(lines.front(), "LD X0: MOV HA7 D8300");
    EXPECT_EQ(lines.back(), "LD X0: RMIO K2");
}

// The first area starts at M4200 + 40 * (station - 1) and holds 36 bits, leaving four unused
// between stations; the second starts at M4600 + 24 * (station - 1) without gaps. Station 3
// therefore gets M4280 and M4648. Station 0 has no areas.
TEST(RmioNetworks, AreaTextsPerStation) {
    EXPECT_EQ(RmioAreaTexts(0), std::make_pair(std::string("-"), std::string("-")));
    EXPECT_EQ(RmioAreaTexts(1), std::make_pair(std::string("M4200~M4235"), std::string("M4600~M4623")));
    EXPECT_EQ(RmioAreaTexts(3), std::make_pair(std::string("M4280~M4315"), std::string("M4648~M4671")));
    EXPECT_EQ(RmioAreaTexts(4), std::make_pair(std::string("M4320~M4355"), std::string("M4672~M4695")));
}

} // namespace
} // namespace qv::wizards
