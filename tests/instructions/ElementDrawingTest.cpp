// The standard box drawing and its operand hit test (on the stand-in box),
// the element comment band and the live-value texts.
#include "core/element/ElementEnvironment.h"
#include "core/element/ElementViewStyle.h"
#include "core/services/ResourceStrings.h"
#include "instructions/StandInInstruction.h"
#include "platform/ByteString.h"
#include "support/FakeElementEnvironment.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

namespace qv {
namespace {

using test::FakeElementEnvironment;
using test::RecordingDrawContext;
using test::StandInInstruction;

// MOV: one input and one output row.
StandInInstruction Mov() {
    // In the map, keys 0 and 1 stand for the input rows and 100 for the output row. The values
    // give the operand's place in the statement, so the input comes first and the output second.
    return StandInInstruction(12, "MOV", {{0, 1}, {100, 2}});
}
// ADD: two input rows, one output.
StandInInstruction Add() {
    return StandInInstruction(20, "ADD", {{0, 1}, {1, 2}, {100, 3}});
}

// Shares one environment and one recording context among the box tests. The context collects calls
// until it is cleared, so tests that draw more than once empty the recordings they are about to
// inspect.
class StandardBox : public ::testing::Test {
protected:
    // The words after the name in the tip text turn up as the pin letters S and D inside the box.
    // TearDown installs an empty provider so that later tests do not inherit this one.
    void SetUp() override {
        SetInstructionTipProvider([](int32_t) { return std::string("NAME S D"); });
    }
    void TearDown() override { SetInstructionTipProvider({}); }

    // A MOV D100 ?? box at (100, 200), laid out for the comment state.
    void Place(StandInInstruction& e) {
        // The output keeps the placeholder, so a plain Draw shows both a blue valid operand and a
        // red missing one. ShowComment has to agree with env.commentsShown, because the layout and
        // the drawing both depend on the band.
        e.m_input1 = "D100";
        e.m_invalidIn1 = 0;
        e.m_output1 = "??";
        e.SetPosition(100, 200);
        e.ShowComment(env.commentsShown);
    }

