// The chart view's geometry and zoom steps, the painter's figures on a
// recording context, and the chart drawing (exposed cells only, selection,
// cursor frame, locked program).
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCRow.h"
#include "editors/sfc/CSFCPainter.h"
#include "editors/sfc/SfcChartDrawing.h"
#include "editors/sfc/SfcChartLayout.h"
#include "editors/sfc/SfcLiveValues.h"
#include "editors/sfc/SfcZoom.h"
#include "platform/CodePage.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/support/sfc/SfcChartText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace qv {
namespace {

using test::RecordingDrawContext;

// Sets the zoom for one test and puts 1.0 back.
class SfcZoomScope {
public:
    // The zoom is one global setting, so a test that changes it would alter the geometry of the
    // tests after it.
    explicit SfcZoomScope(float zoom) { SetSfcZoomFactor(zoom); }
    // The destructor also runs when a failed ASSERT leaves the test early. It sets 1.0 rather than
    // the zoom found at construction, so an inner scope would not give an outer one its zoom back.
    ~SfcZoomScope() { SetSfcZoomFactor(1.0f); }
};

// A match needs the whole text of a recorded call, coordinates included. Neither the order nor the
// number of matches counts, so tests that depend on those look at dc.calls or CallsStartingWith
// themselves.
bool HasCall(const RecordingDrawContext& dc, const std::string& call) {
    return std::find(dc.calls.begin(), dc.calls.end(), call) != dc.calls.end();
}

// The column offset and the cell size scale with the zoom and lose their fraction; the chart's
// leftMargin and the row's yPosition are taken as stored. At 1.5 column 3 starts at 30 + 2 * 150 =
// 330, and the height 25 * 1.5 = 37.5 becomes 37, so the bottom is 91 + 37 = 128.
TEST(SfcElementDrawing, CellRectangleFollowsTheZoom) {
    CSFCChart chart;
    chart.leftMargin = 30;
    CSFCRow& row = *chart.GetOrCreateRow(4);
    row.yPosition = 91;
    CSFCElement* element = row.GetOrCreateElement(SfcKind::Step, 3, SfcFlow::Other);
    const struct {
        float zoom;
        Rect rect;
    } cases[] = {{1.0f, {230, 91, 330, 116}}, {1.5f, {330, 91, 480, 128}}, {0.7f, {170, 91, 240, 108}}};
    for (const auto& c : cases) {
        SetSfcZoomFactor(c.zoom);
        EXPECT_EQ(element->GetRect(), c.rect) << c.zoom;
    }
    SetSfcZoomFactor(1.0f);
}

// The total size is scaled as a whole, not summed from truncated pitches. At zoom 1 the height is
// 306 * 25 plus two margins of 16, which is 7682; at 1.5 that gives 11523, while 306 rows of the
// truncated pitch 37 with margins of 24 would give 11370.
TEST(SfcChartLayoutTest, GridAndScrollSizeFollowZoomAndComments) {
    struct Case {
        float zoom;
        int32_t cellHeight;
        int32_t margins[2];
        int32_t pitch[2];
        int32_t total[2];
    };
    const Case cases[] = {
        {1.0f, 25, {30, 16}, {100, 25}, {1660, 7682}},
        {1.0f, 100, {30, 16}, {100, 100}, {1660, 30632}}, // comments shown
        {1.5f, 25, {45, 24}, {150, 37}, {2490, 11523}},
        {0.5f, 25, {15, 8}, {50, 12}, {830, 3841}},
    };
    for (const Case& c : cases) {
        SfcZoomScope zoom(c.zoom);
        const SfcChartLayout layout = MakeSfcChartLayout(100, c.cellHeight, 16, 306);
        SCOPED_TRACE(c.zoom);
        EXPECT_EQ(layout.leftMargin, c.margins[0]);
        EXPECT_EQ(layout.topMargin, c.margins[1]);
        EXPECT_EQ(layout.cellPitchX, c.pitch[0]);
        EXPECT_EQ(layout.cellPitchY, c.pitch[1]);
        EXPECT_EQ(layout.totalWidth, c.total[0]);
        EXPECT_EQ(layout.totalHeight, c.total[1]);
    }
    const SfcChartLayout layout = MakeSfcChartLayout(100, 25, 16, 306);
    // CellRect takes the row first, then the column: left 30 + 1 * 100 = 130, top 16 + 2 * 25 =
    // 66.
    EXPECT_EQ(layout.CellRect(3, 2), (Rect{130, 66, 230, 91}));
    int32_t row = 0, column = 0;
    // The point is the last pixel inside the cell, since right 230 and bottom 91 already belong to
    // the next column and row.
    ASSERT_TRUE(layout.HitCell({229, 90}, row, column));
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 2);
    // The left margin belongs to no cell: column 1 starts at x = 30, so 29 misses.
    EXPECT_FALSE(layout.HitCell({29, 90}, row, column));
    EXPECT_FALSE(layout.HitCell({1630, 90}, row, column)); // right of column 16
}

