// What the network view draws: page, bus, pictures, drop lines, ids,
// labels, selection and band.
#include "canopen/NetworkPainter.h"
#include "NetworkTestNodes.h"
#include "support/RecordingDrawContext.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// A 48 x 48 master picture and a 47 x 47 built-in slave picture; a path
// names a 30 x 20 picture, and "missing" none.
class TestPictures : public NodePictures {
public:
    // The pointers refer to members of this object, so they stay valid as long as the fixture's
    // pictures do.
    const Image* MasterPicture() override { return &master; }
    const Image* SlavePicture(const std::string& path) override {
        if (path == "missing") return nullptr;
        return path.empty() ? &builtIn : &own;
    }
    // The slave rectangle is 68 wide but the built-in picture only 47, so the tests can tell which
    // of the two a coordinate comes from.
    NodeLayoutSizes LayoutSizes() override { return {{48, 48}, {68, 68}}; }

    Image master{48, 48, PixelRgb(1, 2, 3)};
    Image builtIn{47, 47, PixelRgb(0x80, 0x01, 0x00)};
    Image own{30, 20, PixelRgb(0, 0, 0)};
};

class NetworkPainter : public ::testing::Test {
protected:
    // Draws one node on a fresh recorder and returns its calls. Texts and images are copied into
    // the fixture, where the next Draw replaces them, so check them before drawing again.
    std::vector<std::string> Draw(const CNetworkNode& node) {
        RecordingDrawContext dc;
        DrawNode(dc, node, pictures);
        // Each saved drawing state has to be restored by the time DrawNode returns.
        EXPECT_EQ(dc.SavedDepth(), 0u);
        texts = dc.texts;
        images = dc.images;
        return dc.calls;
    }
    // A slave at position 1 of a 700-pixel view: (100, 150)-(168, 218).
    CNetworkNode Slave() {
        CNetworkNode node = TestSlave(5, 1, "IO Module");
        // The rectangle has to be worked out before drawing, since DrawNode gets no view width
        // from which to derive it.
        UpdateLayoutRect(node, 700, pictures.LayoutSizes());
        return node;
    }
    // Keeps the line and pen calls in drawing order, so a test can compare the exact sequence. The
    // text must stand at the start of the call, so "polyline" is not taken for a line.
    static std::vector<std::string> Lines(const std::vector<std::string>& calls) {
        std::vector<std::string> lines;
        for (const std::string& call : calls)
            if (call.rfind("line ", 0) == 0 || call.rfind("pen ", 0) == 0) lines.push_back(call);
        return lines;
    }

    TestPictures pictures;
    std::vector<std::string> texts;
    std::vector<Image> images;
};

TEST_F(NetworkPainter, AMasterAloneHasOneBusSegmentAndSitsTopLeft) {
    std::vector<CNetworkNode> nodes{MakeMasterNode()};
    nodes[0].nodeId = 1;
    UpdateLayoutRect(nodes[0], 700, pictures.LayoutSizes());
    RecordingDrawContext dc;
    DrawNetwork(dc, nodes, 700, pictures, std::nullopt);
    // The bus keeps 20 pixels from both edges of the view: 20 to 700 - 20 = 680.
    EXPECT_THAT(dc.calls, Contains("polyline 20,100 680,100"));
    EXPECT_THAT(dc.calls, Contains("image 40,20-88,68 from 0,0-48,48 copy 100"));
    // x is the middle of the picture: 40 + 48 / 2 = 64.
    EXPECT_THAT(dc.calls, Contains("line 64,100-64,54")); // the master's drop line
    EXPECT_THAT(dc.texts, ElementsAre(nodes[0].name, "001"));
    EXPECT_THAT(dc.calls, Contains("rectangle -1,-1-702,5302"));
}

