/*
 * Drives TabSlideIn by calling Tick directly, with no timer, and checks the place it gives the
 * page at each step. Start must come before the ticks, and calling it again restarts a slide that
 * is under way.
 */
#include "controls/TabSlideIn.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

TEST(TabSlideIn, SlidesInFromTheLeftInElevenTicks) {
    const Rect page{4, 4, 204, 100}; // 200 wide: steps of 20
    TabSlideIn slide;
    slide.Start();
    std::vector<int32_t> rights;
    std::vector<bool> shows;
    TabSlideIn::Step step;
    // Capped at 20 in the loop condition, so a slide that never reports done fails the test
    // instead of hanging it.
    int ticks = 0;
    do {
        step = slide.Tick(page);
        ++ticks;
        rights.push_back(step.place.right);
        shows.push_back(step.show);
        // The page moves without being resized: with its right edge at 11, its left edge lies at
        // -189.
        EXPECT_EQ(step.place.Width(), 200);
        EXPECT_EQ(step.place.top, 4);
        EXPECT_EQ(step.place.bottom, 100);
    } while (!step.done && ticks < 20);
    EXPECT_EQ(ticks, 11);
    // Right edges (exclusive) at 10, then 200 - 9 x 20 ... 200 - 20, then in place.
    EXPECT_EQ(rights, (std::vector<int32_t>{11, 21, 41, 61, 81, 101, 121, 141, 161, 181, 204}));
    EXPECT_TRUE(shows.front());
    EXPECT_EQ(std::count(shows.begin(), shows.end(), true), 1);
    EXPECT_EQ(step.place, page);
    EXPECT_FALSE(slide.Running());
}

TEST(TabSlideIn, StartingAgainBeginsFromTheFirstTick) {
    const Rect page{0, 0, 100, 50};
    TabSlideIn slide;
    slide.Start();
    for (int i = 0; i < 5; ++i)
        slide.Tick(page);
    EXPECT_TRUE(slide.Running());
    slide.Start();
    const TabSlideIn::Step step = slide.Tick(page);
    EXPECT_TRUE(step.show) << "the newly activated page is shown";
    // The first edge is 11 here as well, though this page is only half as wide.
    EXPECT_EQ(step.place.right, 11);
}

} // namespace
} // namespace qv
