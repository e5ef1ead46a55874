// The picture of the AND and OR blocks: box, stubs and labels of every pin,
// the comment band.
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrOR.h"
#include "platform/ByteString.h"
#include "support/FakeElementEnvironment.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::FakeElementEnvironment;
using test::RecordingDrawContext;

TEST(LogicBlockDrawing, OneExtraPin) {
    FakeElementEnvironment env;
    CInstrAND gate;
    gate.SetPosition(0, 0);
    RecordingDrawContext dc;
    gate.Draw(dc);
    // The whole list is compared in order, so an added, missing or moved call fails. The main
    // input and the output sit 30 below the box top and the extra pin at 105; each label starts 6
    // above its line, as 24 for 30 and 99 for 105.
    const std::vector<std::string> expected = {
        "save",
        "pen 0 2 #000000",
        "font Times New Roman 16 900",
        "background transparent",
        "line 45,0-105,0",
        "line 45,0-45,140",
        "line 45,140-105,140",
        "line 105,0-105,140",
        "pen 0 2 #000000",
        "line 45,30-30,30",
        "line 45,105-30,105",
        "line 105,30-120,30",
        "text 'AND' 45,0-105,30 0x25",
        "font Times New Roman 12 500",
        "text 'IN1' 47,24-71,40 0x20",
        "text 'IN2' 47,99-71,115 0x20",
        "text 'OUT' 79,24-103,40 0x22",
        "restore",
    };
    EXPECT_EQ(dc.calls, expected);
    EXPECT_EQ(gate.m_height, 140); // Draw sets the height for the comment state
    EXPECT_EQ(gate.m_boxRect, (ViewRect{45, 0, 105, 140}));
}

TEST(LogicBlockDrawing, PinsLabelsAndBand) {
    struct Case {
        const char* name;
        bool orBlock;
        int32_t pins;
        int32_t comments;
        int32_t selected;
        ViewRect box;
        std::vector<int32_t> pinYs;
        const char* outlinePen;
    };
    // pinYs holds the extra pins only, in picture coordinates. With comments the box top moves to
    // 60, so the first of three pins lies at 60 + 56 = 116 and the next ones 26 further down each.
    // Five pins are 20 apart. The case of fourteen lists none and relies on the counts of labels.
    const Case cases[] = {
        {"three pins with comments", false, 3, 1, 0, {45, 60, 105, 200}, {116, 142, 168}, "pen 0 2 #000000"},
        {"five pins", true, 5, 0, 0, {45, 0, 105, 160}, {50, 70, 90, 110, 130}, "pen 0 2 #000000"},
        {"fourteen pins", true, 14, 0, 0, {45, 0, 105, 340}, {}, "pen 0 2 #000000"},
        {"selected", false, 1, 0, 1, {45, 0, 105, 140}, {105}, "pen 0 3 #0000ff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeElementEnvironment env;
        env.commentsShown = c.comments;
        CInstrAND andBlock;
        CInstrOR orBlock;
        // Both blocks exist in each round but only one is drawn. The cast gives the two branches
        // of the choice a common type.
        CElement& gate = c.orBlock ? static_cast<CElement&>(orBlock) : andBlock;
        gate.SetInputPinCount(c.pins);
        gate.SetPosition(0, 0);
        gate.m_selected = c.selected;
        gate.SetComment("pumps");
        RecordingDrawContext dc;
        gate.Draw(dc);
        EXPECT_EQ(gate.m_boxRect, c.box);
        // A selected block chooses a second pen after the background call, which moves the first
        // outline line from place 4 to place 5.
        EXPECT_EQ(dc.calls.at(c.selected ? 5 : 4), Format("line 45,%d-105,%d", c.box.top, c.box.top));
        EXPECT_EQ(dc.calls.at(3), "background transparent");
        EXPECT_EQ(dc.calls.at(2), "font Times New Roman 16 900");
        // The outline pen is the last one chosen before the outline.
        EXPECT_EQ(c.selected ? dc.CallsStartingWith("pen").at(1) : dc.CallsStartingWith("pen").at(0),
                  c.outlinePen);
        EXPECT_EQ(dc.CallsStartingWith(c.orBlock ? "text 'OR'" : "text 'AND'").size(), 1u);
        for (size_t k = 0; k < c.pinYs.size(); ++k) {
            const int32_t y = c.pinYs[k];
            EXPECT_EQ(dc.CallsStartingWith(Format("line 45,%d-30,%d", y, y)).size(), 1u) << k;
            // IN1 is the main input, so the extra pin at k = 0 is labelled IN2. For y = 116 its
            // label starts at 110.
            EXPECT_EQ(dc.CallsStartingWith(Format("text 'IN%zu' 47,%d-", k + 2, y - 6)).size(), 1u) << k;
        }
        // Every input has its stub and label; one output stub.
        EXPECT_EQ(dc.CallsStartingWith("text 'IN").size(), size_t(c.pins + 1));
        EXPECT_EQ(dc.CallsStartingWith(Format("line 105,%d-120,%d", c.box.top + 30, c.box.top + 30)).size(),
                  1u);
        // The comment from (m_x + 19, m_y) to the block's right edge, only with the band.
        EXPECT_EQ(dc.CallsStartingWith("text '\r\n").size(), c.comments ? 1u : 0u);
        if (c.comments) {
            // The leading line breaks push the comment down inside its band, which is 60 high and
            // ends where the box begins.
            EXPECT_EQ(dc.CallsStartingWith("text '\r\n").at(0), "text '\r\n\r\n\r\npumps' 19,0-135,60 0x800");
        }
        // Each saved drawing state must have been restored, or the block's pens and fonts would
        // leak into what is drawn next.
        EXPECT_EQ(dc.SavedDepth(), 0u);
    }
}

TEST(LogicBlockDrawing, NoLiveValues) {
    FakeElementEnvironment env;
    env.live = true;
    CInstrOR gate;
    RecordingDrawContext dc;
    gate.Draw(dc);
    // The environment notes a width for each device it is asked to read. An empty map shows that
    // the block asked for none, even with live values on.
    EXPECT_TRUE(env.widths.empty());
    EXPECT_EQ(dc.texts, (std::vector<std::string>{"OR", "IN1", "IN2", "OUT"}));
}

} // namespace
} // namespace qv
