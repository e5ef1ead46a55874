/*
 * Checks the tab control's geometry as plain arithmetic: a client rectangle, style bits and tab
 * widths go in, and the page area, page window, strip and tab rectangles come out. Right and
 * bottom edges lie outside a rectangle, which the expected tabs and the hit test both rely on.
 * Several tests share one 200 by 300 client area, so their numbers can be compared.
 */
#include "controls/CoolTabLayout.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

const Rect kClient{0, 0, 200, 300};

TEST(CoolTabLayout, StyleBitsDefaultToTabsAlongTheTop) {
    EXPECT_EQ(CoolTabStyleBits(0), unsigned(CoolTabStyle::Top));
    EXPECT_EQ(CoolTabStyleBits(0x50000000), unsigned(CoolTabStyle::Top))
        << "window style bits are not tab bits";
    EXPECT_EQ(CoolTabStyleBits(0x50000000 | CoolTabStyle::Bottom), unsigned(CoolTabStyle::Bottom));
    EXPECT_EQ(CoolTabStyleBits(CoolTabStyle::EqualWidths), unsigned(CoolTabStyle::EqualWidths));
}

TEST(CoolTabLayout, PageAreaAndStripByStyle) {
    struct Case {
        unsigned style;
        Rect page, pageWindow, strip;
    } cases[] = {
        {CoolTabStyle::Bottom, {2, 2, 198, 277}, {4, 4, 196, 275}, {6, 277, 194, 299}},
        {CoolTabStyle::Top, {2, 23, 198, 298}, {4, 25, 196, 296}, {2, 0, 194, 23}},
        // Bottom is tested first.
        {CoolTabStyle::Top | CoolTabStyle::Bottom, {2, 2, 198, 277}, {4, 4, 196, 275}, {6, 277, 194, 299}},
        // Neither: the page area is the whole client area.
        {CoolTabStyle::EqualWidths, {0, 0, 200, 300}, {2, 2, 198, 298}, {0, 0, 200, 300}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CoolTabPageRect(kClient, c.style), c.page) << c.style;
        const CoolTabLayout layout = LayoutCoolTabs(kClient, c.style, {40});
        EXPECT_EQ(layout.pageWindow, c.pageWindow) << c.style;
        EXPECT_EQ(layout.strip, c.strip) << c.style;
    }
}

TEST(CoolTabLayout, NaturalWidthLeavesRoomForTheIcon) {
    // The text's 32 pixels grow by 9 to 41, and an icon adds another 18, giving 59.
    EXPECT_EQ(CoolTabNaturalWidth(32, false), 41);
    EXPECT_EQ(CoolTabNaturalWidth(32, true), 59);
}

TEST(CoolTabLayout, TabsThatFitKeepTheirNaturalWidths) {
    const CoolTabLayout layout = LayoutCoolTabs(kClient, CoolTabStyle::Bottom, {50, 60});
    // Here a width includes the free pixel after the tab: 50 from x 6 ends at 55, and the next tab
    // starts at 56.
    EXPECT_EQ(layout.tabs, (std::vector<Rect>{{6, 277, 55, 299}, {56, 277, 115, 299}}));
}

TEST(CoolTabLayout, TabsThatDoNotFitAreNarrowedToTheAverage) {
    // The strip is 188 wide; 230 do not fit; the average is 62.
    const CoolTabLayout layout = LayoutCoolTabs(kClient, CoolTabStyle::Bottom, {100, 40, 90});
    // Widths above the average are cut to it (188 / 3 rounded down to 62), while 40 stays as it
    // is. The free pixel now comes on top of the width: 6 + 62 = 68, next tab at 69.
    EXPECT_EQ(layout.tabs, (std::vector<Rect>{{6, 277, 68, 299}, {69, 277, 109, 299}, {110, 277, 172, 299}}));
    EXPECT_LE(layout.tabs.back().right, layout.strip.right);
}

TEST(CoolTabLayout, EqualWidthsShareTheStrip) {
    const CoolTabLayout layout =
        LayoutCoolTabs(kClient, CoolTabStyle::Bottom | CoolTabStyle::EqualWidths, {300, 10, 10});
    // The requested widths have no say here. The free pixel comes out of the share of 62, so each
    // tab is 61 wide.
    EXPECT_EQ(layout.tabs, (std::vector<Rect>{{6, 277, 67, 299}, {68, 277, 129, 299}, {130, 277, 191, 299}}));
}

TEST(CoolTabLayout, ATooSmallWindowNarrowsNoTab) {
    // The strip runs from 6 to the client width less 6, here 8 - 6 = 2, so there is no width to
    // share out.
    const CoolTabLayout layout = LayoutCoolTabs({0, 0, 8, 40}, CoolTabStyle::Bottom, {50, 60});
    ASSERT_EQ(layout.tabs.size(), 2u);
    EXPECT_EQ(layout.tabs[0].Width(), 50);
    EXPECT_EQ(layout.tabs[1].Width(), 60);
}

TEST(CoolTabLayout, NothingIsLaidOutWithoutPages) {
    EXPECT_TRUE(LayoutCoolTabs(kClient, CoolTabStyle::Bottom, {}).tabs.empty());
}

TEST(CoolTabLayout, HitTakesTheFirstTabHoldingThePoint) {
    const std::vector<Rect> tabs{{6, 277, 55, 299}, {56, 277, 115, 299}};
    struct Case {
        Point point;
        int tab;
    } cases[] = {
        {{6, 277}, 0},  {{54, 298}, 0},  {{55, 280}, -1}, // the pixel between the tabs
        {{56, 280}, 1}, {{114, 280}, 1}, {{115, 280}, -1}, {{30, 299}, -1}, {{30, 276}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitCoolTab(tabs, c.point), c.tab) << c.point.x << "," << c.point.y;
}

} // namespace
} // namespace qv
