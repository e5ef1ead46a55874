// Printing an SFC chart: page layout (columns, rows per page, page count),
// the page-number field of the bands, and what one page draws.
#include "editors/sfc/SfcChartPrint.h"
#include "core/services/ResourceStrings.h"
#include "core/sfc/CSFCChart.h"
#include "editors/sfc/CSFCPainter.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/support/sfc/SfcChartText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

// A page whose usable height holds 30 rows of 25 at 7 columns.
SfcPrintPageSetup SfcThirtyRowPage() {
    SfcPrintPageSetup setup;
    setup.pageWidthMm = 200;
    setup.pageHeightMm = 218;
    setup.dpiX = setup.dpiY = 300;
    return setup;
}

class SfcChartPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourceStringProvider([](int32_t id) -> std::string {
            return id == 61624 ? "Page#" : id == 61638 ? "Page " : "";
        });
    }
    void TearDown() override { SetResourceStringProvider({}); }
};

TEST_F(SfcChartPrintTest, LastRowSixtyPrintsThreePagesOfThirtyRows) {
    CSFCChart chart;
    ASSERT_TRUE(test::ChartFromText(chart, "1: I0\n2: T0\n3: |\n60: S10 . S11\n"));
    const SfcPrintLayout layout = MakeSfcPrintLayout(chart, SfcThirtyRowPage());
    EXPECT_EQ(layout.gridColumns, 7);
    EXPECT_EQ(layout.rowsPerPage, 30);
    EXPECT_EQ(layout.pageCount, 3);
    EXPECT_EQ(layout.bandMm, 4);
}

TEST_F(SfcChartPrintTest, PrintedWidthIsTheUsedColumnsAndAtLeastSeven) {
    struct Case {
        const char* chart;
        int32_t columns;
    };
    const Case cases[] = {{"1: I0 . S10\n", 7}, {"4: S10 . . . . . . . . . . S12\n", 12}};
    for (const Case& c : cases) {
        CSFCChart chart;
        ASSERT_TRUE(test::ChartFromText(chart, c.chart));
        EXPECT_EQ(MakeSfcPrintLayout(chart, SfcThirtyRowPage()).gridColumns, c.columns) << c.chart;
    }
}

TEST_F(SfcChartPrintTest, PageNumberFieldBecomesTheLabelAndTheNumber) {
    EXPECT_EQ(SfcBandText("Page#", 2), "Page 2");
    EXPECT_EQ(SfcBandText("Page#x", 2), "Page#x");
    EXPECT_EQ(SfcBandText("", 2), "");
}

TEST_F(SfcChartPrintTest, APageDrawsItsRowsAndBandsOnly) {
    CSFCChart chart;
    ASSERT_TRUE(test::ChartFromText(chart, "1: I0\n2: T0\n3: |\n31: S10\n"));
    CSFCPainter painter;
    SfcPrintPageSetup setup = SfcThirtyRowPage();
    setup.header = {"Title", "", "Page#"};
    const SfcPrintLayout layout = MakeSfcPrintLayout(chart, setup);
    std::vector<std::string> bands[2];
    for (int32_t page = 1; page <= 2; ++page) {
        test::RecordingDrawContext dc;
        DrawSfcPrintPage(dc, chart, painter, layout, setup, page, false, {1, 1, true, false});
        const bool hasStep10 = std::find(dc.texts.begin(), dc.texts.end(), "?10") != dc.texts.end();
        const bool hasStep0 = std::find(dc.texts.begin(), dc.texts.end(), "?0") != dc.texts.end();
        EXPECT_EQ(hasStep0, page == 1);
        EXPECT_EQ(hasStep10, page == 2);
        EXPECT_NE(std::find(dc.texts.begin(), dc.texts.end(), "Page " + std::to_string(page)),
                  dc.texts.end());
        const std::vector<std::string> rectangles = dc.CallsStartingWith("rectangle");
        bands[page - 1].assign(rectangles.begin(), rectangles.begin() + 2);
        EXPECT_TRUE(dc.CallsStartingWith("line 30,").empty() || page == 1); // no grid lines
    }
    // Row 31 stands at the top of page 2, where row 1 stands on page 1.
    EXPECT_EQ(chart.FindRow(31)->yPosition, 16);
    EXPECT_EQ(bands[0], bands[1]); // the bands stay in place
    test::RecordingDrawContext locked;
    DrawSfcPrintPage(locked, chart, painter, layout, setup, 1, true, {});
    EXPECT_TRUE(locked.calls.empty());
}