// Each step adds or takes a tenth in float, and the rounding errors pile up. The end checks and
// the combo index therefore have to accept values slightly past 2.0 and slightly below 0.5.
TEST(SfcChartLayoutTest, ZoomStepsAreSinglePrecisionAndStopAtTheEnds) {
    float zoom = 1.0f;
    for (int i = 0; i < 10; ++i)
        zoom = SfcZoomedIn(zoom);
    // An exact comparison on purpose: ten float additions end at 2.0000002, and a version that
    // rounds each step or computes in double would give another value.
    EXPECT_EQ(zoom, 2.0000002f);
    // Combo entries lie a tenth apart from 0.5 at index 0, so 1.0 is index 5 and 2.0 is index 15.
    EXPECT_EQ(SfcZoomComboIndex(zoom), 15);
    EXPECT_FALSE(SfcCanZoomIn(zoom));
    zoom = 1.0f;
    for (int i = 0; i < 5; ++i)
        zoom = SfcZoomedOut(zoom);
    // The drift takes the zoom just below 0.5, yet it must still map to index 0 and count as the
    // lower end.
    EXPECT_LT(zoom, 0.5f);
    EXPECT_EQ(SfcZoomComboIndex(zoom), 0);
    EXPECT_FALSE(SfcCanZoomOut(zoom));
    EXPECT_TRUE(SfcCanZoomIn(1.9f));
    EXPECT_FLOAT_EQ(SfcZoomOfComboIndex(15), 2.0f);
    EXPECT_FLOAT_EQ(SfcZoomOfComboIndex(5), 1.0f);
}

// A cell at the chart's first cell position at zoom 1.
const Rect kCell{30, 16, 130, 41};

