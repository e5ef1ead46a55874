// Jumps, subroutines and FOR loops over several scans, in both decoding
// modes: the jump to the end, calls from a loop body, jumps out of a body,
// and the nesting bound of calls and loops.
#include "SimTestRig.h"
#include "simulator/CSimCpu.h"
#include "simulator/SimScanCycle.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The before values are set once, ahead of the first scan, and the after values are checked once,
// behind the last. The two cases that end in an error expect runAfter 0; the others rely on the
// default of 1.
struct FlowCase {
    const char* name;
    std::vector<std::string> program;
    int32_t scans;
    std::vector<std::pair<std::string, int64_t>> before;
    std::vector<std::pair<std::string, int64_t>> after;
    int32_t runAfter = 1;
};

TEST(SimProgramFlow, JumpsCallsAndLoopsOverSeveralScans) {
    // INC counts once per driven pass, so the totals show the path taken. CJP jumps in scan 1
    // only, which leaves D1 at 2 after three scans. CALL in a FOR K3 body over two scans gives 3 *
    // 2 = 6, but CJ P63 in such a body gives one pass per scan, hence 2. In the last case each
    // jump to P0 enters FOR again without reaching NEXT, so the depth grows until the bound stops
    // the run.
    const FlowCase cases[] = {
        {"CJ P63 jumps to the end",
         {"LD M8000", "INC D0", "LD M8000", "CJ P63", "LD M8000", "INC D1", "END"},
         3,
         {},
         {{"D0", 3}, {"D1", 0}, {"M8065", 0}}},
        {"CJP P63 jumps in its first driven scan only",
         {"LD M8000", "INC D0", "LD M8000", "CJP P63", "LD M8000", "INC D1", "END"},
         3,
         {},
         {{"D0", 3}, {"D1", 2}}},
        {"CJ P63 undriven", {"LD X0", "CJ P63", "LD M8000", "INC D1", "END"}, 2, {}, {{"D1", 2}}},
        {"CJ to the end through a register",
         {"LD M8000", "CJ D0", "LD M8000", "INC D1", "END"},
         2,
         {{"D0", 63}},
         {{"D1", 0}, {"M8065", 0}}},
        {"CALL P63 names no subroutine",
         {"LD M8000", "CALL P63", "LD M8000", "INC D1", "END"},
         1,
         {},
         {{"M8065", 1}, {"D8065", 6507}, {"D1", 0}},
         0},
        {"CJ P63 in a FOR body ends the loop and the scan",
         {"FOR K3", "LD M8000", "INC D0", "LD M8000", "CJ P63", "NEXT", "LD M8000", "INC D1", "END"},
         2,
         {},
         {{"D0", 2}, {"D1", 0}}},
        {"CALL in a FOR body",
         {"FOR K3", "LD M8000", "CALL P1", "NEXT", "FEND", "P1", "LD M8000", "INC D0", "SRET", "END"},
         2,
         {},
         {{"D0", 6}, {"M8066", 0}}},
        {"CALL in nested FOR bodies",
         {"FOR K2", "FOR K3", "LD M8000", "CALL P1", "NEXT", "NEXT", "FEND", "P1", "LD M8000", "INC D0",
          "SRET", "END"},
         1,
         {},
         {{"D0", 6}}},
        {"CJ within a FOR body",
         {"FOR K3", "LD M8000", "CJ P2", "LD M8000", "INC D1", "P2", "LD M8000", "INC D0", "NEXT", "END"},
         1,
         {},
         {{"D0", 3}, {"D1", 0}}},
        {"CJ out of a FOR body leaves the loop",
         {"FOR K3", "LD M8000", "INC D0", "LD M8000", "CJ P2", "NEXT", "LD M8000", "INC D2", "P2", "LD M8000",
          "INC D1", "END"},
         2,
         {},
         {{"D0", 2}, {"D1", 2}, {"D2", 0}}},
        {"a jump back in front of its FOR",
         {"P0", "FOR K1", "LD M8000", "CJ P0", "NEXT"},
         1,
         {},
         {{"M8066", 1}, {"D8066", SimResult::NestedTooDeep}},
         0},
    };
    for (const FlowCase& c : cases) {
        for (const SimDecodeMode mode : {SimDecodeMode::Once, SimDecodeMode::EveryExecution}) {
            SCOPED_TRACE(std::string(c.name) +
                         (mode == SimDecodeMode::Once ? ", decoded once" : ", decoded each time"));
            // A fresh rig for each mode keeps the counts of one run out of the next, and both
            // modes must meet the same expectations.
            SimRig rig(0, mode);
            rig.Load(c.program);
            // Values go in after loading and before the first scan, so D0 already holds 63 when CJ
            // D0 first runs.
            for (const auto& [device, value] : c.before)
                PokeSim(rig.state.image, device, value);
            for (int32_t scan = 0; scan < c.scans; ++scan)
                RunSimScan(rig.state);
            for (const auto& [device, value] : c.after)
                EXPECT_EQ(PeekSim(rig.state.image, device), value) << device;
            EXPECT_EQ(rig.state.runFlag, c.runAfter);
            // No call or loop level may outlast a scan, even when a jump left the body without its
            // NEXT or the run stopped on an error.
            EXPECT_TRUE(rig.state.logic.callStack.empty());
            EXPECT_EQ(rig.state.forDepth, 0);
        }
    }
}

} // namespace
} // namespace qv
