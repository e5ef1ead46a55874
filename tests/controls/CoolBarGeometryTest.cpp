/*
 * Checks the layout and painting of a docked or floating bar's gripper and close button, and the
 * mouse tracking that decides when the bar hides. Layout is computed first from the window size
 * and dock side; painting then takes that geometry with a button look and colours. A recording
 * draw context turns the drawing into strings, so tests can compare exact edges and their order.
 * The tracker is tested separately, through its returned flags and its look.
 */
#include "controls/CoolBarGeometry.h"
#include "controls/CloseButtonTracker.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

TEST(CoolBarGeometry, PartsOfABarInEachPlace) {
    // Expected values are for a 200 by 260 window. Docked left, the client is inset by 5 (200 - 5
    // = 195) and starts at 17, one pixel below the 13-pixel button that begins at 3. The gripper
    // lines end at 180, three pixels short of the button at 183. For top and bottom the lines
    // start at 21, three below the button's end at 18.
    struct Case {
        DockSide side;
        Rect client;
        Point closeOrigin;
        Rect line0, line1;
        bool verticalGripper;
    } cases[] = {
        // Docked at a side: gripper along the top, close button at its right.
        {DockSide::Left, {5, 17, 195, 255}, {183, 3}, {6, 6, 180, 9}, {6, 9, 180, 12}, false},
        {DockSide::Right, {5, 17, 195, 255}, {183, 3}, {6, 6, 180, 9}, {6, 9, 180, 12}, false},
        // Floating: a thinner frame.
        {DockSide::Float, {3, 17, 197, 257}, {185, 3}, {4, 6, 182, 9}, {4, 9, 182, 12}, false},
        // Across the frame: gripper down the left side below the close button.
        {DockSide::Top, {17, 5, 195, 255}, {3, 5}, {6, 21, 9, 254}, {9, 21, 12, 254}, true},
        {DockSide::Bottom, {17, 5, 195, 255}, {3, 5}, {6, 21, 9, 254}, {9, 21, 12, 254}, true},
    };
    for (const Case& c : cases) {
        const CoolBarGeometry g = CalcCoolBarGeometry({200, 260}, c.side);
        EXPECT_EQ(g.client, c.client) << int(c.side);
        EXPECT_EQ(g.closeOrigin, c.closeOrigin) << int(c.side);
        EXPECT_EQ(g.gripperLines[0], c.line0) << int(c.side);
        EXPECT_EQ(g.gripperLines[1], c.line1) << int(c.side);
        EXPECT_EQ(g.verticalGripper, c.verticalGripper) << int(c.side);
        EXPECT_EQ(g.CloseButton().Width(), 13);
        EXPECT_EQ(g.CloseButton().Height(), 13);
    }
}

TEST(CoolBarGeometry, TheCloseButtonStaysClearOfTheGripperAndTheClient) {
    for (DockSide side : {DockSide::Left, DockSide::Top, DockSide::Float}) {
        const CoolBarGeometry g = CalcCoolBarGeometry({120, 90}, side);
        const Rect button = g.CloseButton();
        for (const Rect& line : g.gripperLines) {
            // Right and bottom edges are exclusive, so rectangles that merely touch count as
            // apart.
            const bool apart = line.right <= button.left || button.right <= line.left ||
                               line.bottom <= button.top || button.bottom <= line.top;
            EXPECT_TRUE(apart) << int(side);
        }
        // The button sits in the strip above the client or in the one to its left, so clearing
        // either edge is enough.
        const bool outsideClient = button.bottom <= g.client.top || button.right <= g.client.left;
        EXPECT_TRUE(outsideClient) << int(side);
    }
}

// The fills that frame the close button's square, whatever their colour.
std::vector<std::string> ButtonFrameFills(const test::RecordingDrawContext& dc, const Rect& button) {
    std::vector<std::string> frame;
    // Matches the one-pixel strip along the button's top, which stops one pixel short of the right
    // edge: a button at 183,3 gives "fill 183,3-195,4". The colour is left off so that any colour
    // matches.
    const std::string topEdge = "fill " + std::to_string(button.left) + "," + std::to_string(button.top) +
                                "-" + std::to_string(button.right - 1) + "," + std::to_string(button.top + 1);
    for (const std::string& call : dc.calls)
        if (call.rfind(topEdge, 0) == 0) frame.push_back(call);
    return frame;
}