// The blocks share one painter, so what one block sets stays for the next unless drawing or the
// block itself clears it. The spine x is 42 in each figure, and cell top 16 plus half the height
// of 25, truncated, gives the middle y of 28.
TEST(SfcPainterTest, StepBoxesTriangleAndArrowAtZoomOne) {
    CSFCPainter painter;
    {
        RecordingDrawContext dc;
        painter.label = "10";
        painter.DrawStep(dc, kCell, 0);
        EXPECT_TRUE(HasCall(dc, "rectangle 31,17-55,41"));
        // At zoom 1 the box reaches the cell bottom, so the spine below it has no length. It gains
        // length in taller cells, such as those with comments shown.
        EXPECT_TRUE(HasCall(dc, "line 42,41-42,41")); // spine from the box bottom to the cell bottom
        EXPECT_EQ(dc.texts, std::vector<std::string>{"10"});
        // Drawing a step uses up the label, so the caller has to set it again before each figure.
        EXPECT_TRUE(painter.label.empty());
    }
    {
        RecordingDrawContext dc;
        painter.label = "0";
        painter.jumpTargetMark = 1;
        painter.DrawInitialStep(dc, kCell, 0);
        // Drawing does not clear this mark for the test, so it is put back by hand to keep the
        // later figures free of it.
        painter.jumpTargetMark = 0;
        EXPECT_TRUE(HasCall(dc, "rectangle 31,17-55,41"));
        EXPECT_TRUE(HasCall(dc, "rectangle 34,20-52,38")); // inset 3
        EXPECT_TRUE(HasCall(dc, "ellipse 39,25-45,31"));
    }
    {
        RecordingDrawContext dc;
        painter.label = "0";
        painter.DrawEnd(dc, kCell);
        // c = 16, h = 8, w = 7: the triangle is 14 pixels wide.
        EXPECT_TRUE(HasCall(dc, "line 42,16-42,24"));
        // Both slanted sides run one pixel past the spine, to x = 43 and x = 41, so they cross at
        // 42,31 instead of merely touching.
        EXPECT_TRUE(HasCall(dc, "line 35,24-43,32"));
        EXPECT_TRUE(HasCall(dc, "line 49,24-41,32"));
        EXPECT_TRUE(HasCall(dc, "line 35,24-49,24"));
    }
    {
        RecordingDrawContext dc;
        painter.label = "20";
        painter.DrawJump(dc, kCell);
        // d = 16, h = 8, half width 9.
        EXPECT_TRUE(HasCall(dc, "line 42,16-42,33"));
        // The jump's arrow sides start 9 pixels left and right of the spine, at 33 and 51, and
        // meet on it at 24 + 8 = 32.
        EXPECT_TRUE(HasCall(dc, "line 33,24-42,32"));
        EXPECT_TRUE(HasCall(dc, "line 51,24-42,32"));
        EXPECT_EQ(dc.texts, std::vector<std::string>{"20"});
    }
    {
        RecordingDrawContext dc;
        painter.label = "3";
        painter.DrawTransition(dc, kCell, 1);
        // The transition's spine ends at 42, one pixel below the cell bottom of 41.
        EXPECT_TRUE(HasCall(dc, "line 42,16-42,42"));
        EXPECT_TRUE(HasCall(dc, "line 30,28-55,28"));
        // The last argument of DrawTransition puts the question mark before the label.
        EXPECT_EQ(dc.texts, std::vector<std::string>{"?3"});
    }
    {
        RecordingDrawContext dc;
        painter.DrawBlockNode(22, dc, kCell);
        EXPECT_TRUE(HasCall(dc, "rectangle 31,17-55,41"));
        EXPECT_TRUE(HasCall(dc, "textout 'L' 39,21"));
    }
}

TEST(SfcPainterTest, QuestionMarkOnlyOnStepsAndTransitionsAndEmptyLabelWritesNothing) {
    struct Case {
        int32_t kind;
        int32_t questionMark;
        std::string shown;
    };
    const Case cases[] = {
        {0, 1, "?10"}, {1, 1, "?10"}, {1, 0, "10"}, {2, 1, "?10"}, {3, 1, "10"}, {4, 1, "10"},
    };
    for (const Case& c : cases) {
        CSFCPainter painter;
        RecordingDrawContext dc;
        painter.label = "10";
        painter.DrawKind(c.kind, dc, kCell, c.questionMark);
        EXPECT_EQ(dc.texts, std::vector<std::string>{c.shown}) << c.kind;
    }
    CSFCPainter painter;
    RecordingDrawContext dc;
    // An empty label returns before any drawing state is set up, which is why even the call list
    // stays empty.
    painter.DrawLabel(dc, "", kCell, 0);
    EXPECT_TRUE(dc.texts.empty());
    EXPECT_TRUE(dc.calls.empty());
}

