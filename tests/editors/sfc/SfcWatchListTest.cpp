// The devices an SFC frame watches: step relays sorted byte by byte without
// duplicates, after the devices of the block pane.
#include "editors/sfc/SfcWatchList.h"
#include "core/sfc/CSFCChart.h"
#include "tests/support/sfc/SfcChartText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SfcWatchListTest, StepRelaysSortedBytewiseAndAddedOnce) {
    CSFCChart chart;
    ASSERT_TRUE(test::ChartFromText(chart, "1: I2\n2: T0\n3: |\n4: S11 S10\n"));
    std::vector<std::string> list;
    CollectSfcStepDevices(chart, list);
    EXPECT_EQ(list, (std::vector<std::string>{"S10", "S11", "S2"}));
    CollectSfcStepDevices(chart, list);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(SfcWatchList({"X000", "M5"}, chart),
              (std::vector<std::string>{"X000", "M5", "S10", "S11", "S2"}));
    EXPECT_EQ(SfcWatchList({}, chart), (std::vector<std::string>{"S10", "S11", "S2"}));
}

} // namespace
} // namespace qv
