// What the ladder compile makes of the DTLK, DTLK2, RMIO, PID and
// high-speed counter networks once they are placed in a program.
#include "GeneratedProgram.h"
#include "document/ProjectDocument.h"
#include "wizards/DataLinkNetworks.h"
#include "wizards/HscNetworks.h"
#include "wizards/PidNetworks.h"
#include "wizards/PidParameterBlock.h"
#include "wizards/RmioNetworks.h"

#include <gtest/gtest.h>

namespace qv::wizards {
namespace {

using test::CompiledStatements;
using test::Texts;

// H87 here and HA7 in RmioOnCardTwo share their low digit because the two formats differ only in
// their last value, 6 against 4, which sets the high digit. Station 0 also fills D8177 to D8180,
// and the last operand of DTLK is the port index.
TEST(WizardStatementsAfterCompile, DataLinkStationZero) {
    DataLinkSettings dtlk;
    dtlk.link.format = {true, CommParity::Even, false, 6};
    EXPECT_EQ(CompiledStatements(BuildDataLinkNetworks(dtlk, 0)),
              (Texts{"LD X000", "MOV H87 D8120", "LD X000", "MOV K0 D8176", "MOV K7 D8177", "MOV K0 D8178",
                     "MOV K3 D8179", "MOV K5 D8180", "LD X000", "DTLK K0"}));

    // Only the form changes in this copy, so the missing MOV to D8178 and the extra D0 K1 operands
    // come from DTLK2 itself.
    DataLinkSettings dtlk2 = dtlk;
    dtlk2.form = DataLinkForm::Dtlk2;
    EXPECT_EQ(CompiledStatements(BuildDataLinkNetworks(dtlk2, 0)),
              (Texts{"LD X000", "MOV H87 D8120", "LD X000", "MOV K0 D8176", "MOV K7 D8177", "MOV K3 D8179",
                     "MOV K5 D8180", "LD X000", "DTLK2 D0 K1 K0"}));
}

// Station 1 writes its number to D8176 and none of the settings that station 0 writes. condition2
// drives the last network alone, and lower-case input comes out in capitals: 1a becomes H1A.
TEST(WizardStatementsAfterCompile, Dtlk2WithIndexedRegisterOnCardOne) {
    DataLinkSettings s;
    s.form = DataLinkForm::Dtlk2;
    s.station = 1;
    s.link.portIndex = 1;
    s.condition2 = "ldp m10";
    s.registerNumber = 100;
    s.registerIndex = "Z3";
    s.operandKind = LinkOperandH;
    s.operandText = "1a";
    EXPECT_EQ(
        CompiledStatements(BuildDataLinkNetworks(s, 1)),
        (Texts{"LD X000", "MOV H21 D8320", "LD X000", "MOV K1 D8176", "LDP M10", "DTLK2 D100Z3 H1A K1"}));
}

TEST(WizardStatementsAfterCompile, RmioOnCardTwo) {
    RmioSettings s;
    s.link.portIndex = 2;
    s.link.format = {true, CommParity::Even, false, 4};
    EXPECT_EQ(CompiledStatements(BuildRmioNetworks(s, 5)),
              (Texts{"LD X000", "MOV HA7 D8300", "LD X000", "MOV K0 D8376", "MOV K4 D8377", "MOV K3 D8379",
                     "MOV K5 D8380", "LD X000", "RMIO K2"}));
}

// The statements are compared in order, and the parameter block is not written in register order:
// D105 comes before D103 and D104.
TEST(WizardStatementsAfterCompile, PidDefaults) {
    EXPECT_EQ(CompiledStatements(BuildPidNetworks({})),
              (Texts{"LD X000", "MOV K0 D0", "MOV K1000 D100", "MOV H0 D101", "MOV K0 D102", "MOV K0 D105",
                     "MOV K150 D103", "MOV K100 D104", "MOV K20 D106", "LD X000", "PID D0 D1 D100 D50"}));
}

TEST(WizardStatementsAfterCompile, PidBlockAvoidsTheRegistersTheProjectUses) {
    ProjectDocument doc;
    EXPECT_EQ(FindFreeParameterBlock(doc, CurrentModel().Ranges()), "D100");
    WizardNetwork uses{"LD X0", false, {}};
    // Eleven outputs occupy D100 to D110, so the next free block starts directly behind them at
    // D111, without rounding up to a ten.
    for (int n = 100; n <= 110; ++n)
        uses.outputs.push_back({{"MOV", "K1", "D" + std::to_string(n)}});
    auto program = std::make_unique<CLadderProgram>();
    // Placement must come before the push_back, which moves the program into the document and
    // leaves this pointer null.
    ASSERT_TRUE(PlaceWizardNetworks(*program, {uses}, nullptr).placed);
    doc.programs.push_back({ProgramKind::Ladder, std::move(program), "main", 0});
    EXPECT_EQ(FindFreeParameterBlock(doc, CurrentModel().Ranges()), "D111");
}

TEST(WizardStatementsAfterCompile, CounterNetworks) {
    EXPECT_EQ(CompiledStatements(BuildHscNetworks({})),
              (Texts{"LD M0", "RST M8235", "LD M0", "OUT C235 K0"}));

    // The preset network comes first, so D10 is loaded before OUT C251 D10 reads it. Direction
    // networks also precede OUT, and comparisons follow it. The direction relay is 8000 plus the
    // counter number: C251 gives M8251.
    HscSettings all;
    all.counter = "C251";
    all.setValue = "D10";
    all.preset = true;
    // 100000 - 65536 = 34464, which is past the signed 16-bit range and still reaches DMOV
    // unchanged.
    all.presetValue = 100000 % 65536;
    all.presetCondition = "LDP X1";
    all.startCondition = "LD X10";
    all.upCondition = "LDF M8";
    all.down = true;
    all.downCondition = "LDI X7";
    all.dhscs = {true, "LD M1", "K100", "", HscOutputY, 17};
    all.dhscr = {true, "LD M2", "D5Z1", "", HscOutputM, 50};
    all.dhsz = {true, "LD M3", "K2Y10", "K3000", HscOutputS, 7};
    EXPECT_EQ(CompiledStatements(BuildHscNetworks(all)),
              (Texts{"LDP X001", "DMOV K34464 D10", "LDF M8", "RST M8251", "LDI X007", "SET M8251", "LD X010",
                     "OUT C251 D10", "LD M1", "DHSCS K100 C251 Y017", "LD M2", "DHSCR D5Z1 C251 M50", "LD M3",
                     "DHSZ K2Y010 K3000 C251 S7"}));

    // up has to be cleared as well, because it is on by default and would add an RST of the same
    // M8506.
    HscSettings down;
    down.counter = "C506";
    down.up = false;
    down.down = true;
    EXPECT_EQ(CompiledStatements(BuildHscNetworks(down)),
              (Texts{"LD M0", "SET M8506", "LD M0", "OUT C506 K0"}));
}

} // namespace
} // namespace qv::wizards