// The distance from the middle is 2 * zoom. At 0.5 the middle is trunc(22.25) = 22 and the lines
// lie at 21 and 23; at 2.0 it is 41 and they lie at 37 and 45.
TEST(SfcPainterTest, DoubleLinesLieTwoZoomPixelsFromTheMiddle) {
    struct Case {
        float zoom;
        int32_t upper;
        int32_t lower;
    };
    // Cell top 16: middle y = trunc(16 + 12.5 z).
    const Case cases[] = {{0.5f, 21, 23}, {1.0f, 26, 30}, {2.0f, 37, 45}};
    for (const Case& c : cases) {
        SfcZoomScope zoom(c.zoom);
        CSFCPainter painter;
        RecordingDrawContext dc;
        const Rect cell{30, 16, 30 + int32_t(100 * c.zoom), 16 + int32_t(25 * c.zoom)};
        painter.DrawLinePiece(18, dc, cell);
        // An ASSERT, because the lines below index both entries.
        ASSERT_EQ(dc.CallsStartingWith("line").size(), 2u);
        EXPECT_EQ(dc.CallsStartingWith("line")[0], "line 30," + std::to_string(c.upper) + "-" +
                                                       std::to_string(cell.right) + "," +
                                                       std::to_string(c.upper));
        EXPECT_EQ(dc.CallsStartingWith("line")[1], "line 30," + std::to_string(c.lower) + "-" +
                                                       std::to_string(cell.right) + "," +
                                                       std::to_string(c.lower));
    }
}

TEST(SfcPainterTest, LinePiecesOfEveryKind) {
    // Zoom 1, cell (30,16)-(130,41): spine 42, middle 28, double lines 26 and 30.
    const std::map<int32_t, std::vector<std::string>> expected = {
        {9, {"line 42,16-42,41"}},
        {10, {"line 30,28-130,28", "line 42,28-42,16"}},
        {11, {"line 30,28-130,28", "line 42,28-42,41"}},
        {12, {"line 30,28-130,28"}},
        {13, {"line 42,28-130,28", "line 42,16-42,42"}},
        {14, {"line 30,28-42,28", "line 42,28-42,16"}},
        {15, {"line 30,28-42,28", "line 42,28-42,41"}},
        {16, {"line 30,26-130,26", "line 30,30-130,30", "line 42,16-42,26"}},
        {17, {"line 30,26-130,26", "line 30,30-130,30", "line 42,41-42,30"}},
        {18, {"line 30,26-130,26", "line 30,30-130,30"}},
        {19, {"line 42,26-130,26", "line 42,30-130,30", "line 42,42-42,15"}},
        {20, {"line 30,26-42,26", "line 30,30-42,30", "line 42,30-42,16"}},
        {21, {"line 30,26-42,26", "line 30,30-42,30", "line 42,26-42,41"}},
    };
    for (const auto& [kind, lines] : expected) {
        CSFCPainter painter;
        RecordingDrawContext dc;
        painter.DrawKind(kind, dc, kCell, 0);
        EXPECT_EQ(dc.CallsStartingWith("line"), lines) << kind;
    }
    // Kinds 5 to 8 have no figure of their own: DrawKind must not even select a pen or brush for
    // them.
    for (int32_t kind = 5; kind <= 8; ++kind) {
        CSFCPainter painter;
        RecordingDrawContext dc;
        painter.DrawKind(kind, dc, kCell, 0);
        EXPECT_TRUE(dc.calls.empty()) << kind;
    }
}

