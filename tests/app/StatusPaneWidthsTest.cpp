/*
 * Checks how a width is split among nine status panes, first by fixed proportions, then with extra
 * room for panes whose text needs more. Each test compares whole arrays against a table and labels
 * a mismatch with its case.
 */
#include "app/StatusPaneWidths.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(StatusPaneWidths, FollowTheClientWidth) {
    struct Case {
        int32_t width;
        std::array<int32_t, 9> panes;
    };
    // The shares are 4, 2, 4, 1, 2, 1, 3, 2 and 3 parts of 22; at 1000 the truncated widths total
    // 994.
    const Case cases[] = {
        {1100, {200, 100, 200, 50, 100, 50, 150, 100, 150}},
        // 1000/22 = 45.45 and 3000/22 = 136.36 are truncated; 2000/11 = 181.8.
        {1000, {181, 90, 181, 45, 90, 45, 136, 90, 136}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusPaneWidths(c.width), c.panes) << c.width;
}

// A pane whose text needs more than its share gets it, and the file name's
// pane gives it up, so that the panes still fill the frame's width.
TEST(StatusPaneWidths, ThePaneOfTheFileNameMakesRoomForWiderPanes) {
    struct Case {
        const char* name;
        std::array<int32_t, 9> needed;
        // Floor for the first pane: giving up 300 of its 200 would leave -100, so 60 is expected.
        int32_t fileNameMinimum;
        std::array<int32_t, 9> panes;
    };
    // Gains add up: 30 + 70 leave the first pane 100. The last two cases total 1260 and 1160, more
    // than 1100.
    const Case cases[] = {
        {"all fit their shares",
         {50, 50, 50, 20, 60, 20, 100, 60, 100},
         40,
         {200, 100, 200, 50, 100, 50, 150, 100, 150}},
        {"the model pane needs 70 more",
         {50, 50, 50, 20, 170, 20, 100, 60, 100},
         40,
         {130, 100, 200, 50, 170, 50, 150, 100, 150}},
        {"two panes need more",
         {50, 130, 50, 20, 170, 20, 100, 60, 100},
         40,
         {100, 130, 200, 50, 170, 50, 150, 100, 150}},
        {"the file name keeps its indicator",
         {50, 50, 50, 20, 400, 20, 100, 60, 100},
         60,
         {60, 100, 200, 50, 400, 50, 150, 100, 150}},
        {"the file name needs more itself",
         {260, 50, 50, 20, 60, 20, 100, 60, 100},
         40,
         {260, 100, 200, 50, 100, 50, 150, 100, 150}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitStatusPaneWidths(1100, c.needed, c.fileNameMinimum), c.panes) << c.name;
}

} // namespace
} // namespace qv::test
