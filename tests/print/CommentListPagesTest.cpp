// The device comment list on paper: page count, what each page shows, rows
// that stay between the margins and comments kept in their column.
#include "PrintTestSupport.h"
#include "platform/ByteString.h"
#include "print/ProjectListPrinters.h"

#include <algorithm>

namespace qv::test {
namespace {

class CommentListPages : public ::testing::Test {
protected:
    CommentListPages() {
        host.doc = ProjectOf({});
        host.state.m_bPrintComments = 1;
        dc.metricsFollowFont = true; // character height 36, 18 a byte
    }
    void Comment(int count) {
        for (int n = 0; n < count; ++n)
            host.doc->GetDeviceComments().SetComment(Format("D%d", n), Format("c%d", n));
    }
    // Lays out, then draws page: the calls of that page alone.
    std::vector<std::string> Page(int32_t page) {
        Layout();
        dc.calls.clear();
        dc.texts.clear();
        info.nCurPage = page;
        PrintCommentList(host, dc, info, lines, height, width);
        return dc.calls;
    }
    void Layout() {
        info.nMaxPage = kUnknownLastPage;
        LayoutCommentListPages(host, dc, info, lines, height, width);
    }
    std::vector<std::string> DrawnTexts() const {
        std::vector<std::string> t = dc.texts;
        t.erase(t.begin()); // the title
        return t;
    }

    FakePrintHost host;
    RecordingDrawContext dc;
    PrintJobInfo info = A4Job();
    int32_t lines = 0, height = 0, width = 0;
};

TEST_F(CommentListPages, LayoutOfAnA4Page) {
    Layout();
    // Band 2970 / 50; rows 48 apart below three rows of title, all between
    // the 1.5 cm margins: (2970 - 300) / 48 - 3.
    EXPECT_EQ(host.state.m_nPrintLineUnit, 59);
    EXPECT_EQ(width, 2100 - 300);
    EXPECT_EQ(height, 2970 - 300 - 2 * 59);
    EXPECT_EQ(lines, 52);
    EXPECT_EQ(info.nMaxPage, 1);
}

TEST_F(CommentListPages, PageCountByPairs) {
    // Two pairs a row, 52 rows a page.
    const struct {
        int pairs;
        int32_t pages;
    } cases[] = {{0, 1}, {1, 1}, {103, 1}, {104, 2}, {105, 2}, {208, 3}, {209, 3}};
    for (const auto& c : cases) {
        host.doc = ProjectOf({});
        Comment(c.pairs);
        Layout();
        EXPECT_EQ(info.nMaxPage, c.pages) << c.pairs << " pairs";
        EXPECT_EQ(host.state.m_aCommentPages.size(), size_t(c.pairs));
    }
}

TEST_F(CommentListPages, EachPageShowsItsPairsTwoARow) {
    Comment(105);
    const std::vector<std::string> first = Page(1);
    EXPECT_EQ(dc.texts.front(), Message(62740));
    const std::vector<std::string> shown = DrawnTexts();
    ASSERT_EQ(shown.size(), 2u * 104);
    EXPECT_EQ(shown[0], "D0");
    EXPECT_EQ(shown[1], "c0");
    EXPECT_EQ(shown[2], "D1");
    EXPECT_EQ(shown[207], "c103");
    // The first row's texts: 3 rows below the title, a tenth of the
    // character height right of each column's edge (1800 + 150 - 100 wide).
    EXPECT_NE(std::find(first.begin(), first.end(), "textout 'D0' 103,-294"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "textout 'c0' 334,-294"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "textout 'D1' 1028,-294"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "textout 'c1' 1259,-294"), first.end());

    // Page 2 holds the 105th pair alone, in a row of its own.
    const std::vector<std::string> second = Page(2);
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"D104", "c104"}));
    EXPECT_EQ(dc.texts.front(), Message(62740)) << "every page has its title";
}

TEST_F(CommentListPages, AnEmptyListIsTheTitleAndAClosedEmptyTable) {
    const std::vector<std::string> calls = Page(1);
    EXPECT_EQ(dc.texts, std::vector<std::string>{Message(62740)});
    EXPECT_EQ(
        std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return StartsWith(c, "line"); }),
        6)
        << "the closing line and the five column edges";
}

TEST_F(CommentListPages, RowsStayAboveTheBottomMargin) {
    Comment(2 * 52);
    for (float bottom : {1.5f, 0.0f, 4.0f}) {
        host.settings.fBottomMargin = bottom;
        const std::vector<std::string> calls = Page(1);
        int32_t lowest = 0;
        for (const std::string& c : calls) {
            int x0, y0, x1, y1;
            if (std::sscanf(c.c_str(), "line %d,%d-%d,%d", &x0, &y0, &x1, &y1) == 4)
                lowest = std::min({lowest, y0, y1});
        }
        EXPECT_GE(lowest, -(2970 - int32_t(bottom * 100))) << bottom;
        EXPECT_GE(lines, 1);
    }
}

TEST_F(CommentListPages, ALongCommentEndsInItsColumn) {
    host.doc->GetDeviceComments().SetComment("M0", std::string(200, 'x'));
    host.doc->GetDeviceComments().SetComment("M1", "short");
    const std::vector<std::string> calls = Page(1);
    // The comment column of the first pair ends where the second pair's
    // device column begins (100 + 1850 / 2), less the inset; the comment is
    // cut to the 688 units (38 bytes of 18) and ends in "...".
    const std::string cut = "text '" + std::string(35, 'x') + "...' 334,-294-1022,-330 ";
    EXPECT_NE(
        std::find_if(calls.begin(), calls.end(), [&](const std::string& c) { return StartsWith(c, cut); }),
        calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "textout 'short' 1259,-294"), calls.end());
}

TEST_F(CommentListPages, MarginsWithoutRoomPrintNoPageAndKeepOneRow) {
    const struct {
        int32_t pageHeightMm;
        float top;
        float bottom;
        int32_t pages;
    } cases[] = {
        {297, 14.85f, 14.85f, 0}, // nothing left between the margins
        {297, 20.0f, 20.0f, 0},
        {40, 1.5f, 1.5f, 1}, // room for less than one row: one row a page
        {297, 1.5f, 1.5f, 1},
    };
    for (const auto& c : cases) {
        info.pageHeightMm = c.pageHeightMm;
        host.settings.fTopMargin = c.top;
        host.settings.fBottomMargin = c.bottom;
        Layout();
        EXPECT_EQ(info.nMaxPage, c.pages) << c.top;
        EXPECT_GE(lines, 1) << c.top;
    }
    host.settings.fLeftMargin = host.settings.fRightMargin = 10.5f;
    info.pageHeightMm = 297;
    host.settings.fTopMargin = host.settings.fBottomMargin = 1.5f;
    Layout();
    EXPECT_EQ(info.nMaxPage, 0) << "no width left";
}

TEST_F(CommentListPages, OutsideTheCommentModeTheLayoutOnlyMeasures) {
    Comment(3);
    host.state.m_bPrintComments = 0;
    Layout();
    EXPECT_EQ(info.nMaxPage, kUnknownLastPage);
    EXPECT_TRUE(host.state.m_aCommentPages.empty());
    EXPECT_EQ(lines, 52);
}

} // namespace
} // namespace qv::test
