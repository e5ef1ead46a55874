// The picture of the X, Y, M and S blocks: box, coil and contact sides,
// negation circles, comment band and the ON/OFF state while monitoring.
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrS.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "support/FakeElementEnvironment.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace qv {
namespace {

using test::FakeElementEnvironment;
using test::RecordingDrawContext;

// Any letter other than X, Y or M gives an S block, so a mistyped letter in a case table is not
// caught here but shows up as wrong shapes.
std::unique_ptr<CDeviceBlock> Block(char letter) {
    switch (letter) {
    case 'X':
        return std::make_unique<CInstrX>();
    case 'Y':
        return std::make_unique<CInstrY>();
    case 'M':
        return std::make_unique<CInstrM>();
    default:
        return std::make_unique<CInstrS>();
    }
}

// The calls that draw lines, circles and texts, with the pen changes.
std::vector<std::string> Shapes(const RecordingDrawContext& dc) {
    std::vector<std::string> out;
    // Order is kept while save, restore, font and background calls drop out. A drawing therefore
    // starts with one pen call and the four outline lines, which is what lets SidesByKind skip a
    // fixed five entries.
    for (const std::string& call : dc.calls)
        if (call.starts_with("line") || call.starts_with("ellipse") || call.starts_with("text ") ||
            call.starts_with("pen"))
            out.push_back(call);
    return out;
}

TEST(DeviceBlockDrawing, CoilAndContactBox) {
    FakeElementEnvironment env;
    CInstrY y;
    y.SetPosition(0, 0);
    y.ShowComment(0);
    RecordingDrawContext dc;
    y.Draw(dc);
    // The whole call list is compared, so an extra, missing or reordered call fails, font changes
    // and the closing restore included. With the block at 0,0 the box spans x 30 to 90 and y 0 to
    // 60; both connection lines sit at half height, y 30, and reach 15 outwards.
    const std::vector<std::string> expected = {
        "save",
        "font Times New Roman 16 900",
        "pen 0 2 #000000",
        "background transparent",
        "line 30,0-90,0",
        "line 30,0-30,60",
        "line 30,60-90,60",
        "line 90,0-90,60",
        "pen 0 2 #000000",
        "line 30,30-15,30",
        "line 90,30-105,30",
        "text 'Y000' 30,0-90,30 0x25",
        "font Times New Roman 12 500",
        "text 'IN' 32,0-60,60 0x24",
        "text 'OUT' 60,0-88,60 0x26",
        "restore",
    };
    EXPECT_EQ(dc.calls, expected);
    EXPECT_EQ(y.m_boxRect, (ViewRect{30, 0, 90, 60}));
}

TEST(DeviceBlockDrawing, SidesByKind) {
    struct Case {
        const char* name;
        char letter;
        const char* device;
        int32_t invertedCoil;
        int32_t contactKind;
        std::vector<std::string> shapes; // after the outline
    };
    // Shared by the kinds that have both sides; the X cases expect only the OUT label.
    const std::vector<std::string> plainLabels = {"text 'IN' 32,0-60,60 0x24", "text 'OUT' 60,0-88,60 0x26"};
    // A negation circle shortens its connection line to make room. An inverted coil's line runs
    // from 22 instead of 30 to 15, with the circle between 22 and 29; an inverted contact's line
    // starts at 97 instead of 90, with the circle between 91 and 98. Circles use a pen of width 1,
    // so the coil side has to go back to width 2 before the contact line is drawn.
    const Case cases[] = {
        {"X has no coil side",
         'X',
         "X000",
         0,
         0,
         {"pen 0 2 #000000", "line 90,30-105,30", "text 'X000' 30,0-90,30 0x25",
          "text 'OUT' 60,0-88,60 0x26"}},
        {"inverted Y coil",
         'Y',
         "Y000",
         1,
         0,
         {"pen 0 2 #000000", "line 22,30-15,30", "pen 0 1 #000000", "ellipse 22,26-29,33", "pen 0 2 #000000",
          "line 90,30-105,30", "text 'Y000' 30,0-90,30 0x25", plainLabels[0], plainLabels[1]}},
        {"inverted M coil and inverted contact",
         'M',
         "M0",
         1,
         2,
         {"pen 0 2 #000000", "line 22,30-15,30", "pen 0 1 #000000", "ellipse 22,26-29,33", "pen 0 2 #000000",
          "line 97,30-105,30", "pen 0 1 #000000", "ellipse 91,26-98,33", "text 'M0' 30,0-90,30 0x25",
          plainLabels[0], plainLabels[1]}},
        {"S ignores the inverted-coil field",
         'S',
         "S0",
         1,
         0,
         {"pen 0 2 #000000", "line 30,30-15,30", "line 90,30-105,30", "text 'S0' 30,0-90,30 0x25",
          plainLabels[0], plainLabels[1]}},
        {"falling edge shows its suffix, no circle",
         'X',
         "X001F",
         0,
         3,
         {"pen 0 2 #000000", "line 90,30-105,30", "text 'X001F' 30,0-90,30 0x25",
          "text 'OUT' 60,0-88,60 0x26"}},
        {"inverted X contact",
         'X',
         "X001",
         0,
         2,
         {"pen 0 2 #000000", "line 97,30-105,30", "pen 0 1 #000000", "ellipse 91,26-98,33",
          "text 'X001' 30,0-90,30 0x25", "text 'OUT' 60,0-88,60 0x26"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeElementEnvironment env;
        auto block = Block(c.letter);
        // The fields are set directly, which also allows combinations such as an S block with
        // m_invertedCoil set, where no circle may appear.
        block->m_mnemonic = c.device;
        block->m_invertedCoil = c.invertedCoil;
        block->m_contactKind = c.contactKind;
        block->SetPosition(0, 0);
        block->ShowComment(0);
        RecordingDrawContext dc;
        block->Draw(dc);
        std::vector<std::string> shapes = Shapes(dc);
        // Must stay fatal: with fewer than five shapes, begin() + 5 below would run past the end
        // of the vector.
        ASSERT_GE(shapes.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(shapes.begin() + 5, shapes.end()), c.shapes);
    }
}

TEST(DeviceBlockDrawing, CommentBandMovesTheBoxDown) {
    FakeElementEnvironment env;
    env.commentsShown = 1;
    CInstrM m;
    m.SetPosition(10, 20);
    m.ShowComment(1);
    m.SetComment("motor");
    RecordingDrawContext dc;
    m.Draw(dc);
    // The comment band takes 60 units above the box: the left edge is 10 + 30 = 40 and the top is
    // 20 + 60 = 80. The coil line follows to the new half height, 80 + 30 = 110.
    EXPECT_EQ(m.m_boxRect, (ViewRect{40, 80, 100, 140}));
    EXPECT_EQ(dc.CallsStartingWith("line 40,110"), (std::vector<std::string>{"line 40,110-25,110"}));
    // The comment from (m_x + 4, m_y) to the element's right edge.
    EXPECT_EQ(dc.CallsStartingWith("text '\r\n"),
              (std::vector<std::string>{"text '\r\n\r\n\r\nmotor' 14,20-130,80 0x800"}));
}

TEST(DeviceBlockDrawing, StateWhileMonitoring) {
    struct Case {
        const char* name;
        int32_t value;
        int32_t selected;
        const char* state;
        const char* colour;
        const char* outlinePen;
    };
    // Being on outranks being selected: the outline stays green at width 2 either way. Selection
    // changes the outline only when the device is off, to blue at width 3.
    const Case cases[] = {
        {"on", 1, 0, "ON", "#0000ff", "pen 0 2 #00ff00"},
        {"off", 0, 0, "OFF", "#ff0000", "pen 0 2 #000000"},
        {"on and selected", 1, 1, "ON", "#0000ff", "pen 0 2 #00ff00"},
        {"off and selected", 0, 1, "OFF", "#ff0000", "pen 0 3 #0000ff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new environment for each case, so the widths checked below come from this case's reads
        // alone.
        FakeElementEnvironment env;
        env.live = true;
        env.values["X001"] = c.value;
        CInstrX x;
        // A rising-edge contact reads its plain device.
        x.m_mnemonic = "X001P";
        x.m_pulse = 1;
        x.m_contactKind = 1;
        x.m_selected = c.selected;
        x.SetPosition(0, 0);
        x.ShowComment(0);
        RecordingDrawContext dc;
        x.Draw(dc);
        EXPECT_EQ(x.m_stateText, c.state);
        // Throws, and so fails the test, if X001 was never read, for instance because the block
        // asked for X001P with its suffix. The width recorded for this contact is 0.
        EXPECT_EQ(env.widths.at("X001"), 0);
        EXPECT_EQ(dc.CallsStartingWith(std::string("text '") + c.state),
                  (std::vector<std::string>{std::string("text '") + c.state + "' 30,36-90,60 0x25"}));
        // The state is the first styled text and the device name the second, so the name's black
        // also shows that the state's colour does not carry over to it.
        EXPECT_EQ(dc.styledTexts.front(), std::string("'") + c.state + "' " + c.colour + " 16");
        // The top edge of the box, drawn first of the four sides; its coordinates hold only for
        // position 0,0 without a comment band.
        const auto outline = std::find(dc.calls.begin(), dc.calls.end(), "line 30,0-90,0");
        // Without this stop, a missing outline would let the backward search start at the end of
        // the list and report some later pen.
        ASSERT_NE(outline, dc.calls.end());
        // The last pen chosen before the outline.
        auto pen = std::find_if(std::make_reverse_iterator(outline), dc.calls.rend(),
                                [](const std::string& call) { return call.starts_with("pen"); });
        ASSERT_NE(pen, dc.calls.rend());
        EXPECT_EQ(*pen, c.outlinePen);
        // The device text is drawn in the colour the block found.
        EXPECT_EQ(dc.styledTexts.at(1), "'X001P' #000000 16");
        // Each save has been matched by a restore, whichever state was drawn.
        EXPECT_EQ(dc.SavedDepth(), 0u);
    }
}

TEST(DeviceBlockDrawing, StateKeptOutsideMonitoring) {
    FakeElementEnvironment env;
    CInstrY y;
    // Preset to a visible value, so that a Draw which cleared or replaced the text while not
    // monitoring would be noticed.
    y.m_stateText = "ON";
    RecordingDrawContext dc;
    y.Draw(dc);
    EXPECT_EQ(y.m_stateText, "ON");
    EXPECT_TRUE(dc.CallsStartingWith("text 'ON'").empty());
    // No width recorded means that no device value was asked for.
    EXPECT_TRUE(env.widths.empty());
}

} // namespace
} // namespace qv