TEST_F(NetworkPainter, ARepaintOfPartOfTheViewPassesOverTheSlavesThatPaintNothingThere) {
    // Rows of 5 at 700 pixels: ids 2 to 6 in row 0, 7 in row 1 (its bus at
    // y 300, its label down to 350 + 68 + 80).
    std::vector<CNetworkNode> nodes = TestNetwork(1, {2, 3, 4, 5, 6, 7});
    // With 5 slaves in a row, the sixth one, id 7, wraps to row 1. Its rectangle starts at y 350,
    // 200 below that of row 0.
    LayoutNodes(nodes, 700, pictures.LayoutSizes());
    struct Case {
        Rect clip;
        std::vector<std::string> ids;
    };
    // The clips sit on the edges of what a slave paints. The first ends at 299, one short of the
    // bus of row 1; the third starts at 498 = 350 + 68 + 80, where the label of 007 has ended. The
    // last is a single pixel at the corner of slave 002. The master's id is drawn in each case,
    // even where the clip does not touch it.
    const Case cases[] = {
        {{0, 0, 700, 299}, {"001", "002", "003", "004", "005", "006"}},
        {{0, 300, 700, 400}, {"001", "007"}}, // the drop line of 007 starts at its bus
        {{0, 498, 700, 600}, {"001"}},        // just below the label of 007
        {{100, 150, 101, 151}, {"001", "002"}},
    };
    for (const Case& c : cases) {
        RecordingDrawContext dc;
        DrawNetwork(dc, nodes, 700, pictures, std::nullopt, c.clip);
        // Picks the ids out of the drawn texts: three characters starting with 0. The slaves'
        // labels are longer and fall out.
        std::vector<std::string> ids;
        for (const std::string& text : dc.texts)
            if (text.size() == 3 && text[0] == '0') ids.push_back(text);
        EXPECT_EQ(ids, c.ids) << c.clip.top;
    }
}

TEST_F(NetworkPainter, ASlaveHangsFromItsRowsBusWithIdAndLabel) {
    const std::vector<std::string> calls = Draw(Slave());
    // The built-in picture is 47 wide: the line hangs at x 100 + 23.
    EXPECT_THAT(Lines(calls), ElementsAre("pen 0 1 #000000", "line 123,100-123,150", "pen 0 1 #000000"));
    // The picture keeps its own size of 47 x 47 and is not stretched to the 68-pixel rectangle.
    EXPECT_THAT(calls, Contains("image 100,150-147,197 from 0,0-47,47 copy 100"));
    EXPECT_THAT(texts, ElementsAre("005", "IO\r\nModule"));
    // The id stands right of the drop line, in the lower half of the 50 pixels between the bus at
    // 100 and the picture at 150.
    EXPECT_THAT(calls, Contains("text '005' 123,125-163,150 0x25"));
}

TEST_F(NetworkPainter, APresentNodeOfAnotherIdentityHasTheCyanLineWithTheNotEqualMark) {
    CNetworkNode node = Slave();
    // identityMatches is still 0 here, which brings the mark: two strokes from 116 to 130, 7
    // pixels either side of the line at 123, and a slash across them. The line itself stays whole.
    node.scanned = node.present = 1;
    EXPECT_THAT(Lines(Draw(node)),
                ElementsAre("pen 0 2 #00ecec", "line 116,110-130,110", "line 116,114-130,114",
                            "line 130,107-116,117", "line 123,100-123,150", "pen 0 1 #000000"));
    // With the identity matching, the cyan line stays and the three strokes of the mark go.
    node.identityMatches = 1;
    EXPECT_THAT(Lines(Draw(node)), ElementsAre("pen 0 2 #00ecec", "line 123,100-123,150", "pen 0 1 #000000"));
}

TEST_F(NetworkPainter, AScannedNodeThatDidNotAnswerHasTheRedBrokenLine) {
    CNetworkNode node = Slave();
    // present stays 0. The drop line breaks off at 109 and goes on at 116, with the slash drawn
    // through the gap. The last pen call goes back to the thin black pen.
    node.scanned = 1;
    EXPECT_THAT(Lines(Draw(node)),
                ElementsAre("pen 0 2 #ff0000", "line 123,100-123,109", "line 123,116-123,150",
                            "line 130,107-116,117", "pen 0 1 #000000"));
}