TEST(SfcPainterTest, CommentLinesBreakAtFourteenBytesWithoutSplittingACharacter) {
    CSFCPainter painter;
    {
        RecordingDrawContext dc;
        painter.DrawComment(dc, std::string(30, 'a'), {44, 43, 128, 114});
        // Thirty bytes split into 14 + 14 + 2, and the lines are 16 pixels apart: 43, 59, 75.
        EXPECT_EQ(
            dc.CallsStartingWith("textout"),
            (std::vector<std::string>{"textout '" + std::string(14, 'a') + "' 44,43",
                                      "textout '" + std::string(14, 'a') + "' 44,59", "textout 'aa' 44,75"}));
    }
    {
        // The 14th byte (as the project's code page writes the comment) is
        // the first of a double-byte character, in either code page.
        for (const CodePage cp : {CodePage::Gbk936, CodePage::Big5_950}) {
            const CodePage saved = SystemCodePage();
            SetSystemCodePage(cp);
            // The first Chinese character would take bytes 14 and 15, so it moves whole to the
            // second line and the first keeps 13 bytes.
            const std::string text = std::string(13, 'b') + "中文";
            RecordingDrawContext dc;
            painter.DrawComment(dc, text, {44, 43, 128, 114});
            ASSERT_EQ(dc.texts.size(), 2u);
            EXPECT_EQ(dc.texts[0], std::string(13, 'b'));
            EXPECT_EQ(dc.texts[1], "中文");
            // Seven Chinese characters fill a line of 14 bytes.
            RecordingDrawContext seven;
            // Nine characters make 18 bytes, so seven fill the first line and two are left. Big5
            // has no code for some of these simplified characters; the split is the same there, so
            // they count as two bytes too.
            painter.DrawComment(seven, "马达运转反馈乾燥机", {44, 43, 128, 114});
            ASSERT_EQ(seven.texts.size(), 2u);
            EXPECT_EQ(seven.texts[0], "马达运转反馈乾");
            EXPECT_EQ(seven.texts[1], "燥机");
            SetSystemCodePage(saved);
        }
    }
    {
        // Never a fifth line, and never past the bottom.
        RecordingDrawContext dc;
        // A hundred bytes would need eight lines of 14; the area is tall enough for them, so the
        // cap of four decides.
        painter.DrawComment(dc, std::string(100, 'c'), {44, 43, 128, 1000});
        EXPECT_EQ(dc.texts.size(), 4u);
        RecordingDrawContext shortArea;
        // A line is drawn when its top lies above the bottom edge: tops 43 and 59 pass the limit
        // of 60, 75 does not.
        painter.DrawComment(shortArea, std::string(100, 'c'), {44, 43, 128, 60});
        EXPECT_EQ(shortArea.texts.size(), 2u);
    }
    {
        // A step with comments shown in a cell of height 100: the comment
        // starts 27 pixels below the cell top, right of the spine.
        RecordingDrawContext dc;
        painter.showComments = 1;
        painter.label = "10";
        painter.comment = "pump";
        painter.DrawStep(dc, {30, 16, 130, 116}, 0);
        painter.showComments = 0;
        EXPECT_TRUE(HasCall(dc, "textout 'pump' 44,43"));
    }
}

// Both sources read the same map, but report a missing name differently: monitoring returns -1,
// simulation returns false and leaves the value untouched.
class FakeSfcLive : public SfcLiveValues {
public:
    bool monitoring = false;
    bool simulating = false;
    std::map<std::string, int32_t> values;
    bool IsMonitoring() const override { return monitoring; }
    bool IsSimulating() const override { return simulating; }
    int32_t GetMonitoredValue(const std::string& device) const override {
        const auto it = values.find(device);
        return it == values.end() ? -1 : it->second;
    }
    bool GetSimulatedValue(const std::string& operand, int32_t& value, int32_t) const override {
        const auto it = values.find(operand);
        if (it == values.end()) return false;
        value = it->second;
        return true;
    }
};

// An active step's box is filled, blue while monitoring and green while
// simulating, under its black frame: it never looks like the cursor, a blue
// outline of the whole cell.
TEST(SfcPainterTest, ActiveStepBoxFilledOnlyWhileMonitoringOrSimulatingAndValueOne) {
    struct Case {
        bool monitoring;
        bool simulating;
        int32_t value;    // -2: missing from the list
        const char* fill; // nullptr: not active
    };
    const Case cases[] = {
        {true, false, 1, "#0000ff"}, {true, false, 0, nullptr},   {true, false, -2, nullptr},
        {true, false, 2, nullptr},   {false, true, 1, "#00aa00"}, {false, true, 0, nullptr},
        {false, false, 1, nullptr},
    };
    for (const Case& c : cases) {
        FakeSfcLive live;
        live.monitoring = c.monitoring;
        live.simulating = c.simulating;
        // The name is S followed by the step's label, so the painter has to build S20 from the
        // label 20 to find the value. Just the value 1 counts as active; 2 does not.
        if (c.value != -2) live.values["S20"] = c.value;
        CSFCPainter painter;
        painter.live = &live;
        RecordingDrawContext dc;
        painter.label = "20";
        painter.DrawStep(dc, kCell, 0);
        SCOPED_TRACE(testing::Message() << c.monitoring << c.simulating << c.value);
        const std::string box = "rectangle 31,17-55,41";
        // Fill and frame use the same rectangle, so the number of matches tells the cases apart:
        // one for an inactive step, two for an active one. Their positions then bound the searches
        // for the brush and the pen.
        std::vector<size_t> boxes;
        for (size_t i = 0; i < dc.calls.size(); ++i)
            if (dc.calls[i] == box) boxes.push_back(i);
        if (!c.fill) {
            EXPECT_EQ(boxes.size(), 1u);
            continue;
        }
        ASSERT_EQ(boxes.size(), 2u);
        const auto begin = dc.calls.begin();
        // The search stops at the first box, so reaching the end of the range means the fill color
        // was not chosen before it.
        EXPECT_NE(std::find(begin, begin + long(boxes[0]), std::string("brush ") + c.fill),
                  begin + long(boxes[0]));
        // The frame over the fill is the step's black one.
        EXPECT_NE(std::find(begin + long(boxes[0]), begin + long(boxes[1]), "pen 0 1 #000000"),
                  begin + long(boxes[1]));
        EXPECT_FALSE(HasCall(dc, "pen 0 2 #0000ff"));
    }
}