TEST(CoolBarGeometry, CloseButtonFrameShowsItsLook) {
    const CoolBarGeometry g = CalcCoolBarGeometry({200, 260}, DockSide::Left);
    ButtonColours colours;
    colours.highlight = Rgb(255, 255, 255);
    colours.shadow = Rgb(128, 128, 128);
    struct Case {
        CloseButtonLook look;
        std::vector<std::string> topEdge;
    } cases[] = {
        {{false, false}, {}},
        {{false, true}, {"fill 183,3-195,4 #ffffff"}},
        {{true, false}, {"fill 183,3-195,4 #808080"}},
    };
    for (const Case& c : cases) {
        test::RecordingDrawContext dc;
        PaintCoolBarGripper(dc, g, c.look, colours);
        EXPECT_EQ(ButtonFrameFills(dc, g.CloseButton()), c.topEdge);
        // Painting must restore every state it saves on the context.
        EXPECT_EQ(dc.SavedDepth(), 0u);
        EXPECT_FALSE(dc.CallsStartingWith("line").empty()) << "the cross is drawn";
    }
}

TEST(CoolBarGeometry, GripperLinesAreRaised) {
    const CoolBarGeometry g = CalcCoolBarGeometry({200, 260}, DockSide::Left);
    test::RecordingDrawContext dc;
    ButtonColours colours;
    colours.highlight = Rgb(255, 255, 255);
    colours.shadow = Rgb(128, 128, 128);
    // The empty look leaves the button without a frame. The gripper fills must still come first,
    // as the comparison below takes the first eight in order. The shadow owns the shared corners:
    // the top highlight stops at 179, where the right edge begins.
    PaintCoolBarGripper(dc, g, {}, colours);
    // Each line: light top and left, dark right and bottom.
    const std::vector<std::string> expected = {
        "fill 6,6-179,7 #ffffff",    "fill 6,6-7,8 #ffffff",     "fill 179,6-180,9 #808080",
        "fill 6,8-180,9 #808080",    "fill 6,9-179,10 #ffffff",  "fill 6,9-7,11 #ffffff",
        "fill 179,9-180,12 #808080", "fill 6,11-180,12 #808080",
    };
    const auto fills = dc.CallsStartingWith("fill");
    // An assertion that ends the test is needed here, because begin() + 8 would run past the end
    // of a shorter vector.
    ASSERT_GE(fills.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(fills.begin(), fills.begin() + 8), expected);
}

TEST(CloseButtonTracker, PressAndReleaseDecideWhetherTheBarHides) {
    struct Case {
        const char* name;
        bool pressOver, moveOver, releaseOver;
        bool hides;
    } cases[] = {
        {"press and release over it", true, true, true, true},
        {"released outside", true, false, false, false},
        {"left and came back", true, false, true, true},
        {"pressed elsewhere, released over it", false, true, true, false},
    };
    for (const Case& c : cases) {
        CloseButtonTracker tracker;
        tracker.Press(c.pressOver);
        tracker.Move(c.moveOver, true);
        // With the mouse button held, the pushed look follows the pointer alone, so it appears
        // even in the case where the press began elsewhere.
        EXPECT_EQ(tracker.Look().pushed, c.moveOver) << c.name;
        EXPECT_EQ(tracker.Release(c.releaseOver), c.hides) << c.name;
        EXPECT_FALSE(tracker.Look().pushed) << c.name;
        // After the release the button goes back to its hover look, raised if the pointer is still
        // over it.
        EXPECT_EQ(tracker.Look().raised, c.releaseOver) << c.name;
    }
}

TEST(CloseButtonTracker, HoverRaisesAndReportsEachChangeOnce) {
    CloseButtonTracker tracker;
    // Move and Leave return true when the look changed, so a repeated call with the same state
    // returns false.
    EXPECT_TRUE(tracker.Move(true, false));
    EXPECT_TRUE(tracker.Look().raised);
    EXPECT_FALSE(tracker.Move(true, false));
    EXPECT_TRUE(tracker.Leave());
    EXPECT_FALSE(tracker.Look().raised);
    EXPECT_FALSE(tracker.Leave());
}

} // namespace
} // namespace qv
