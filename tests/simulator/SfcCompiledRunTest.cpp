// An SFC program compiled into STL statements and run by the simulator: a
// step's action that is a coil on the rail is on while its step is active.
#include "support/sfc/SfcTestSupport.h"

#include "compile/SFCProgramCompile.h"
#include "core/sfc/CSFCProgram.h"
#include "simulator/SimScanCycle.h"
#include "tests/simulator/SimTestRig.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

class SfcCompiledRunTest : public SfcTestBase {};

TEST_F(SfcCompiledRunTest, ARailCoilOfAStepFollowsItsStep) {
    // M8002 sets the initial step; S0 acts on M1000, S20 on M1020 (coils on
    // the rail); transition 0 reads M0, transition 1 M1 and jumps back.
    CSFCProgram program(nullptr, &converter);
    auto ladder = std::make_unique<CLadderProgram>(ProgramStandalone);
    SetStatements(*ladder, {"LD M8002", "SET S0"});
    program.AddLadderBlock("", std::move(ladder));
    auto chart = std::make_unique<CSFCChart>(&program, &converter);
    ASSERT_TRUE(BuildChart(*chart, "1: I0\n2: T0\n3: |\n4: S20\n5: T1\n6: |\n7: J0\n"));
    program.AddChartBlock("", std::move(chart));
    program.RebuildChart();
    RecordingReport report;
    ASSERT_EQ(CompileSFCProgram(program, report.Report(0)), 1);
    ASSERT_EQ(TextsOf(program.m_steps),
              (std::vector<std::string>{"LD M8002", "SET S0", "STL S0", "OUT M1000", "LD M0", "SET S20",
                                        "STL S20", "OUT M1020", "LD M1", "OUT S0", "RET"}));

    SimRig rig;
    PrepareSimulation(rig.state, {program.m_steps}, {}, nullptr);
    rig.state.runFlag = 1;
    struct Scan {
        std::vector<std::pair<std::string, int64_t>> inputs;
        int64_t s0, s20, m1000, m1020;
    };
    // A step left in a scan keeps its coil until its block runs once more
    // in the next scan with the step off.
    const Scan scans[] = {
        {{}, 1, 0, 1, 0},          {{}, 1, 0, 1, 0},          {{{"M0", 1}}, 0, 1, 1, 1},
        {{{"M0", 0}}, 0, 1, 0, 1}, {{{"M1", 1}}, 1, 0, 0, 1}, {{{"M1", 0}}, 1, 0, 1, 0},
    };
    for (size_t k = 0; k < std::size(scans); ++k) {
        SCOPED_TRACE("scan " + std::to_string(k + 1));
        for (const auto& [device, value] : scans[k].inputs)
            PokeSim(rig.state.image, device, value);
        RunSimScan(rig.state);
        EXPECT_EQ(PeekSim(rig.state.image, "S0"), scans[k].s0);
        EXPECT_EQ(PeekSim(rig.state.image, "S20"), scans[k].s20);
        EXPECT_EQ(PeekSim(rig.state.image, "M1000"), scans[k].m1000);
        EXPECT_EQ(PeekSim(rig.state.image, "M1020"), scans[k].m1020);
        EXPECT_EQ(rig.state.runFlag, 1);
    }
}

} // namespace
} // namespace qv::test
