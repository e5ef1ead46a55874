// The FBD view's drawing resources and painting without a window: font
// sizes by screen resolution, the first visible network found without a pass
// over all networks, the locked program's message, an empty program's white
// area and the marks of the mouse operations.
#include "editors/fbd/FBDViewPainter.h"
#include "core/element/ElementEnvironment.h"
#include "editors/fbd/FBDViewStyle.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "support/FbdTestNetwork.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(FbdViewStyle, FontHeightsFollowTheScreenResolution) {
    struct Case {
        int32_t dpi;
        int32_t label, bold, operand, small;
    };
    for (const Case& c : {Case{96, 16, 16, 14, 12}, Case{120, 21, 20, 18, 15}}) {
        const FBDViewStyle style = FBDViewStyle::ForDpi(c.dpi);
        EXPECT_EQ(style.element.labelFont.height, c.label) << c.dpi;
        EXPECT_EQ(style.element.boldFont.height, c.bold) << c.dpi;
        EXPECT_EQ(style.normalFont.height, c.bold) << c.dpi;
        EXPECT_EQ(style.lineCommentFont.height, c.bold) << c.dpi;
        EXPECT_EQ(style.element.operandFont.height, c.operand) << c.dpi;
        EXPECT_EQ(style.element.commentFont.height, c.operand) << c.dpi;
        EXPECT_EQ(style.element.smallFont.height, c.small) << c.dpi;
    }
}

TEST(FbdViewPainter, FirstVisibleNetworkByItsBottom) {
    CFBDProgram program;
    for (int i = 0; i < 5; ++i)
        test::AddElement<CInstrX>(test::AddNetwork(program), ("X00" + std::to_string(i)).c_str());
    program.LayoutNetworks();
    const int32_t pitch = program.m_networks[1].GetTop();
    ASSERT_GT(pitch, 15);
    EXPECT_EQ(FirstVisibleNetwork(program, 0), 0u);
    // A network counts while the gap under it is visible.
    EXPECT_EQ(FirstVisibleNetwork(program, pitch - 1), 0u);
    EXPECT_EQ(FirstVisibleNetwork(program, pitch + 1), 1u);
    EXPECT_EQ(FirstVisibleNetwork(program, 5 * pitch + 1), 5u);
}

TEST(FbdViewPainter, ALockedProgramShowsOnlyItsMessageFromTheCentre) {
    CFBDProgram program;
    test::AddElement<CInstrX>(test::AddNetwork(program), "X000");
    program.LayoutNetworks();
    test::RecordingDrawContext dc;
    FBDPaintArea area;
    area.visible = {0, 480, 800, 1080};
    PaintFBDView(dc, &program, FBDViewStyle::ForDpi(96), area, {}, "locked");
    EXPECT_EQ(dc.texts, std::vector<std::string>{"locked"});
    EXPECT_EQ(dc.CallsStartingWith("textout"), std::vector<std::string>{"textout 'locked' 400,780"});
    EXPECT_EQ(dc.styledTexts, std::vector<std::string>{"'locked' #ff0000 16"});
}

TEST(FbdViewPainter, TheMarksOfTheMouseOperations) {
    CFBDProgram program;
    test::RecordingDrawContext dc;
    FBDPaintArea area;
    area.visible = {0, 0, 400, 300};
    FBDTransientMarks marks;
    marks.rubberLine = true;
    marks.linkStart = {10, 20};
    marks.linkEnd = {110, 120};
    marks.pinMarker = true;
    marks.pinMarkerPoint = {50, 50};
    PaintFBDView(dc, &program, FBDViewStyle::ForDpi(96), area, marks, {});
    // The teal 2-pixel rubber line and the 10 x 10 marker around the pin.
    const std::vector<std::string> lines = dc.CallsStartingWith("line");
    const std::vector<std::string> expected = {"line 10,20-110,120", "line 45,45-55,45", "line 45,45-45,55",
                                               "line 45,55-55,55", "line 55,45-55,55"};
    EXPECT_EQ(lines, expected);
    const std::vector<std::string> pens = dc.CallsStartingWith("pen");
    ASSERT_FALSE(pens.empty());
    EXPECT_EQ(pens.front(), "pen 0 2 #008080");
}

// The environment of a view whose program shows element comments.
class CommentsShownEnvironment : public ElementEnvironment {
public:
    explicit CommentsShownEnvironment(const CFBDProgram& program) : m_program(program) {}
    int32_t ElementCommentsShown() const override { return m_program.m_elementCommentsShown; }

private:
    const CFBDProgram& m_program;
};

TEST(FbdViewPainter, ShowingCommentsLaysTheBlocksOutTallerAgain) {
    CFBDProgram program;
    CFBDNetwork& network = test::AddNetwork(program);
    CElement* x = test::AddElement<CInstrX>(network, "X000");
    CElement* y = test::AddElement<CInstrY>(network, "Y000");
    test::AddLink(network, x, y);
    CommentsShownEnvironment environment(program);
    SetElementEnvironment(&environment);
    program.LayoutNetworks();
    const int32_t hidden = y->m_height;
    // Shown, then hidden again: every layout sizes the blocks anew, also
    // after an earlier layout left its marks on them.
    for (const int32_t shown : {1, 0, 1}) {
        program.m_commentsShown = shown;
        program.LayoutNetworks();
        EXPECT_EQ(y->m_height, shown ? hidden + 60 : hidden) << shown;
        EXPECT_EQ(x->m_height, shown ? hidden + 60 : hidden) << shown;
    }
    SetElementEnvironment(nullptr);
}

} // namespace
} // namespace qv
