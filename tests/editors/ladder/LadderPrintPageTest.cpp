// A printed ladder page over a recording context, one logical unit a pixel:
// its cells come out exactly as the view's cell painter draws them for paper
// (bold font, 2-unit pen, zoom 1.0 whatever the views show), without live
// values, and links from the page above start at the page's top.
#include "editors/ladder/LadderPrintPage.h"

#include "document/PrintSettings.h"
#include "editors/ladder/CLadderCellPainter.h"
#include "editors/ladder/LadderCommentLines.h"
#include "editors/ladder/LadderOnlineHooks.h"
#include "editors/ladder/LadderZoom.h"
#include "support/LadderRowText.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace qv {
namespace {

using test::RecordingDrawContext;
using Rows = std::vector<std::string>;
using Calls = std::vector<std::string>;

// Print rows (already 11 cells wide) and one page of them drawn unscaled,
// while the views' shared zoom is 150 % and the frame monitors.
class PrintPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_zoom = LadderZoomFactor();
        SetLadderZoomFactor(1.5f);
        LadderOnlineHooks hooks;
        hooks.isMonitoring = [] { return true; };
        hooks.isSimulating = [] { return false; };
        SetLadderOnlineHooks(hooks);
    }
    void TearDown() override {
        SetLadderOnlineHooks({});
        SetLadderZoomFactor(m_zoom);
    }

    RecordingDrawContext DrawPage(const Rows& text, int32_t page = 1, int32_t linesPerPage = 11) {
        test::BuildRows(rows, text);
        rows.commentDisplayFlags = {0, 1, 1, 0};
        std::vector<PrintRowLines> lines;
        for (const auto& row : rows.rows)
            lines.push_back(
                {row->kind, row->kind == RowBlockComment ? CountWrappedLines(row->blockCommentText) : 0});
        LadderPrintPageInput in;
        in.rows = &rows;
        in.steps = &steps;
        in.settings = &settings;
        in.page = page;
        in.lastRow = int32_t(rows.rows.size()) - 1;
        in.linesPerPage = linesPerPage;
        in.slice = SlicePrintPage(lines, 0, linesPerPage, page, false);
        in.geometry = geometry;
        RecordingDrawContext dc;
        DrawLadderPrintPage(dc, in);
        EXPECT_EQ(dc.SavedDepth(), 0u);
        return dc;
    }

    Rect CellRect(int32_t row, int32_t cell) const {
        const CLadderRow& r = *rows.rows[size_t(row)];
        return r.cells[size_t(cell)]->GetCellRect(r, 1.0);
    }

    CLadderProgram rows;
    PrintStepMap steps;
    PrintSettings settings;
    // One logical unit a pixel, the origin at the paper's corner.
    LadderPrintGeometry geometry = [] {
        LadderPrintGeometry g;
        g.drawRect = {0, 0, 950, 1300};
        g.windowWidth = 950;
        return g;
    }();

private:
    float m_zoom = 1.0f;
};

// What the cell painter, set up for paper, draws for one style with a text.
Calls PaperStyle(const std::string& text,
                 const std::function<void(CLadderCellPainter&, DrawContext&)>& style) {
    CLadderCellPainter cells;
    cells.pen = {PenStyle::Solid, 2, Rgb(0, 0, 0)};
    cells.cellFont = LadderCellFont(1.0f, 96, 700);
    cells.commentWeight = 700;
    cells.printerContext = true;
    cells.elementText = text;
    RecordingDrawContext dc;
    style(cells, dc);
    return dc.calls;
}

bool Contains(const Calls& calls, const Calls& run) {
    return std::search(calls.begin(), calls.end(), run.begin(), run.end()) != calls.end();
}

// The point of a recorded "textout 'text' x,y"; (-1, -1) when not drawn.
Point TextAt(const Calls& calls, const std::string& text) {
    const std::string prefix = "textout '" + text + "' ";
    for (const std::string& call : calls) {
        if (call.rfind(prefix, 0) != 0) continue;
        Point p;
        std::sscanf(call.c_str() + prefix.size(), "%d,%d", &p.x, &p.y);
        return p;
    }
    return {-1, -1};
}

