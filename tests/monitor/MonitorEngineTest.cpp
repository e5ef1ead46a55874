/*
 * Checks how the engine sorts watched texts into the lists of a snapshot: plain devices by area,
 * timer and counter values, and double words. The composite texts are set by a separate call and
 * are independent of the watch list.
 */
#include "monitor/CMonitorEngine.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(MonitorEngine, FilesEachTextIntoItsList) {
    CMonitorEngine engine;
    engine.SetWatchTexts({"K4M0", "D0Z1"});
    engine.SetWatchList({"X17", "X17", "X7",  ";C5", ";T5", ";D5", "#D100", "#D100", "K4M0", "P10",
                         "H10", "",    "D10", "V3",  "Z2",  "W7",  "M1536", "X",     "D1A",  "D123456"});
    const MonitorWatchSet set = engine.Snapshot();
    // Sorted, with the repeated X17 dropped; the digits are kept as written, not converted from
    // octal. Double words below keep their duplicates. Texts such as \"X\", \"D1A\" and
    // \"D123456\" reach no area list.
    EXPECT_EQ(set.Area(WatchArea::X), (std::vector<int32_t>{7, 17}));
    EXPECT_EQ(set.counterValues, (std::vector<int32_t>{5}));
    EXPECT_EQ(set.timerValues, (std::vector<int32_t>{5}));
    EXPECT_EQ(set.doubleWords, (std::vector<std::string>{"D100", "D100"}));
    EXPECT_EQ(set.Area(WatchArea::D), (std::vector<int32_t>{10}));
    EXPECT_EQ(set.Area(WatchArea::V), (std::vector<int32_t>{3}));
    EXPECT_EQ(set.Area(WatchArea::Z), (std::vector<int32_t>{2}));
    EXPECT_EQ(set.Area(WatchArea::W), (std::vector<int32_t>{7}));
    EXPECT_EQ(set.Area(WatchArea::M), (std::vector<int32_t>{1536}));
    // The composite texts stay as they came.
    EXPECT_EQ(set.watchTexts, (std::vector<std::string>{"K4M0", "D0Z1"}));
}

TEST(MonitorEngine, AnEmptyListEmptiesTheAddressListsButKeepsTheWatchTexts) {
    CMonitorEngine engine;
    engine.SetWatchList({"X0", ";T1", "#D2"});
    engine.SetWatchTexts({"K4M0"});
    // Setting a list replaces the former one, so an empty list clears it.
    engine.SetWatchList({});
    const MonitorWatchSet set = engine.Snapshot();
    for (const auto& area : set.areas)
        EXPECT_TRUE(area.empty());
    EXPECT_TRUE(set.timerValues.empty());
    EXPECT_TRUE(set.doubleWords.empty());
    EXPECT_EQ(set.watchTexts, (std::vector<std::string>{"K4M0"}));
}

} // namespace
} // namespace qv
