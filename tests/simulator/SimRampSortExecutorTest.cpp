// RAMP and SORT: their refusals in one scan, and SORT over several scans on
// the largest table and with two statements sharing the pass counter. The
// ramps and a sort pass by pass are in tests/data/sim.
#include "SimOneScanCases.h"
#include "SimTestRig.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SimRampSortExecutors, RefusalsWriteNothing) {
    const OneScanCase cases[] = {
        {"RAMP of no scans",
         {"LD M8000", "RAMP K0 K100 D10 K0"},
         {{"D10", 7}, {"D11", 7}, {"M8029", 1}},
         {{"D10", 7}, {"D11", 7}, {"M8029", 1}, {"M8067", 1}, {"D8067", 6706}}},
        {"RAMP of a negative number of scans",
         {"LD M8000", "RAMP K0 K100 D10 D0"},
         {{"D0", 0xFFFF}, {"D10", 7}, {"D11", 7}},
         {{"D10", 7}, {"D11", 7}, {"M8067", 1}}},
        {"RAMP to a constant", {"LD M8000", "RAMP K0 K100 K5 K4"}, {}, {{"M8067", 1}, {"M8029", 0}}},
        {"undriven RAMP without operands", {"LD X0", "RAMP K0"}, {}, {}},
        {"driven RAMP without operands", {"LD M8000", "RAMP K0 K100 D10"}, {}, {}, 0},
        {"SORT by a column it does not have",
         {"LD M8000", "SORT D100 K3 K2 D200 K3"},
         {{"D200", 7}},
         {{"D200", 7}, {"M8067", 1}, {"D8067", 6706}, {"M8029", 0}}},
        {"SORT by column 0",
         {"LD M8000", "SORT D100 K3 K2 D200 K0"},
         {{"D200", 7}},
         {{"D200", 7}, {"M8067", 1}}},
        {"SORT of 51 rows",
         {"LD M8000", "SORT D100 K51 K1 D200 K1"},
         {{"D100", 3}, {"D200", 7}},
         {{"D200", 7}, {"M8067", 1}}},
        {"SORT of 11 columns",
         {"LD M8000", "SORT D100 K2 K11 D200 K1"},
         {{"D100", 3}, {"D200", 7}},
         {{"D200", 7}, {"M8067", 1}}},
        {"SORT of no rows is complete",
         {"LD M8000", "SORT D100 K0 K2 D200 K1"},
         {},
         {{"M8029", 1}, {"M8067", 0}}},
        {"SORT of an indexed table",
         {"LD M8000", "SORT D100Z1 K3 K1 D200V1 K1"},
         {{"Z1", 10}, {"V1", 1}, {"D110", 3}, {"D111", 1}, {"D112", 2}},
         {{"D201", 3}, {"D202", 1}, {"D203", 2}, {"M8067", 0}}},
        {"SORT past the last register",
         {"LD M8000", "SORT D8500 K10 K2 D200 K1"},
         {{"D200", 7}},
         {{"D200", 7}, {"M8067", 1}}},
    };
    RunOneScanCases(cases);
}

TEST(SimRampSortExecutors, SortsTheLargestTableInItsRowCount) {
    // 50 rows of 10 columns; column 3 is the key, falling from 49 to 0, so
    // every pass moves one row to its place. Each column's value names its
    // row and column, so a row must move whole.
    SimRig rig;
    rig.Load({"LD M8000", "SORT D0 K50 K10 D1000 K3"});
    for (int32_t column = 0; column < 10; ++column)
        for (int32_t row = 0; row < 50; ++row)
            rig.state.image.d[size_t(column * 50 + row)] =
                uint16_t(column == 2 ? 49 - row : row * 100 + column);
    for (int scan = 1; scan <= 50; ++scan) {
        RunSimScan(rig.state);
        ASSERT_EQ(rig.state.image.m[8029], 0) << scan;
    }
    for (int32_t row = 0; row < 50; ++row) {
        EXPECT_EQ(rig.state.image.d[size_t(1000 + 2 * 50 + row)], row);
        EXPECT_EQ(rig.state.image.d[size_t(1000 + 9 * 50 + row)], (49 - row) * 100 + 9);
    }
    EXPECT_EQ(rig.state.image.m[8067], 0);
    RunSimScan(rig.state);
    EXPECT_EQ(rig.state.image.m[8029], 1);
}

TEST(SimRampSortExecutors, TwoSortsShareThePassCounter) {
    // 30 20 10 needs two passes. The second SORT's rising edge in scan 2
    // sets the counter back to 1, so in scan 3 the first SORT applies one
    // pass again instead of two, and in scan 4 it finds its sort complete.
    SimRig rig;
    rig.Load({"LD X0", "SORT D100 K3 K1 D200 K1", "LD X1", "SORT D110 K3 K1 D210 K1"});
    for (int32_t k = 0; k < 3; ++k) {
        rig.state.image.d[size_t(100 + k)] = uint16_t(30 - 10 * k);
        rig.state.image.d[size_t(110 + k)] = uint16_t(3 - k);
    }
    PokeSim(rig.state.image, "X0", 1);
    RunSimScan(rig.state);
    PokeSim(rig.state.image, "X1", 1);
    RunSimScan(rig.state);
    RunSimScan(rig.state);
    EXPECT_EQ(PeekSim(rig.state.image, "D200"), 20);
    EXPECT_EQ(PeekSim(rig.state.image, "D201"), 10);
    EXPECT_EQ(PeekSim(rig.state.image, "D202"), 30);
    EXPECT_EQ(PeekSim(rig.state.image, "D210"), 1);
    EXPECT_EQ(PeekSim(rig.state.image, "D212"), 3);
    RunSimScan(rig.state);
    EXPECT_EQ(PeekSim(rig.state.image, "D200"), 20);
    EXPECT_EQ(rig.state.image.m[8029], 1);
}

} // namespace
} // namespace qv
