#pragma once
// Tables of small programs that run for one scan from a prepared image, with
// the devices, the RUN flag and the accumulator they must leave.
#include "SimTestRig.h"
#include "simulator/SimScanCycle.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qv {

struct OneScanCase {
    const char* name;
    std::vector<std::string> program;
    std::vector<std::pair<std::string, int64_t>> before;
    std::vector<std::pair<std::string, int64_t>> after;
    int32_t runAfter = 1;
    int32_t accumulator = -1; // the whole accumulator after the scan; -1: not checked
};

template <size_t N> void RunOneScanCases(const OneScanCase (&cases)[N], int32_t family = 0) {
    for (const OneScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimRig rig(family);
        rig.Load(c.program);
        for (const auto& [device, value] : c.before)
            PokeSim(rig.state.image, device, value);
        RunSimScan(rig.state);
        for (const auto& [device, value] : c.after)
            EXPECT_EQ(PeekSim(rig.state.image, device), value) << device;
        EXPECT_EQ(rig.state.runFlag, c.runAfter);
        if (c.accumulator >= 0) {
            EXPECT_EQ(rig.state.logic.accumulator, c.accumulator);
        }
    }
}

} // namespace qv