TEST_F(NetworkPainter, ASelectedNodeIsThePictureOredOntoTheSelectionFill) {
    CNetworkNode node = Slave();
    node.selected = 1;
    const std::vector<std::string> calls = Draw(node);
    // The fill covers the whole 68-pixel rectangle, not just the area under the picture.
    EXPECT_THAT(calls, Contains("fill 100,150-168,218 #2060c0"));
    ASSERT_EQ(images.size(), 1u);
    // The fill #2060c0 is 32, 96, 192, so the picture's 128, 1, 0 becomes 160, 97, 192. The
    // recorded image is the combined one, not the picture as loaded.
    EXPECT_EQ(images[0].Pixel(0, 0), PixelRgb(0x80 | 32, 0x01 | 96, 0x00 | 192));
    // OR can only set bits: 0xFF stays 0xFF whatever the colour, and 0x0F with 0xF0 fills up to
    // 0xFF.
    EXPECT_EQ(OrWithColour(Image(1, 1, PixelRgb(0xFF, 0, 0x0F)), Rgb(0x0F, 0xF0, 0xF0)).Pixel(0, 0),
              PixelRgb(0xFF, 0xF0, 0xFF));
}

TEST_F(NetworkPainter, ANodesOwnPictureSetsWhereTheLineHangs) {
    CNetworkNode node = Slave();
    // The picture is 30 wide, so the line hangs at 100 + 15 = 115.
    node.picturePath = "/eds/bmp/own.bmp";
    EXPECT_THAT(Lines(Draw(node)), Contains("line 115,100-115,150"));
    // Without a picture the rectangle's width places it.
    node.picturePath = "missing";
    const std::vector<std::string> calls = Draw(node);
    // Half of the rectangle's 68 gives 100 + 34 = 134. The drop line is drawn even though there is
    // no picture.
    EXPECT_THAT(Lines(calls), Contains("line 134,100-134,150"));
    EXPECT_TRUE(images.empty());
}

TEST_F(NetworkPainter, ASlaveOfAnotherKindDrawsNothing) {
    CNetworkNode node = Slave();
    node.kind = 0;
    const std::vector<std::string> calls = Draw(node);
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(images.empty());
    // Only line calls are ruled out; pen changes may still be recorded.
    EXPECT_THAT(calls, Not(Contains(::testing::StartsWith("line"))));
}

TEST_F(NetworkPainter, TheBandIsOutlinedWithTheDottedPen) {
    std::vector<CNetworkNode> nodes{MakeMasterNode()};
    RecordingDrawContext dc;
    // The end lies left of the start, and the band is drawn from the corners as given, without
    // putting them in order first.
    DrawNetwork(dc, nodes, 700, pictures, SelectionBand{{10, 20}, {5, 200}});
    const std::vector<std::string> lines = Lines(dc.calls);
    // The band comes last, over the nodes, so its pen and four lines are the final five entries.
    // Stepping back from the end needs at least five of them.
    EXPECT_THAT(std::vector<std::string>(lines.end() - 5, lines.end()),
                ElementsAre("pen 2 1 #0000ff", "line 10,20-5,20", "line 10,20-10,200", "line 10,200-5,200",
                            "line 5,20-5,200"));
}

TEST(NetworkIdText, HasAtLeastThreeDigits) {
    EXPECT_EQ(NodeIdText(5), "005");
    EXPECT_EQ(NodeIdText(127), "127");
    // Three digits are a minimum width: shorter numbers get leading zeros, longer ones are not
    // cut.
    EXPECT_EQ(NodeIdText(1234), "1234");
}

} // namespace
} // namespace qv::test