// The selection fill covers the whole cell, and the transparent background keeps text drawn later
// from painting over it.
TEST(SfcPainterTest, SelectedCellIsFilledUnderItsFigure) {
    CSFCPainter painter;
    painter.selected = 1;
    RecordingDrawContext dc;
    painter.DrawLinePiece(9, dc, kCell);
    ASSERT_GE(dc.calls.size(), 3u);
    EXPECT_TRUE(HasCall(dc, "brush #c8e3ff"));
    EXPECT_TRUE(HasCall(dc, "rectangle 30,16-130,41"));
    EXPECT_TRUE(HasCall(dc, "background transparent"));
}

TEST(SfcChartDrawingTest, DrawsOnlyExposedRowsWithTheCursorAndSelection) {
    CSFCChart chart;
    ASSERT_TRUE(test::ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10 .\n100: J0\n"));
    CSFCPainter painter;
    std::vector<SFCSelectionEntry> selection;
    SfcChartPaint paint;
    paint.client = {0, 0, 800, 600};
    paint.cursorRow = 4;
    paint.cursorColumn = 2;
    {
        RecordingDrawContext dc;
        paint.exposed = {0, 0, 800, 600};
        // Drawing also lays the chart out: it writes the margins to the chart and each drawn row's
        // top to yPosition, here 16 + 3 * 25 = 91 for row 4.
        const SfcChartLayout layout = DrawSfcChart(dc, chart, painter, paint);
        EXPECT_EQ(layout.totalWidth, 1660);
        EXPECT_EQ(chart.leftMargin, 30);
        EXPECT_EQ(chart.topMargin, 16);
        EXPECT_EQ(chart.FindRow(4)->yPosition, 91);
        // The step of row 4, not the jump of row 100.
        EXPECT_NE(std::find(dc.texts.begin(), dc.texts.end(), "?10"), dc.texts.end());
        EXPECT_NE(std::find(dc.texts.begin(), dc.texts.end(), "?0"), dc.texts.end());
        EXPECT_EQ(std::find(dc.texts.begin(), dc.texts.end(), "0"), dc.texts.end()); // the jump of row 100
        // The cursor frame reaches one pixel past the cell on the right and at the bottom, 231,117
        // against 230,116. The checks below rely on this to tell it from a selection fill.
        EXPECT_TRUE(HasCall(dc, "rectangle 130,91-231,117")); // cursor frame of the empty cell (4,2)
        EXPECT_EQ(dc.CallsStartingWith("textout '306'").size(), 0u);
        // Each saved drawing state must be restored by the end of the paint.
        EXPECT_EQ(dc.SavedDepth(), 0u);
    }
    {
        RecordingDrawContext dc;
        // Row 100 starts at 16 + 99 * 25 = 2491 and ends at 2516, so a strip ending at 2500 meets
        // just its upper part, and the figure is still drawn in full.
        paint.exposed = {0, 2475, 800, 2500}; // row 100 alone
        DrawSfcChart(dc, chart, painter, paint);
        EXPECT_EQ(std::find(dc.texts.begin(), dc.texts.end(), "?10"), dc.texts.end());
        EXPECT_NE(std::find(dc.texts.begin(), dc.texts.end(), "0"), dc.texts.end());
        EXPECT_TRUE(HasCall(dc, "line 42,2491-42,2508"));
        EXPECT_FALSE(HasCall(dc, "rectangle 130,91-231,117"));
    }
    {
        // A selection hides the cursor frame and fills its empty cells.
        selection = {{4, 1, chart.GetElement(4, 1)}, {4, 2, nullptr}};
        chart.GetElement(4, 1)->selected = 1;
        paint.selection = &selection;
        paint.exposed = {0, 0, 800, 600};
        RecordingDrawContext dc;
        DrawSfcChart(dc, chart, painter, paint);
        EXPECT_TRUE(HasCall(dc, "rectangle 130,91-230,116"));
        EXPECT_TRUE(HasCall(dc, "rectangle 30,91-130,116")); // the step's own fill
        EXPECT_FALSE(HasCall(dc, "rectangle 130,91-231,117"));
    }
}

// The text is placed at the middle of the client area, 800 / 2 and 600 / 2. Comparing the whole
// text list also proves that the initial step's label is left out.
TEST(SfcChartDrawingTest, LockedProgramShowsOnlyItsText) {
    CSFCChart chart;
    ASSERT_TRUE(test::ChartFromText(chart, "1: I0\n"));
    CSFCPainter painter;
    SfcChartPaint paint;
    paint.client = {0, 0, 800, 600};
    paint.locked = true;
    paint.lockedText = "locked";
    RecordingDrawContext dc;
    DrawSfcChart(dc, chart, painter, paint);
    EXPECT_EQ(dc.texts, std::vector<std::string>{"locked"});
    EXPECT_TRUE(HasCall(dc, "textout 'locked' 400,300"));
    EXPECT_TRUE(dc.CallsStartingWith("line").empty());
}

TEST(SfcElementDrawTest, CursorFrameAndQuestionMarkOfAnEmptyBlock) {
    CSFCChart chart;
    ASSERT_TRUE(test::ChartFromText(chart, "1: I0\n2: T0\n"));
    ApplySfcChartLayout(chart, 16, 306);
    // An element takes its vertical place from its row's yPosition, so the tops are set by hand
    // when Draw is called without DrawSfcChart.
    chart.FindRow(1)->yPosition = 16;
    chart.FindRow(2)->yPosition = 41;
    CSFCPainter painter;
    CSFCElement* step = chart.GetElement(1, 1);
    step->SetHighlight(1);
    RecordingDrawContext dc;
    step->Draw(dc, painter);
    ASSERT_FALSE(dc.CallsStartingWith("rectangle").empty());
    // The highlight is the first rectangle drawn and covers the exact cell, so the step's box
    // comes after it.
    EXPECT_EQ(dc.CallsStartingWith("rectangle")[0], "rectangle 30,16-130,41");
    EXPECT_EQ(step->questionMark, 1); // its action block is one empty row
    EXPECT_EQ(dc.texts, std::vector<std::string>{"?0"});
}

// A step's name comes from its project; a chart of no project draws the
// step's own copy and keeps it.
TEST(SfcElementDrawTest, AStepOfNoProjectKeepsItsName) {
    CSFCChart chart;
    ASSERT_TRUE(test::ChartFromText(chart, "1: I0\n"));
    ApplySfcChartLayout(chart, 16, 306);
    CSFCElement* step = chart.GetElement(1, 1);
    step->comment = "FILL";
    CSFCPainter painter;
    RecordingDrawContext dc;
    step->Draw(dc, painter);
    EXPECT_EQ(step->comment, "FILL");
    // Unlike the label, the comment stays in the painter after the draw, so a reused painter holds
    // the last step's comment until it is set again.
    EXPECT_EQ(painter.comment, "FILL");
}

} // namespace
} // namespace qv
