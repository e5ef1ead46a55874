/*
 * Checks what the tab painter draws by running it against a recording draw context and comparing
 * the logged calls. PaintCoolTabs paints frame, faces and titles, and returns one optional icon
 * rectangle per tab, empty where the tab gets no icon. The tests build their input with TwoTabs
 * and then alter the field they are about, such as a tab's width, its icon flag or its rectangle.
 */
#include "controls/CoolTabPainter.h"
#include "controls/CoolTabLayout.h"
#include "platform/CodePage.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Tab 0 is active and 54 pixels wide; the second tab's width is the caller's choice. The
// rectangles suit a strip at the bottom, so a test that looks at positions in the top style has to
// replace them.
CoolTabPaint TwoTabs(unsigned style, int32_t secondWidth) {
    CoolTabPaint paint;
    paint.style = style;
    paint.pageRect = {2, 2, 198, 277};
    paint.tabs = {{{6, 277, 60, 299}, "Project", true},
                  {{61, 277, 61 + secondWidth, 299}, "Catalogue", true}};
    paint.activePage = 0;
    paint.font = {"Song", 12, 400, false};
    return paint;
}

TEST(CoolTabPainter, IconsGoWhereTheTabHasRoomForThem) {
    struct Case {
        int32_t width;
        bool icon;
    } cases[] = {{23, false}, {24, true}, {80, true}};
    for (unsigned style : {unsigned(CoolTabStyle::Top), unsigned(CoolTabStyle::Bottom)}) {
        for (const Case& c : cases) {
            test::RecordingDrawContext dc;
            const auto icons = PaintCoolTabs(dc, TwoTabs(style, c.width));
            ASSERT_EQ(icons.size(), 2u);
            EXPECT_TRUE(icons[0].has_value());
            ASSERT_EQ(icons[1].has_value(), c.icon) << c.width;
            if (c.icon) {
                // The icon starts 5 pixels inside the tab: 61 + 5 = 66.
                EXPECT_EQ(icons[1]->left, 66);
                EXPECT_EQ(icons[1]->Width(), 16);
                EXPECT_EQ(icons[1]->Height(), 16);
            }
        }
    }
}

TEST(CoolTabPainter, TitlesAreShortenedToTheirTabAndDrawnClipped) {
    test::RecordingDrawContext dc;
    CoolTabPaint paint = TwoTabs(CoolTabStyle::Bottom, 80);
    paint.tabs[0].hasIcon = false;
    PaintCoolTabs(dc, paint);
    // Tab 0 leaves 47 pixels (5 at the left, 2 at the right) for "Project"
    // (56 pixels); tab 1 leaves 55 after its icon for "Catalogue" (72).
    EXPECT_EQ(dc.texts, (std::vector<std::string>{"Pro...", "Cat..."}));
    for (const std::string& call : dc.CallsStartingWith("text '"))
        EXPECT_NE(call.find(" 0x20"), std::string::npos) << call << ": one line, clipped";
    // Every saved context state has to be restored, or the clipping and font set for a title would
    // leak into later drawing.
    EXPECT_EQ(dc.SavedDepth(), 0u);
    EXPECT_EQ(dc.CallsStartingWith("font"), (std::vector<std::string>{"font Song 12 400"})) << "the tab font";
}

TEST(CoolTabPainter, TheActiveTabMergesWithThePageArea) {
    for (unsigned style : {unsigned(CoolTabStyle::Top), unsigned(CoolTabStyle::Bottom)}) {
        CoolTabPaint paint = TwoTabs(style, 80);
        if (style == CoolTabStyle::Top) {
            paint.tabs[0].rect = {2, 0, 60, 23};
            paint.tabs[1].rect = {61, 0, 141, 23};
        }
        test::RecordingDrawContext dc;
        PaintCoolTabs(dc, paint);
        const auto fills = dc.CallsStartingWith("fill");
        // The frame's four edges first, then the tabs' faces.
        ASSERT_GE(fills.size(), 6u);
        // Tab 0 is the active one and its face follows the four edges; the inactive face is the
        // last fill. The comparisons below stop before the colour, so a change of colours does not
        // break them.
        const std::string active = fills[4], inactive = fills.back();
        if (style == CoolTabStyle::Bottom) {
            // The tab starts at 277 but its face starts at 275, wiping out the edge that would
            // separate it from the page.
            EXPECT_EQ(active.substr(0, 19), "fill 6,275-60,299 #") << "reaches over the frame's bottom edge";
            // The inactive face stays off the page area and ends one pixel short of the tab's
            // outer edge, 298 instead of 299.
            EXPECT_EQ(inactive.substr(0, 20), "fill 61,277-141,298 ");
        } else {
            EXPECT_EQ(active.substr(0, 15), "fill 2,0-60,24 ") << "reaches over the frame's top edge";
            EXPECT_EQ(inactive.substr(0, 17), "fill 61,2-141,23 ");
        }
    }
}

} // namespace
} // namespace qv
