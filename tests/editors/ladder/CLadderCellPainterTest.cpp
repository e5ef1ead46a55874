#include "editors/ladder/CLadderCellPainter.h"

#include "core/services/PzSettings.h"
#include "document/PLabelAlias.h"
#include "editors/ladder/LadderOnlineHooks.h"
#include "editors/ladder/LadderZoom.h"
#include "support/LadderRowText.h"
#include "support/RecordingDrawContext.h"
#include "support/StringCopyWarnings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

QV_BEGIN_STRING_TABLE

namespace qv {
namespace {

using ::testing::IsSupersetOf;

// The cell of column 0 of row 0 at zoom 1.0: W 74, H 59; the wire at y 29,
// contact bars at x 124 and 139 from y 19 to 39.
constexpr Rect kCell{95, 0, 169, 59};

class CLadderCellPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLadderZoomFactor(1.0f);
        SetLadderOnlineHooks({});
    }
    // The zoom has to go back here because DeviceCommentLinesStandApartAtEveryZoom ends with the
    // largest one still set.
    void TearDown() override {
        SetLadderOnlineHooks({});
        SetLadderZoomFactor(1.0f);
    }

    // Draws one cell in kCell and returns its calls. Only the two texts are set here;
    // labelAliases, commentWeight and printerContext stay as the test left them, so a test that
    // changes them must put them back before its next ordinary cell.
    std::vector<std::string> Paint(LadderDrawStyle style, const std::string& text, bool selected = false,
                                   bool comments = false, const std::string& comment = {}) {
        // A new context drops the calls of the cell before, so that exact comparisons, such as the
        // one for Empty, see this cell alone.
        dc = test::RecordingDrawContext();
        painter.elementText = text;
        painter.commentText = comment;
        painter.DrawCell(style, dc, kCell, selected, comments, painter.MonitorDisplayFlag());
        // The painter has to restore each state it saves by the end of the cell, and must not
        // restore one it never saved.
        EXPECT_EQ(dc.SavedDepth(), 0u);
        EXPECT_EQ(dc.unbalancedRestores, 0);
        return dc.calls;
    }

    CLadderCellPainter painter;
    test::RecordingDrawContext dc;
};