// The origin sits at the margins: the white behind the header and footer
// ends at the paper's right and bottom edges, not a margin beyond them.
TEST_F(PrintPageTest, HeaderAndFooterBandsEndAtThePapersEdges) {
    geometry.originX = 60;
    geometry.originY = 80;
    settings.szHeader[0] = "head";
    settings.szFooter[1] = "foot";
    const RecordingDrawContext page = DrawPage({". X:X0 - - - - - - - - (:Y0"});
    int fills = 0;
    for (const std::string& call : page.calls) {
        Rect r;
        if (std::sscanf(call.c_str(), "fill %d,%d-%d,%d", &r.left, &r.top, &r.right, &r.bottom) != 4)
            continue;
        ++fills;
        EXPECT_LE(r.right, 950 - 60) << call;
        EXPECT_LE(r.bottom, 1300 - 80) << call;
    }
    EXPECT_GE(fills, 2); // behind the header and behind the footer
    EXPECT_NE(TextAt(page.calls, "foot").y, -1);
}

// The centre texts of the header and footer stand in the middle between the
// margins (half of the window's width from the left margin), whatever their
// length; the left and right ones start at their slots.
TEST_F(PrintPageTest, TheCentreHeaderAndFooterAreCentred) {
    geometry.originX = 50;
    geometry.windowWidth = 950 - 2 * 50;
    settings.szHeader = {"left", "a centre title", "right"};
    settings.szFooter = {"", "mid", ""};
    const RecordingDrawContext page = DrawPage({". X:X0 - - - - - - - - (:Y0"});
    const int32_t middle = 850 / 2;
    const int32_t charWidth = RecordingDrawContext::kCharWidth;
    for (const std::string text : {"a centre title", "mid"}) {
        SCOPED_TRACE(text);
        const Point at = TextAt(page.calls, text);
        ASSERT_NE(at.x, -1);
        EXPECT_EQ(at.x + int32_t(text.size()) * charWidth / 2, middle);
    }
    EXPECT_EQ(TextAt(page.calls, "left").x, 0);
    EXPECT_EQ(TextAt(page.calls, "right").x, 3 * (850 / 4));
}

// An output comment, right-aligned to its coil's row, ends a character's
// width clear of the right rail's 2-unit line.
TEST_F(PrintPageTest, AnOutputCommentEndsClearOfTheRightRail) {
    const RecordingDrawContext page = DrawPage({"<motor output comment", ". X:X0 - - - - - - - - (:Y0"});
    const int32_t w = LadderMetricsAt(1.0f).cellWidth;
    const int32_t rail = int32_t(1.3 * w) + 10 * w;
    ASSERT_FALSE(page.CallsStartingWith("line " + std::to_string(rail) + ",").empty());
    Rect box{-1, -1, -1, -1};
    for (const std::string& call : page.CallsStartingWith("text '<motor output comment'"))
        std::sscanf(call.c_str() + call.find("' ") + 2, "%d,%d-%d,%d", &box.left, &box.top, &box.right,
                    &box.bottom);
    ASSERT_NE(box.right, -1);
    EXPECT_LE(box.right, rail - 1 - RecordingDrawContext::kCharWidth);
}

