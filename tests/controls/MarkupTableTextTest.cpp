// Finding the parts of tables in the mark-up: ends of tables, rows and cells,
// and the size scan, with nesting and unclosed tags.
#include "controls/markup/MarkupTableText.h"

#include "platform/ByteString.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(MarkupTableText, TableEndsAtItsMatchingClosingTag) {
    const std::string text = "<table><tr><td><table><tr><td>x</td></tr></table></td></tr></table>after";
    const size_t end = FindTableEnd(text, 0, true);
    EXPECT_EQ(text.substr(end), "</table>after");
    const size_t inner = text.find("<table", 1);
    EXPECT_EQ(text.substr(FindTableEnd(text, inner, false), 12), "</table></td");
}

TEST(MarkupTableText, AnUnclosedTableEndsEightCharactersBeforeTheEnd) {
    const std::string text = "<table><tr><td>x</td></tr>12345678";
    EXPECT_EQ(text.substr(FindTableEnd(text, 0, true)), "12345678");
}

TEST(MarkupTableText, AShortUnclosedTableStillEndsAfterItsOpeningTag) {
    const std::string text = "<table>ab";
    EXPECT_EQ(FindTableEnd(text, 0, true), 7u);
    const std::string bare = "<table";
    EXPECT_EQ(FindTableEnd(bare, 0, true), 6u);
}

TEST(MarkupTableText, RowEndSkipsNestedTablesAndCountsReopenedRows) {
    const std::string text = "<tr><td><table><tr><td></td></tr></table></td></tr><tr>";
    EXPECT_EQ(FindRowEnd(text, 0), text.find("</tr><tr>"));
    const std::string reopened = "<tr>a<tr>b</tr>c</tr>d";
    EXPECT_EQ(FindRowEnd(reopened, 0), reopened.rfind("</tr"));
    // A row opened again and never closed ends with the text, without looping.
    const std::string open = "<tr>a<tr>b and nothing more";
    EXPECT_EQ(FindRowEnd(open, 0), open.size());
}

TEST(MarkupTableText, CellEndSkipsNestedTables) {
    const std::string text = "<td>a<table><tr><td>b</td></tr></table>c</td><td>";
    EXPECT_EQ(FindCellEnd(text, 0), text.find("</td><td>"));
    EXPECT_EQ(FindCellEnd("<td>open", 0), 8u);
}

TEST(MarkupTableText, AttributeTextOfATag) {
    EXPECT_EQ(TagAttributeText("<td colspan=2 width=70>x", 0), "colspan=2 width=70");
    EXPECT_EQ(TagAttributeText("<td>x", 0), "");
    EXPECT_EQ(TagAttributeText("<table  border=1>", 0), "border=1");
}

int32_t SpanOf(std::string_view attributes) {
    const size_t at = attributes.find("colspan=");
    return at == std::string_view::npos ? 1 : AtoI(attributes.substr(at + 8));
}

struct SizeCase {
    const char* table;
    int32_t rows;
    int32_t columns;
};

class MarkupTableSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MarkupTableSizes, CountRowsAndTheWidestRowsSpans) {
    const MarkupTableSize size = ScanTableSize(GetParam().table, SpanOf);
    EXPECT_EQ(size.rows, GetParam().rows);
    EXPECT_EQ(size.columns, GetParam().columns);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarkupTableSizes,
    ::testing::Values(SizeCase{"<table>", 0, 0}, SizeCase{"<table><tr></tr>", 1, 0},
                      SizeCase{"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr>", 2, 2},
                      SizeCase{"<table><tr><td colspan=3>a</td></tr><tr><td>b</td></tr>", 2, 3},
                      // Rows of a nested table are not rows of this one.
                      SizeCase{"<table><tr><td><table><tr><td>1</td><td>2</td><td>3</td></tr><tr></tr>"
                               "</table></td></tr>",
                               1, 1},
                      // A cell without its closing tag runs to the row's end.
                      SizeCase{"<table><tr><td>a<td>b<td>c</tr><tr><td>d</tr>", 2, 1},
                      // Row spans are not counted.
                      SizeCase{"<table><tr><td rowspan=2>a</td><td>b</td></tr><tr><td>c</td></tr>", 2, 2}));

} // namespace
} // namespace qv