// The centre texts of both bands stand in the middle of the page; the left
// and right ones start at their slots.
TEST_F(SfcChartPrintTest, TheCentreTextsOfTheBandsAreCentred) {
    CSFCChart chart;
    ASSERT_TRUE(test::ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10\n"));
    CSFCPainter painter;
    SfcPrintPageSetup setup = SfcThirtyRowPage();
    setup.header = {"Title", "Line 3 conveyor", "R"};
    setup.footer = {"", "Page#", ""};
    const SfcPrintLayout layout = MakeSfcPrintLayout(chart, setup);
    test::RecordingDrawContext dc;
    DrawSfcPrintPage(dc, chart, painter, layout, setup, 1, false, {1, 1, true, false});
    const auto startOf = [&dc](const std::string& text) {
        const std::string prefix = "textout '" + text + "' ";
        for (const std::string& call : dc.CallsStartingWith(prefix))
            return std::stoi(call.substr(prefix.size()));
        return -1;
    };
    const int32_t charWidth = test::RecordingDrawContext::kCharWidth;
    EXPECT_EQ(startOf("Line 3 conveyor") + 15 * charWidth / 2, layout.pageWidth / 2);
    EXPECT_EQ(startOf("Page 1") + 6 * charWidth / 2, layout.pageWidth / 2);
    EXPECT_EQ(startOf("Title"), 0);
    EXPECT_EQ(startOf("R"), layout.pageWidth / 4 * 3);
}

// The texts of the band above the rows end above the first row, which
// starts lower when they are taller than the band; the bands are drawn
// before the rows, so that their white ground never covers a row's edge.
TEST_F(SfcChartPrintTest, TheRowsStartBelowTheHeaderTextsWhole) {
    CSFCChart chart;
    ASSERT_TRUE(test::ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10\n"));
    CSFCPainter painter;
    SfcPrintPageSetup setup = SfcThirtyRowPage();
    setup.header = {"Title", "", ""};
    setup.footer = {"", "Page#", ""};
    const int32_t band = MakeSfcPrintLayout(chart, setup).bandHeight;
    ASSERT_GT(band, 0);
    for (int32_t textHeight : {0, band / 2, band, 2 * band}) {
        SCOPED_TRACE(textHeight);
        setup.bandTextHeight = textHeight;
        const SfcPrintLayout layout = MakeSfcPrintLayout(chart, setup);
        const int32_t headerTop = 16 - layout.bandHeight;
        EXPECT_GE(layout.rowsTop, 16);
        EXPECT_LT(headerTop + textHeight, layout.rowsTop) << "the header reaches the first row";
        // The rows pushed down still end within the room the page has for
        // rows (less than one row more than it holds without the push).
        EXPECT_LT(layout.rowsTop - 16 + layout.rowsPerPage * chart.cellHeight, 31 * chart.cellHeight);

        test::RecordingDrawContext dc;
        DrawSfcPrintPage(dc, chart, painter, layout, setup, 1, false, {1, 1, true, false});
        EXPECT_EQ(chart.FindRow(1)->yPosition, layout.rowsTop);
        EXPECT_NE(
            std::find(dc.calls.begin(), dc.calls.end(), "textout 'Title' 0," + std::to_string(headerTop)),
            dc.calls.end());
        // Both band rectangles come before the first element of a row.
        const auto firstRowFont = std::find_if(dc.calls.begin(), dc.calls.end(), [](const std::string& call) {
            return call.rfind("font ", 0) == 0 && call.find("Courier New") == std::string::npos;
        });
        ASSERT_NE(firstRowFont, dc.calls.end());
        EXPECT_EQ(std::count_if(dc.calls.begin(), firstRowFont,
                                [](const std::string& call) { return call.rfind("rectangle ", 0) == 0; }),
                  2);
    }
}

// Footer texts that wrap below the rows take room from the rows: the rows
// and the footer's lines end within the page's usable height and a band,
// and a footer of one line keeps every row.
TEST_F(SfcChartPrintTest, AFooterThatWrapsLeavesRoomForFewerRows) {
    CSFCChart chart;
    ASSERT_TRUE(test::ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10\n"));
    SfcPrintPageSetup setup = SfcThirtyRowPage();
    setup.bandLineHeight = 16;
    const SfcPrintLayout plain = MakeSfcPrintLayout(chart, setup);
    // 210 mm of 218 are left between the bands.
    const int32_t usable = int32_t(int32_t(300 * 210 / 25.4) / plain.scale);
    const int32_t oneLine = std::max(plain.bandHeight, 16);
    for (int32_t footer : {16, oneLine, 3 * 16, 5 * 16}) {
        SCOPED_TRACE(footer);
        setup.footerTextHeight = footer;
        const SfcPrintLayout layout = MakeSfcPrintLayout(chart, setup);
        const int32_t footerTop = layout.rowsTop + layout.rowsPerPage * chart.cellHeight;
        EXPECT_LE(footerTop + std::max(footer, oneLine), 16 + usable + oneLine);
        if (footer <= oneLine) {
            EXPECT_EQ(layout.rowsPerPage, plain.rowsPerPage);
        }
    }
}

} // namespace
} // namespace qv