TEST_F(PrintPageTest, CellsAreDrawnInTheCellPainterStylesForPaper) {
    const RecordingDrawContext page = DrawPage({
        ". X:X0| /:X1 - - - - - - - (:Y0",
        ". X:Y0 . . . . . . . . .",
        ". X:X2 =:D>=#3 c:D0 C:K100 - - - - - (:Y1",
        ". X:X5 - - - - - B:ADD#4 b:D0 b:D2 E:D4",
    });
    using Style = std::function<void(CLadderCellPainter&, DrawContext&)>;
    struct Case {
        const char* name;
        int32_t row, cell;
        const char* text;
        std::function<void(CLadderCellPainter&, DrawContext&, const Rect&)> style;
    } cases[] = {
        {"closed contact after a branch", 0, 2, "X1",
         [](CLadderCellPainter& p, DrawContext& dc, const Rect& r) {
             p.DrawClosedContact(dc, r, false, false);
         }},
        {"contact in the branch", 1, 1, "Y0",
         [](CLadderCellPainter& p, DrawContext& dc, const Rect& r) {
             p.DrawOpenContact(dc, r, false, false);
         }},
        {"comparison head", 2, 2, "D>=",
         [](CLadderCellPainter& p, DrawContext& dc, const Rect& r) {
             p.DrawCompareHead(dc, r, false, false);
         }},
        {"comparison end", 2, 4, "K100",
         [](CLadderCellPainter& p, DrawContext& dc, const Rect& r) {
             p.DrawCompareEnd(dc, r, false, false, false);
         }},
        {"box head", 3, 7, "ADD",
         [](CLadderCellPainter& p, DrawContext& dc, const Rect& r) { p.DrawBoxHead(dc, r, false, false); }},
        {"box end", 3, 10, "D4",
         [](CLadderCellPainter& p, DrawContext& dc, const Rect& r) {
             p.DrawBoxEnd(dc, r, false, false, false);
         }},
        {"coil", 0, 10, "Y0",
         [](CLadderCellPainter& p, DrawContext& dc, const Rect& r) {
             p.DrawCoil(dc, r, false, false, false);
         }},
    };
    for (const Case& c : cases) {
        const Rect rect = CellRect(c.row, c.cell);
        const Style style = [&](CLadderCellPainter& p, DrawContext& dc) { c.style(p, dc, rect); };
        EXPECT_TRUE(Contains(page.calls, PaperStyle(c.text, style))) << c.name;
    }

    // The box texts stand inside the box, between its brackets, in the
    // printed cell font.
    const Rect head = CellRect(3, 7), end = CellRect(3, 10);
    for (const char* text : {"ADD", "D2", "D4"}) {
        const Point p = TextAt(page.calls, text);
        EXPECT_GT(p.x, head.left + 5) << text;
        EXPECT_LT(p.x, end.right - 5) << text;
        EXPECT_GE(p.y, head.top) << text;
        EXPECT_LT(p.y, head.top + 4 * head.Width() / 5) << text;
    }
    EXPECT_NE(std::find(page.styledTexts.begin(), page.styledTexts.end(), "'ADD' #000000 16"),
              page.styledTexts.end());
    // The views keep their zoom.
    EXPECT_FLOAT_EQ(LadderZoomFactor(), 1.5f);
}

TEST_F(PrintPageTest, PrintedPagesShowNoLiveValues) {
    // A monitored timer shows its current value on screen.
    CLadderCellPainter screen;
    screen.elementText = "T0";
    RecordingDrawContext shown;
    screen.DrawCoil(shown, {0, 0, 74, 59}, false, false, false);
    ASSERT_GT(shown.texts.size(), 3u);

    const RecordingDrawContext page = DrawPage({". X:X0 - - - - - - - - (:T0"});
    EXPECT_EQ(page.texts, (std::vector<std::string>{"X0", "(", ")", "T0"}));
}

TEST_F(PrintPageTest, StepNumbersStandWhereTheScreenPutsThem) {
    // Beside the first element row of a network, below its block comment.
    steps = {{0, 7}};
    const Calls calls = DrawPage({"*motor", ". X:X0 - - - - - - - - (:Y0"}).calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "textout '0007' 56,47"), calls.end());
}

TEST_F(PrintPageTest, LinksFromThePageAboveStartAtTheTop) {
    Rows text(12, ". X:X0 - - - - - - - - (:Y0");
    text[10] = ". X:X0| - - - - - - - - (:Y0";
    // The link at the right edge of column 0, from row 10's rung down to
    // row 11's.
    const Calls first = DrawPage(text, 1).calls;
    EXPECT_TRUE(Contains(first, {"pen 0 2 #000000", "line 167,609-167,667"}));
    // Row 11 opens page 2: the part of the link on it runs from the top.
    const Calls second = DrawPage(text, 2).calls;
    EXPECT_TRUE(Contains(second, {"pen 0 2 #000000", "line 167,0-167,29"}));
}

} // namespace
} // namespace qv
