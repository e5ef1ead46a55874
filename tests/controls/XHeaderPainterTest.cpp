/*
 * Checks what the header painter draws by reading back the calls that a recording draw context
 * collects. DrawCtrl paints the background, the titles, the separators and the frame from a list
 * of items, while DrawText is also tried alone for the width it reports. Positions and colours are
 * compared as recorded strings, so a change in the painter's geometry shows up here as changed
 * text.
 */
#include "controls/XHeaderPainter.h"
#include "support/RecordingDrawContext.h"
#include "support/StringCopyWarnings.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::RecordingDrawContext;

const Font kHeaderFont{"Sans", 14, 400, false};

// The colours differ from one another, so a recorded fill shows which one was used: #ffffff,
// #808080 or #f0f0f0. None is black, which is the colour the titles are expected in.
XHeaderPainter Painter() {
    XHeaderPainter p;
    p.colours = XHeaderColours{Rgb(255, 255, 255), Rgb(128, 128, 128), Rgb(240, 240, 240), Rgb(10, 10, 10)};
    return p;
}

TEST(XHeaderPainter, FlatItemsBetweenSeparatorsInsideA3dFrame) {
    const std::vector<XHeaderItem> items{{Rect{0, 0, 60, 20}, "Step", 0},
                                         {Rect{60, 0, 200, 20}, "Instruction", 0}};
    RecordingDrawContext dc;
    Painter().DrawCtrl(dc, Rect{0, 0, 300, 20}, Rect{0, 0, 300, 20}, items, kHeaderFont);
    EXPECT_EQ(dc.calls[1], "fill 0,0-300,20 #f0f0f0");
    EXPECT_EQ(dc.CallsStartingWith("font").front(), "font Sans 14 400");
    // Titles inset by six pixels, centred in black on one line.
    EXPECT_EQ(
        dc.CallsStartingWith("text '"),
        (std::vector<std::string>{"text 'Step' 6,0-54,20 0x25", "text 'Instruction' 66,0-194,20 0x25"}));
    EXPECT_EQ(dc.styledTexts.front(), "'Step' #000000 14");
    // A separator after the first item only, then the frame cut to 200 pixels.
    EXPECT_EQ(dc.CallsStartingWith("fill").size(), 1u + 2u + 4u);
    // The separator is a grey and a white line on either side of the border at x = 60, and it
    // stops two pixels short of the top and bottom.
    EXPECT_EQ(
        dc.calls[std::find(dc.calls.begin(), dc.calls.end(), "fill 59,2-60,18 #808080") - dc.calls.begin()],
        "fill 59,2-60,18 #808080");
    EXPECT_NE(std::find(dc.calls.begin(), dc.calls.end(), "fill 60,2-61,18 #ffffff"), dc.calls.end());
    // The items end at 200 although the control is 300 wide, so the frame's right edge fills
    // column 199.
    EXPECT_NE(std::find(dc.calls.begin(), dc.calls.end(), "fill 199,0-200,20 #808080"), dc.calls.end());
    EXPECT_NE(std::find(dc.calls.begin(), dc.calls.end(), "fill 0,0-1,19 #ffffff"), dc.calls.end());
    // Every saved state of the context must have been restored by the end.
    EXPECT_EQ(dc.SavedDepth(), 0u);
}

TEST(XHeaderPainter, NothingForAnEmptyClipBoxNoFrameWithoutWidth) {
    RecordingDrawContext dc;
    // The clip box runs from 10 to 10 and has no width, so the painter leaves before its first
    // call.
    Painter().DrawCtrl(dc, Rect{0, 0, 300, 20}, Rect{10, 0, 10, 20}, {{Rect{0, 0, 60, 20}, "A", 0}},
                       kHeaderFont);
    EXPECT_TRUE(dc.calls.empty());
    RecordingDrawContext zero;
    Painter().DrawCtrl(zero, Rect{0, 0, 300, 20}, Rect{0, 0, 300, 20}, {{Rect{0, 0, 0, 20}, "A", 0}},
                       kHeaderFont);
    // The one fill is the background; an item of width 0 brings neither separator nor frame.
    EXPECT_EQ(zero.CallsStartingWith("fill").size(), 1u);
    EXPECT_TRUE(zero.texts.empty()); // no room for the title
}

QV_BEGIN_STRING_TABLE
TEST(XHeaderPainter, TitlesAreCutTo79BytesBeforeTheEllipsis) {
    // The title has 78 + 2 + 3 = 83 bytes, with the double-byte character at bytes 79 and 80.
    const std::string title = std::string(78, 'a') + "中" + "bcd";
    RecordingDrawContext dc;
    Painter().DrawCtrl(dc, Rect{0, 0, 2000, 20}, Rect{0, 0, 2000, 20}, {{Rect{0, 0, 1000, 20}, title, 0}},
                       kHeaderFont);
    // 79 bytes would split the double-byte character (as it is written):
    // 78 remain, and they fit.
    EXPECT_EQ(dc.texts, (std::vector<std::string>{std::string(78, 'a')}));

    // The title area is 100 - 2 * 6 = 88 pixels wide. At 8 pixels a character that holds 11, which
    // are eight letters and the three dots.
    RecordingDrawContext narrow;
    Painter().DrawCtrl(narrow, Rect{0, 0, 200, 20}, Rect{0, 0, 200, 20},
                       {{Rect{0, 0, 100, 20}, std::string(100, 'x'), 0}}, kHeaderFont);
    EXPECT_EQ(narrow.texts, (std::vector<std::string>{"xxxxxxxx..."}));
}
QV_END_STRING_TABLE

TEST(XHeaderPainter, DrawTextAnswersTheWidthTaken) {
    const XHeaderPainter p = Painter();
    RecordingDrawContext dc;
    // Three characters of 8 pixels make 24. Six would make 48, but the answer is capped at the 20
    // pixels of the rectangle.
    EXPECT_EQ(p.DrawText(dc, Rect{0, 0, 100, 20}, "abc"), 24);
    EXPECT_EQ(p.DrawText(dc, Rect{0, 0, 20, 20}, "abcdef"), 20);
    EXPECT_EQ(p.DrawText(dc, Rect{0, 0, 0, 20}, "abc"), 0);
    EXPECT_EQ(p.DrawText(dc, Rect{0, 0, 100, 20}, ""), 0);
    // The calls without width or without text drew nothing.
    EXPECT_EQ(dc.texts.size(), 2u);
}

} // namespace
} // namespace qv