TEST_F(CLadderCellPainterTest, EveryStyleDrawsItsSymbolAndTexts) {
    // The wire enters at the left edge, x 95, and meets the bracket's bar at 100; strokes 5 long
    // leave the bar's ends at y 19 and 39.
    const std::string leftBracket[] = {"line 95,29-100,29", "line 100,19-100,39", "line 100,19-105,19",
                                       "line 100,39-105,39"};
    const std::string rightBracket[] = {"line 160,19-164,19", "line 164,19-164,39", "line 160,39-165,39",
                                        "line 164,29-169,29"};
    const std::string contact[] = {"line 95,29-124,29", "line 124,19-124,39", "line 139,19-139,39",
                                   "line 139,29-169,29"};
    // Takes the first list by value and appends to that copy, so calls can nest: END starts with
    // its text, then gets the four lines of the left bracket and the four of the right.
    auto with = [](std::vector<std::string> all, const auto& b) {
        all.insert(all.end(), std::begin(b), std::end(b));
        return all;
    };
    const std::vector<std::string> none;
    // A coil's text is split into words: of "T0 K100", T0 goes between the parentheses at y 23 and
    // K100 into the strip from y 0 to 14 at the top of the cell.
    struct Case {
        LadderDrawStyle style;
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {LadderDrawStyle::HorizontalLine, "", {"line 95,29-169,29"}},
        {LadderDrawStyle::Label, "P5", {"textout 'P5' 96,2"}},
        {LadderDrawStyle::OpenContact, "X000", with({"textout 'X000' 113,2"}, contact)},
        {LadderDrawStyle::ClosedContact, "X000",
         with({"line 125,19-138,39", "textout 'X000' 113,2"}, contact)},
        {LadderDrawStyle::RisingContact, "X000",
         with({"line 132,21-132,39", "line 132,19-128,27", "line 132,19-136,27"}, contact)},
        {LadderDrawStyle::FallingContact, "X000",
         with({"line 132,19-132,37", "line 132,39-128,31", "line 132,39-136,31"}, contact)},
        {LadderDrawStyle::Inverter, "", {"line 95,29-124,29", "line 120,19-144,39", "line 139,29-169,29"}},
        {LadderDrawStyle::CompareHead, ">=", with({"textout '>=' 108,19"}, leftBracket)},
        {LadderDrawStyle::CompareMiddle, "D0", {"textout 'D0' 96,19"}},
        {LadderDrawStyle::CompareEnd, "K10", with({"textout 'K10' 96,19"}, rightBracket)},
        {LadderDrawStyle::Coil,
         "T0 K100",
         {"line 95,29-99,29", "textout '(' 98,13", "textout ')' 157,13", "line 165,29-169,29",
          "textout 'T0' 109,23", "text 'K100' 95,0-169,14 0x821"}},
        {LadderDrawStyle::InvertedCoil,
         "Y000",
         {"textout '(' 98,13", "line 112,19-157,37", "textout ')' 157,13", "textout 'Y000' 109,23"}},
        {LadderDrawStyle::BoxHead, "MOV", with({"textout 'MOV' 105,19"}, leftBracket)},
        {LadderDrawStyle::BoxMiddle, "K10", {"textout 'K10' 96,19"}},
        {LadderDrawStyle::BoxEnd, "D0", with({"textout 'D0' 96,19"}, rightBracket)},
        {LadderDrawStyle::SingleInstruction, "FEND",
         with(with({"textout 'FEND' 107,19"}, leftBracket), rightBracket)},
        {LadderDrawStyle::End, "", with(with({"textout 'END' 107,19"}, leftBracket), rightBracket)},
        {LadderDrawStyle::Connector,
         "001",
         {"line 95,29-119,29", "line 144,29-169,29", "line 156,22-169,29", "line 156,36-169,29",
          "textout '001' 119,29"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> calls = Paint(c.style, c.text);
        // Neither the order nor extra calls matter: the RisingContact row, for instance, leaves
        // out the text X000 and passes whether or not it is drawn.
        EXPECT_THAT(calls, IsSupersetOf(c.expected)) << int(c.style);
        EXPECT_EQ(dc.CallsStartingWith("fill").size(), 0u) << int(c.style);
        // Every style draws with the painter's pen.
        EXPECT_THAT(calls, ::testing::Contains("pen 0 2 #000000")) << int(c.style);
    }
    // Compared exactly: an empty cell sets the background mode and does nothing else, not even
    // select the pen.
    EXPECT_EQ(Paint(LadderDrawStyle::Empty, ""), (std::vector<std::string>{"background transparent"}));
}

TEST_F(CLadderCellPainterTest, SelectedCellsAreHighlightedFirst) {
    // Walks the styles by number, so one added within kLadderCellKindCount is tested without a new
    // row here.
    for (int32_t style = 0; style < kLadderCellKindCount; ++style) {
        Paint(LadderDrawStyle(style), "X000", true);
        const std::vector<std::string> fills = dc.CallsStartingWith("fill");
        ASSERT_FALSE(fills.empty()) << style;
        // The highlight stops one short of kCell's right and bottom edges, at 168 and 58 instead
        // of 169 and 59. Only the first fill is compared; a style may make others after it.
        EXPECT_EQ(fills.front(), "fill 95,0-168,58 #c8e3ff") << style;
    }
}

TEST_F(CLadderCellPainterTest, DeviceCommentsBreakUnderTheSymbol) {
    // 25 letters leave a short last line: 10, 10 and 5 under a contact, 14 and 11 under a label.
    const std::string comment = "abcdefghijklmnopqrstuvwxy";
    Paint(LadderDrawStyle::OpenContact, "X000", false, true, comment);
    // The first line a fifth of the pitch below the symbol, the others a
    // line height (16) and one apart.
    EXPECT_THAT(dc.calls, IsSupersetOf({"font Courier New 14 400", "textout 'abcdefghij' 95,54",
                                        "textout 'klmnopqrst' 95,71", "textout 'uvwxy' 95,88"}));
    EXPECT_THAT(dc.styledTexts, ::testing::Contains("'abcdefghij' #008c5e 14"));

    // Under a label, 14 bytes a line.
    Paint(LadderDrawStyle::Label, "P1", false, true, comment);
    EXPECT_THAT(dc.calls, IsSupersetOf({"textout 'abcdefghijklmn' 95,54", "textout 'opqrstuvwxy' 95,71"}));

    // Printing: bold weight, black text, the printer's plain font.
    painter.commentWeight = 700;
    painter.printerContext = true;
    Paint(LadderDrawStyle::Coil, "Y000", false, true, comment);
    EXPECT_THAT(dc.calls, ::testing::Contains("font  14 400"));
    EXPECT_THAT(dc.styledTexts, ::testing::Contains("'abcdefghij' #000000 14"));

    // Styles without comments and hidden comments draw none.
    painter.commentWeight = 400;
    painter.printerContext = false;
    Paint(LadderDrawStyle::CompareHead, "=", false, true, comment);
    // The first ten letters stand for the whole comment, since the contact and coil above break
    // there and record them as a text of their own.
    EXPECT_THAT(dc.texts, ::testing::Not(::testing::Contains("abcdefghij")));
    Paint(LadderDrawStyle::OpenContact, "X000", false, false, comment);
    EXPECT_THAT(dc.texts, ::testing::Not(::testing::Contains("abcdefghij")));
}

// At every zoom of the zoom list each comment line starts below the text
// of the line before, measured in the comment font.
TEST_F(CLadderCellPainterTest, DeviceCommentLinesStandApartAtEveryZoom) {
    // CanZoomIn() is asked only after the checks, so the largest zoom is measured too before the
    // loop ends.
    for (float zoom = ZoomOfComboItem(0);; zoom = ZoomedIn(zoom)) {
        SCOPED_TRACE(zoom);
        SetLadderZoomFactor(zoom);
        // Set up here and not through Paint(), which would replace the context and lose
        // metricsFollowFont. For the same reason the flag is set after this assignment.
        dc = test::RecordingDrawContext();
        dc.metricsFollowFont = true;
        painter.elementText = "X000";
        painter.commentText = "abcdefghijklmnopqrstuvwxy";
        painter.DrawCell(LadderDrawStyle::OpenContact, dc, kCell, false, true, painter.MonitorDisplayFlag());
        // The comment font's line height, as the context measures it.
        const int32_t lineHeight = LadderRowPitch(LadderCellWidth(zoom)) / 4;
        std::vector<int32_t> tops;
        for (const std::string& call : dc.CallsStartingWith("textout ")) {
            // Reads text, x and y back from a recorded call. The field width of 31 leaves room for
            // the terminating zero, and X000 is passed over because it is the contact's own text,
            // not a comment line.
            char text[32] = {};
            int32_t x = 0, y = 0;
            if (std::sscanf(call.c_str(), "textout '%31[^']' %d,%d", text, &x, &y) == 3 &&
                std::string_view(text) != "X000")
                tops.push_back(y);
        }
        // Ten letters a line hold at each zoom, so 25 letters give three tops; with fewer, the
        // loop below would compare too few gaps.
        ASSERT_EQ(tops.size(), 3u);
        for (size_t i = 1; i < tops.size(); ++i)
            EXPECT_GE(tops[i] - tops[i - 1], lineHeight) << "line " << i;
        if (!CanZoomIn(zoom)) break;
    }
}

TEST_F(CLadderCellPainterTest, LabelsAndJumpTargetsShowTheirAliases) {
    // Label numbers with their aliases. The painter is given a pointer to this local vector, so
    // the vector must outlive the cells drawn with it.
    const std::vector<PLabelAlias> aliases{{3, "LOOP"}, {5, "START"}};
    painter.labelAliases = &aliases;
    Paint(LadderDrawStyle::Label, "P5");
    EXPECT_THAT(dc.texts, ::testing::ElementsAre("START"));
    Paint(LadderDrawStyle::BoxEnd, "P3");
    EXPECT_THAT(dc.texts, ::testing::ElementsAre("LOOP"));
    // Number 7 has no alias, so the label keeps its own text, as P5 does below once there is no
    // list.
    Paint(LadderDrawStyle::Label, "P7");
    EXPECT_THAT(dc.texts, ::testing::ElementsAre("P7"));
    painter.labelAliases = nullptr;
    Paint(LadderDrawStyle::Label, "P5");
    EXPECT_THAT(dc.texts, ::testing::ElementsAre("P5"));
}

TEST_F(CLadderCellPainterTest, SplitWordsUpperCasesAndSplitsAtBlanks) {
    struct Case {
        std::string text;
        std::vector<std::string> words;
    } cases[] = {
        {"", {""}},
        {"t0 k100", {"T0", "K100"}},
        {"  T0    K100  ", {"T0", "K100"}},
        {"Y000", {"Y000"}},
    };
    for (const Case& c : cases) {
        // The words land in this member, cleared so that none from the case before is counted. A
        // run of blanks separates once and outer blanks add nothing, yet an empty text still gives
        // one empty word.
        painter.words.clear();
        painter.SplitWords(c.text);
        EXPECT_EQ(painter.words, c.words) << c.text;
    }
}

TEST_F(CLadderCellPainterTest, VerticalLinksReachTheNextElementRow) {
    CLadderProgram program;
    test::BuildRows(program, {". X:X0 - (:Y0", "<out", "*block", ". X:X1 - (:Y1", ". . . ."});
    // Row tops set by hand: 58 for an element row and 18 for each comment row, so row 3 starts at
    // 58 + 18 + 18 = 94.
    const int32_t ys[] = {0, 58, 76, 94, 152};
    for (size_t i = 0; i < program.rows.size(); ++i)
        program.rows[i]->yPosition = ys[i];
    // A link runs from wire to wire, 29 below each row's top: from 0 + 29 = 29 in row 0 to 94 + 29
    // = 123 in row 3. The last row has no wire below it, so its link ends at 181 + 59 = 240.
    struct Case {
        int32_t row, column, elementComments;
        std::string line;
    } cases[] = {
        {0, 1, 0, "line 167,29-167,123"}, // over two comment rows to the wire of row 3
        {3, 0, 0, "line 94,123-94,181"},  // to the last row's wire
        {4, 0, 0, "line 94,181-94,240"},  // the last row: one cell height down
        {4, 0, 1, "line 94,181-94,298"},  // doubled with element comments
    };
    for (const Case& c : cases) {
        // Written for each case, because the cases share one program and the flag would otherwise
        // carry over.
        program.commentDisplayFlags[0] = c.elementComments;
        dc = test::RecordingDrawContext();
        painter.DrawVerticalLink(dc, *program.rows[size_t(c.row)], c.column);
        EXPECT_THAT(dc.calls, ::testing::Contains(c.line)) << c.row;
        EXPECT_EQ(dc.SavedDepth(), 0u);
    }
}

} // namespace
} // namespace qv

QV_END_STRING_TABLE