    FakeElementEnvironment env;
    RecordingDrawContext dc;
};

// Pins the whole call sequence, since later lines and texts depend on the pen, font and colour
// chosen before them. The box starts 15 right of the input connection, 135 + 15 = 150, and is 60
// wide. Its output connection is another 15 out, at 225, where the output text begins.
TEST_F(StandardBox, DrawsEveryPartInOrder) {
    StandInInstruction e = Mov();
    Place(e);
    e.Draw(dc);
    // Input column: "D100" 32 + 3; output column: "??" 16 + 3. a = 100 + 35.
    const std::vector<std::string> expected = {
        "save",
        "pen 0 2 #000000",
        "font Times New Roman 16 900",
        "background transparent",
        "line 150,200-210,200",
        "line 150,200-150,290",
        "line 150,290-210,290",
        "line 210,200-210,290",
        "pen 0 2 #000000",
        "line 150,230-135,230",
        "line 210,230-225,230",
        "text 'MOV' 150,200-210,230 0x25",
        "font Times New Roman 12 500",
        "text 'EN' 152,200-180,260 0x24",
        "text 'OUT' 180,200-208,260 0x26",
        "pen 0 1 #0080ff",
        "line 149,260-135,260",
        "line 211,260-225,260",
        "font Times New Roman 16 400",
        "save",
        "text colour #0080ff",
        "text 'S' 153,252-161,268 0x20",
        "text 'D' 199,252-207,268 0x22",
        "restore",
        "font Times New Roman 14 500",
        "text colour #0080ff",
        "text 'D100' 100,250-135,270 0x26",
        "text colour #ff0000",
        "text '?\?' 225,250-244,270 0x24",
        "restore",
    };
    EXPECT_EQ(dc.calls, expected);
    EXPECT_EQ(e.m_boxRect, (ViewRect{150, 200, 210, 290}));
}

// Varies one influence at a time. With empty operands the input connection is at 15 and the box at
// 15 + 15 = 30. The band shifts the box down by 60, a second input row makes it 30 taller, and
// selection changes the outline pen without moving anything.
TEST_F(StandardBox, GeometryFollowsTheCommentBandSelectionAndRows) {
    struct Case {
        const char* name;
        bool add;
        int32_t comments;
        int32_t selected;
        ViewRect box;
        const char* outlinePen;
        std::vector<std::string> pinLines;
    };
    // At (0, 0) with empty operands: a = 15.
    const Case cases[] = {
        {"hidden",
         false,
         0,
         0,
         {30, 0, 90, 90},
         "pen 0 2 #000000",
         {"line 29,60-15,60", "line 91,60-105,60"}},
        {"shown",
         false,
         1,
         0,
         {30, 60, 90, 150},
         "pen 0 2 #000000",
         {"line 29,120-15,120", "line 91,120-105,120"}},
        {"selected",
         false,
         0,
         1,
         {30, 0, 90, 90},
         "pen 0 3 #0000ff",
         {"line 29,60-15,60", "line 91,60-105,60"}},
        {"two rows",
         true,
         0,
         0,
         {30, 0, 90, 120},
         "pen 0 2 #000000",
         {"line 29,60-15,60", "line 29,90-15,90", "line 91,60-105,60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.commentsShown = c.comments;
        StandInInstruction e = c.add ? Add() : Mov();
        e.SetPosition(0, 0);
        e.ShowComment(c.comments);
        e.m_selected = c.selected;
        // The context is shared by all cases, so old calls would otherwise satisfy the searches
        // below.
        dc.calls.clear();
        e.Draw(dc);
        EXPECT_EQ(e.m_boxRect, c.box);
        // The outline is drawn with the last pen chosen before its first line.
        const auto first =
            std::find(dc.calls.begin(), dc.calls.end(),
                      Format("line %d,%d-%d,%d", c.box.left, c.box.top, c.box.right, c.box.top));
        // The assertion must stop the test here, since the searches that follow start from this
        // iterator.
        ASSERT_NE(first, dc.calls.end());
        // The reversed iterator starts at the call just before the outline's first line and walks
        // back, so the nearest earlier pen is found, not the first one of the drawing.
        const auto pen = std::find_if(std::make_reverse_iterator(first), dc.calls.rend(),
                                      [](const std::string& call) { return call.starts_with("pen"); });
        ASSERT_NE(pen, dc.calls.rend());
        EXPECT_EQ(*pen, c.outlinePen);
        const auto light = std::find(dc.calls.begin(), dc.calls.end(), "pen 0 1 #0080ff");
        ASSERT_NE(light, dc.calls.end());
        // The pin lines are expected directly after the light pen, inputs before the output. In
        // the one-row case at the origin that is y = 60 on both sides, one pixel outside the box
        // edges 30 and 90.
        EXPECT_EQ(std::vector<std::string>(light + 1, light + 1 + c.pinLines.size()), c.pinLines);
        // The enable line sits 30 pixels below the box top.
        const int32_t enableY = c.box.top + 30;
        EXPECT_EQ(dc.CallsStartingWith(Format("line 30,%d-15,%d", enableY, enableY)).size(), 1u);
    }
}

// An operand is red when its flag is set or its text is the placeholder, and blue otherwise. The
// output is valid in each case and has to stay blue, which shows that the two operands are
// coloured independently.
TEST_F(StandardBox, OperandColours) {
    struct Case {
        const char* text;
        int32_t invalid;
        const char* colour;
    };
    const Case cases[] = {
        {"D0", 0, "#0080ff"},
        {"D0", 1, "#ff0000"}, // a valid-looking text marked invalid
        {"??", 0, "#ff0000"}, // the placeholder, whatever its flag
        {"??", 1, "#ff0000"},
    };
    for (const Case& c : cases) {
        StandInInstruction e = Mov();
        e.m_input1 = c.text;
        e.m_invalidIn1 = c.invalid;
        e.m_output1 = "D1";
        e.m_invalidOut1 = 0;
        e.ShowComment(0);
        // Each styled entry joins the text, its colour and the font height, so one search checks
        // all three.
        dc.styledTexts.clear();
        e.Draw(dc);
        EXPECT_NE(
            std::find(dc.styledTexts.begin(), dc.styledTexts.end(), Format("'%s' %s 14", c.text, c.colour)),
            dc.styledTexts.end())
            << c.text << " " << c.invalid;
        EXPECT_NE(std::find(dc.styledTexts.begin(), dc.styledTexts.end(), "'D1' #0080ff 14"),
                  dc.styledTexts.end());
    }
}

// Outside monitoring, Draw leaves the stored value texts alone and does not draw them. While
// monitoring it refreshes them from the environment and draws them 15 below the operand texts, at
// 265 instead of 250.
TEST_F(StandardBox, LiveValuesBelowTheOperandsWhileMonitoring) {
    StandInInstruction e = Mov();
    Place(e);
    e.m_output1 = "D200";
    e.m_invalidOut1 = 0;
    *e.RoleMonitorText(OperandRole::In1) = "old";
    e.Draw(dc);
    EXPECT_EQ(*e.RoleMonitorText(OperandRole::In1), "old"); // not monitoring: the fields keep their texts
    // The seven are MOV, EN, OUT, S, D, D100 and D200; the stored "old" is not among them.
    EXPECT_EQ(dc.texts.size(), 7u);

    env.live = true;
    env.values = {{"D100", 1234}, {"D200", 0x12345}};
    dc.calls.clear();
    dc.styledTexts.clear();
    e.Draw(dc);
    EXPECT_EQ(*e.RoleMonitorText(OperandRole::In1), "1234");
    // 0x12345 loses its upper part and leaves 0x2345, which is 9029.
    EXPECT_EQ(*e.RoleMonitorText(OperandRole::Out1), "9029"); // the low 16 bits, signed
    // While monitoring the columns are as wide as "ABCDE": 40 + 3. a = 143.
    EXPECT_EQ(dc.CallsStartingWith("text '1234'"),
              (std::vector<std::string>{"text '1234' 100,265-143,285 0x22"}));
    // The wider input column moves everything to its right: connection 143, box 158 to 218, output
    // connection 233. The output column then ends at 233 + 43 = 276.
    EXPECT_EQ(dc.CallsStartingWith("text '9029'"),
              (std::vector<std::string>{"text '9029' 233,265-276,285 0x20"}));
    EXPECT_NE(std::find(dc.styledTexts.begin(), dc.styledTexts.end(), "'1234' #0000ff 14"),
              dc.styledTexts.end());
}

// The band takes the 60 pixels above the box, so the box top moves from 200 to 260. The comment
// starts at 135 - 11 = 124 and ends at the element's right edge, 225 + 19 = 244.
TEST_F(StandardBox, CommentBandWhenShown) {
    env.commentsShown = 1;
    StandInInstruction e = Mov();
    Place(e);
    e.SetComment("pump");
    e.Draw(dc);
    // DrawComment at (a - 11, m_y), as wide as the element.
    EXPECT_EQ(dc.CallsStartingWith("text '\r\n"),
              (std::vector<std::string>{"text '\r\n\r\n\r\npump' 124,200-244,260 0x800"}));
    EXPECT_EQ(e.m_boxRect, (ViewRect{150, 260, 210, 350}));

    // Both settings have to change together: the flag decides whether the comment is drawn, and
    // ShowComment lays the element out again without the band.
    env.commentsShown = 0;
    e.ShowComment(0);
    dc.calls.clear();
    e.Draw(dc);
    EXPECT_TRUE(dc.CallsStartingWith("text '\r\n").empty());
}

// The hit areas include their left and top edges but not their right and bottom ones. The input
// therefore spans x 103 to 134 and the output 225 to 240, both with y 251 to 268. The edit field
// is 86 wide whatever the text: for an input it ends at the connection, 135 - 86 = 49, and for an
// output it starts there, at 225.
TEST_F(StandardBox, HitTestOfTheOperandTexts) {
    StandInInstruction e = Mov();
    Place(e);
    e.m_output1 = "";
    // The hit test is asked after a drawing, once the box rectangle matches the changed operand
    // texts.
    e.Draw(dc);
    // Row 1 at 200 + 2 x 90 / 3 = 260; areas 16 + 2 high around it. Input
    // "D100" is 32 wide and ends at the input connection (135); the empty
    // output is measured as "AB" (16) and starts 15 right of the box (225).
    struct Case {
        ViewPoint point;
        int32_t hit;
        int32_t role;
        ViewPoint edit;
    };
    const Case cases[] = {
        {{103, 251}, 1, OperandRole::In1, {49, 251}},
        {{134, 268}, 1, OperandRole::In1, {49, 251}},
        {{135, 260}, 0, -1, {}},
        {{102, 260}, 0, -1, {}},
        {{110, 250}, 0, -1, {}},
        {{110, 269}, 0, -1, {}},
        {{225, 251}, 1, OperandRole::Out1, {225, 251}},
        {{240, 268}, 1, OperandRole::Out1, {225, 251}},
        {{241, 260}, 0, -1, {}},
        {{180, 260}, 0, -1, {}}, // inside the box
    };
    for (const Case& c : cases) {
        // Values of -1 cannot come from these hits, so a write made on a miss would show.
        ViewPoint edit{-1, -1};
        int32_t width = -1, role = -1;
        EXPECT_EQ(e.HitTestOperand(c.point, edit, width, role), c.hit) << c.point.x << "," << c.point.y;
        EXPECT_EQ(role, c.role);
        if (c.hit) {
            EXPECT_EQ(edit, c.edit);
            EXPECT_EQ(width, 86);
        } else {
            EXPECT_EQ(edit, (ViewPoint{-1, -1})); // a miss writes nothing
            EXPECT_EQ(width, -1);
        }
    }
}

// Covers input rows whose texts differ in width. All inputs end at the same connection x, so a
// shorter text starts further right, while the edit field keeps its width of 86.
TEST_F(StandardBox, HitTestOfAnEmptyInputAndOfTheSecondRow) {
    StandInInstruction e = Add();
    e.SetPosition(0, 0);
    env.commentsShown = 1;
    e.ShowComment(1);
    e.m_input1 = "K1";
    e.Draw(dc);
    // a = 16 + 3 = 19, box left 34. Rows of a 2-row box with the band:
    // 60 + 2 x 120 / 4 = 120 and 60 + 3 x 120 / 4 = 150.
    ViewPoint edit;
    int32_t width = 0, role = -1;
    EXPECT_EQ(e.HitTestOperand({18, 120}, edit, width, role), 1);
    EXPECT_EQ(role, OperandRole::In1);
    // The empty second input is as wide as "AB", up to the connection x.
    EXPECT_EQ(e.HitTestOperand({18, 150}, edit, width, role), 1);
    EXPECT_EQ(role, OperandRole::In2);
    EXPECT_EQ(edit, (ViewPoint{19 - 86, 141}));
    // "AB" is 16 wide, so the area starts at 19 - 16 = 3: x = 2 misses and x = 3 hits.
    EXPECT_EQ(e.HitTestOperand({2, 150}, edit, width, role), 0);
    EXPECT_EQ(e.HitTestOperand({3, 150}, edit, width, role), 1);
    EXPECT_EQ(e.HitTestOperand({18, 60}, edit, width, role), 0); // no operand row at the enable line
}

// The context starts with a pen, font, colour and background mode that the box does not use, so a
// setting that was not put back would differ from the saved copies. The same context serves all
// four combinations of monitoring and comment band.
TEST_F(StandardBox, DrawingLeavesTheContextAsItFoundIt) {
    dc.SetPen({PenStyle::Dash, 5, Rgb(1, 2, 3)});
    dc.SetFont({"Other", 9, 400, false});
    dc.SetTextColour(Rgb(9, 9, 9));
    dc.SetBackgroundMode(BackgroundMode::Opaque);
    const Pen pen = dc.pen;
    const Font font = dc.font;
    for (int32_t live = 0; live < 2; ++live) {
        for (int32_t comments = 0; comments < 2; ++comments) {
            env.live = live;
            env.commentsShown = comments;
            StandInInstruction e = Mov();
            Place(e);
            e.SetComment("c");
            e.Draw(dc);
            EXPECT_EQ(dc.pen, pen);
            EXPECT_EQ(dc.font, font);
            EXPECT_EQ(dc.textColour, Rgb(9, 9, 9));
            EXPECT_EQ(dc.backgroundMode, BackgroundMode::Opaque);
            // A depth of 0 with no unbalanced restores means that each save was matched by one
            // restore.
            EXPECT_EQ(dc.SavedDepth(), 0u);
            EXPECT_EQ(dc.unbalancedRestores, 0);
        }
    }
}

// The comment is broken once a line has reached 16 bytes, then padded with leading line breaks to
// at least four lines, which puts short comments at the bottom. One line gets three breaks in
// front and three lines get one. 70 bytes make 4 x 16 + 6, five lines, and need no padding.
TEST(ElementComment, LinesOfSixteenBytesBottomAligned) {
    struct Case {
        const char* name;
        std::string comment;
        std::string drawn;
    };
    // After fifteen letters a two-byte character crosses the limit. It stays whole on its line,
    // which then holds 17 bytes, and the next letter starts a new line.
    const std::string gbk = "按"; // characters, written in two bytes each
    const std::string big5 = "馬";
    const std::string fifteen(15, 'a'), sixteen(16, 'a');
    const Case cases[] = {
        {"empty", "", "\r\n\r\n\r\n"},
        {"one short line", "pump", "\r\n\r\n\r\npump"},
        {"exactly sixteen", sixteen, "\r\n\r\n\r\n" + sixteen},
        {"twenty bytes", sixteen + "bbbb", "\r\n\r\n" + sixteen + "\r\nbbbb"},
        {"simplified character kept whole", fifteen + gbk + "b", "\r\n\r\n" + fifteen + gbk + "\r\nb"},
        {"traditional character kept whole", fifteen + big5 + "b", "\r\n\r\n" + fifteen + big5 + "\r\nb"},
        {"byte of no character at the end", fifteen + "\xB0", "\r\n\r\n\r\n" + fifteen + "\xB0"},
        {"own line break not doubled", sixteen + "\r\nc", "\r\n\r\n" + sixteen + "\r\nc"},
        {"three lines", "a\r\nb\r\nc", "\r\na\r\nb\r\nc"},
        {"five lines", std::string(70, 'x'),
         std::string(16, 'x') + "\r\n" + std::string(16, 'x') + "\r\n" + std::string(16, 'x') + "\r\n" +
             std::string(16, 'x') + "\r\n" + std::string(6, 'x')},
        {"lone line feed is a byte", "a\nb", "\r\n\r\n\r\na\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInInstruction e = Mov();
        e.SetPosition(10, 20);
        e.SetComment(c.comment);
        RecordingDrawContext dc;
        e.DrawComment(dc, 14, 20);
        ASSERT_EQ(dc.texts.size(), 1u);
        EXPECT_EQ(dc.texts[0], c.drawn);
        // Wrapping and padding affect the drawn text and leave the stored comment unchanged.
        EXPECT_EQ(e.GetComment(), c.comment);
    }
}

// Without a view, texts are measured by the columns they are written in.
TEST(ElementEnvironmentDefaults, TextsTakeTheColumnsOfTheirCharacters) {
    const ElementEnvironment env;
    // A column is 8 pixels wide. The Chinese character takes two columns, so the second text has
    // four: 4 x 8 = 32.
    EXPECT_EQ(env.OperandTextWidth("D0"), 16);
    EXPECT_EQ(env.OperandTextWidth("D0中"), 32);
}

TEST(ElementComment, FontColourAndRectangle) {
    StandInInstruction e = Mov();
    e.SetPosition(10, 20);
    e.m_output1 = "D0";
    e.SetComment("x");
    RecordingDrawContext dc;
    // The sum is 134: position 10, empty input column 15, output column 16 + 3 = 19, and 90 for
    // the box with its two connections. The bottom is 20 + 60 = 80.
    e.DrawComment(dc, 14, 20);
    // To the element's right edge (10 + 15 + 19 + 90), 60 high; no prefix
    // processing; font and colour restored.
    EXPECT_EQ(dc.calls, (std::vector<std::string>{"save", "font Courier New 14 400", "text colour #008080",
                                                  "text '\r\n\r\n\r\nx' 14,20-134,80 0x800", "restore"}));
}

// Checks the shown text and the width requested from the environment, which can differ. C235 is
// read with 32 bits even in a 16-bit element, yet shown by its low word: 70000 - 65536 = 4464.
// Bits and counter or timer contacts are read with width 0. Hexadecimal prints the whole value
// without cutting it to 16 bits.
TEST(ElementMonitorText, WidthsAndFormats) {
    // The environment delivers plain 32-bit integers, so floating-point samples are passed by bit
    // pattern; 1.5 is 0x3FC00000, as the hexadecimal case shows.
    const int32_t float15 = std::bit_cast<int32_t>(1.5f);
    const int32_t floatNegative = std::bit_cast<int32_t>(-123.456f);
    struct Case {
        const char* name;
        int32_t typeCode;
        int32_t doubleWord;
        const char* operand;
        int32_t contact;
        bool hex;
        int32_t value;
        const char* text;
        int32_t width; // -1: not read
    };
    const Case cases[] = {
        {"word, low 16 bits signed", 12, 0, "D0", 0, false, 0x0001FFFF, "-1", 16},
        {"double word", 12, 1, "D0", 0, false, 0x0001FFFF, "131071", 32},
        {"16-bit counter", 12, 0, "C199", 0, false, 7, "7", 16},
        {"16-bit counter in a 32-bit element", 12, 1, "C0", 0, false, 70000, "70000", 32},
        {"32-bit counter", 12, 0, "C235", 0, false, 70000, "4464", 32},
        {"counter contact", 12, 0, "C235", 1, false, 1, "1", 0},
        {"timer contact", 12, 0, "T5", 1, false, 1, "1", 0},
        {"timer value", 12, 0, "T5", 0, false, 300, "300", 16},
        {"bit device", 12, 1, "M0", 0, false, 1, "1", 0},
        {"input bit", 12, 0, "X000", 0, false, 0, "0", 0},
        {"floating point", 120, 1, "D0", 0, false, float15, "1.50000e+00", 32},
        {"floating point negative", 120, 1, "D10", 0, false, floatNegative, "-1.23456e+02", 32},
        {"floating point without D form", 110, 0, "D0", 0, false, float15, "1.50000e+00", 32},
        {"bit of a floating-point element", 111, 1, "M0", 0, false, 1, "1", 0},
        {"hexadecimal whole value", 12, 0, "D0", 0, true, -1, "FFFFFFFF", 16},
        {"hexadecimal floating point", 120, 1, "D0", 0, true, float15, "3FC00000", 32},
        {"hexadecimal bit", 12, 0, "Y001", 0, true, 1, "1", 0},
        {"too short", 12, 0, "X", 0, false, 5, "", -1},
        {"empty", 12, 0, "", 0, false, 5, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeElementEnvironment env;
        env.live = true;
        env.hex = c.hex;
        env.values[c.operand] = c.value;
        StandInInstruction e(c.typeCode, "X", {});
        e.m_doubleWord = c.doubleWord;
        EXPECT_EQ(e.GetMonitorText(c.operand, c.contact), c.text);
        // The fake notes the width of each read under the operand text. A missing note means the
        // text was turned down before any read, which the table writes as -1.
        auto read = env.widths.find(c.operand);
        EXPECT_EQ(read == env.widths.end() ? -1 : read->second, c.width);
    }
}

// Without monitoring the text is empty and the environment is not even asked, as the empty width
// record proves. Once live, a device that has no value reads as 0.
TEST(ElementMonitorText, NothingOutsideMonitoringAndSimulation) {
    FakeElementEnvironment env;
    env.values["D0"] = 5;
    StandInInstruction e = Mov();
    EXPECT_EQ(e.GetMonitorText("D0", 0), "");
    EXPECT_TRUE(env.widths.empty());
    env.live = true;
    EXPECT_EQ(e.GetMonitorText("D0", 0), "5");
    EXPECT_EQ(e.GetMonitorText("D1", 0), "0"); // no value in the image
}

// Each font has its own divisor, so heights are rounded separately and do not simply grow by half.
// At 96 the operand font gives 120 x 96 / 800 = 14.4, hence 14, and at 144 it gives 21.6, hence
// 22. Pens do not scale.
TEST(ElementViewStyle, FontHeightsFollowTheScreenResolution) {
    const ElementViewStyle at96 = ElementViewStyle::ForDpi(96);
    const ElementViewStyle defaults;
    EXPECT_EQ(at96.boldFont, defaults.boldFont);
    EXPECT_EQ(at96.smallFont, defaults.smallFont);
    EXPECT_EQ(at96.labelFont, defaults.labelFont);
    EXPECT_EQ(at96.operandFont, defaults.operandFont);
    EXPECT_EQ(at96.commentFont, defaults.commentFont);
    const ElementViewStyle at144 = ElementViewStyle::ForDpi(144);
    // 120 x 144 / divisor, rounded: 700 -> 24.7, 960 -> 18, 720 -> 24, 800 -> 21.6.
    EXPECT_EQ(at144.labelFont.height, 25);
    EXPECT_EQ(at144.smallFont.height, 18);
    EXPECT_EQ(at144.boldFont.height, 24);
    EXPECT_EQ(at144.operandFont.height, 22);
    EXPECT_EQ(at144.commentFont.height, 22);
    EXPECT_EQ(at144.blockPen, defaults.blockPen);
}

} // namespace
} // namespace qv
