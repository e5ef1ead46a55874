/*
 * Checks how ladder rows are divided over printed pages. The printable height gives a number of
 * lines, the lines give slots, and the slots decide which rows a page takes and how many pages a
 * range needs. An element row fills one slot, while comment lines share slots by threes. Rows are
 * described here by kind and line count alone, so no program is needed.
 */
#include "editors/ladder/PrintPageSlicing.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Lines = std::vector<PrintRowLines>;

// Rows from a compact form: 'e' element row, 'o' output comment, a digit a
// block comment of that many printed lines.
Lines RowsOf(const std::string& form) {
    // "1e" gives a one-line block comment and then an element row.
    Lines rows;
    for (char ch : form) {
        if (ch == 'e')
            rows.push_back({RowNormal, 0});
        else if (ch == 'o')
            rows.push_back({RowOutputComment, 1});
        else
            rows.push_back({RowBlockComment, ch - '0'});
    }
    return rows;
}

// Only whole lines count: 694 / 58 gives 11. With element comments a slot takes two lines, so 11
// lines make 5 slots and the odd one stays unused. Heights too small for a line, zero and negative
// ones give 0.
TEST(PrintPageSlicing, SlotsPerPageFollowThePrintableHeight) {
    struct Case {
        int32_t height;
        bool elementComments;
        int32_t lines, slots;
    } cases[] = {
        {694, false, 11, 11}, {694, true, 11, 5}, {57, false, 0, 0},
        {116, true, 2, 1},    {0, false, 0, 0},   {-30, false, 0, 0},
    };
    for (const Case& c : cases) {
        const int32_t lines = PrintLinesPerPage(c.height);
        EXPECT_EQ(lines, c.lines) << c.height;
        EXPECT_EQ(PrintSlotsPerPage(lines, c.elementComments), c.slots) << c.height;
    }
    EXPECT_EQ(PrintSlotPitch(false), 58);
    EXPECT_EQ(PrintSlotPitch(true), 116);
}

// Offsets count from the first printed row, but the y offset counts from the top of the program:
// page 2 of a range starting at row 5 begins at offset 11 and y 16 x 58. On a full page the last
// offset is its last row; where the list runs out it is one past the end, 30 for thirty rows.
TEST(PrintPageSlicing, PagesTakeTheirSlotsOfRows) {
    const std::string elements(30, 'e');
    struct Case {
        const char* name;
        std::string rows;
        int32_t firstRow, page;
        bool elementComments;
        // In order: first and last offset, comment rows before the page, comment rows counted up
        // to its end, and y. Three comments fill one slot, leaving ten for elements, so page 1
        // ends at offset 12. A fourth comment opens a second slot and leaves nine, which again
        // ends at 12.
        PrintPageSlice expected;
    } cases[] = {
        {"page 1 holds S element rows", elements, 0, 1, false, {0, 10, 0, 0, 0}},
        {"page 2 starts after them", elements, 0, 2, false, {11, 21, 0, 0, 11 * 58}},
        {"last page runs to the list's end", elements, 0, 3, false, {22, 30, 0, 0, 22 * 58}},
        {"print range starts later", elements, 5, 2, false, {11, 21, 0, 0, 16 * 58}},
        {"three one-line comments share a slot", "111" + elements, 0, 1, false, {0, 12, 0, 3, 0}},
        {"four take two", "1111" + elements, 0, 1, false, {0, 12, 0, 4, 0}},
        {"comments on the previous page shift the y",
         "111" + elements,
         0,
         2,
         false,
         {13, 23, 3, 3, 10 * 58 + 3 * 18}},
        {"output comments count one line", "eoeoeoe" + elements, 0, 1, false, {0, 12, 0, 3, 0}},
        {"element comments halve the page", elements, 0, 1, true, {0, 4, 0, 0, 0}},
        {"element comments page 2", elements, 0, 2, true, {5, 9, 0, 0, 5 * 116}},
        {"page past the end", "eee", 0, 4, false, {0, 3, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const PrintPageSlice s = SlicePrintPage(RowsOf(c.rows), c.firstRow, 11, c.page, c.elementComments);
        EXPECT_EQ(s.pageFirstOffset, c.expected.pageFirstOffset) << c.name;
        EXPECT_EQ(s.pageLastOffset, c.expected.pageLastOffset) << c.name;
        EXPECT_EQ(s.pageCommentRowsBefore, c.expected.pageCommentRowsBefore) << c.name;
        EXPECT_EQ(s.pageScanCommentRows, c.expected.pageScanCommentRows) << c.name;
        EXPECT_EQ(s.yOffset, c.expected.yOffset) << c.name;
    }
}

// The last row is included in the range. Three comments and twenty elements need 1 + 20 = 21
// slots, hence two pages of 11; with element comments 23 rows over 5 slots need five. A page
// without a slot gives zero pages, and so does an empty range, written as 0 to -1.
TEST(PrintPageSlicing, PageCountCoversTheRange) {
    const std::string elements(23, 'e');
    struct Case {
        const char* name;
        std::string rows;
        int32_t first, last, linesPerPage;
        bool elementComments;
        int32_t pages;
    } cases[] = {
        {"element rows", elements, 0, 22, 11, false, 3},
        {"exactly full pages", std::string(22, 'e'), 0, 21, 11, false, 2},
        {"comments fill slots by lines", "111" + std::string(20, 'e'), 0, 22, 11, false, 2},
        {"range", elements, 5, 9, 11, false, 1},
        {"element comments", elements, 0, 22, 11, true, 5},
        {"no slot on the page", elements, 0, 22, 0, false, 0},
        {"one line with element comments is no slot", elements, 0, 22, 1, true, 0},
        {"nothing to print", "", 0, -1, 11, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountPrintPages(RowsOf(c.rows), c.first, c.last, c.linesPerPage, c.elementComments),
                  c.pages)
            << c.name;
}

} // namespace
} // namespace qv
