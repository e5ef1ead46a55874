/*
 * Pins down the ladder program's data model: the shape of new rows, access outside the bounds,
 * inserting and deleting rows, comments and columns, copying rows and converting texts. The tests
 * build rows from short texts, make one or more calls, then check the rows together with the state
 * that must follow them: row groups, network ranges, compiled networks and the cursor. Most edits
 * report 1 for done and 0 for refused, and leave their resulting position in the cursor fields.
 * Many tests finish with the shared invariant check, which looks at the program as a whole after
 * the specific expectations.
 */
#include "core/catalogue/InstrQueries.h"
#include "core/ladder/CLadderProgram.h"
#include "core/statement/DisplayTextConversion.h"
#include "platform/TextTokens.h"
#include "support/LadderInvariants.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

using test::BuildRows;
using test::DescribeRow;
using test::DescribeRows;

// A bare braced list cannot be passed as a macro argument when it contains commas. Going through
// this function gives the list its vector type, so EXPECT_EQ can compare it with rowGroups or
// networkRanges.
std::vector<RowRange> LadderProgramModelRanges(std::initializer_list<RowRange> list) {
    return list;
}

TEST(LadderProgramModel, FreshProgramsHoldOneEmptyRow) {
    struct Case {
        LadderProgramKind kind;
        int32_t columns;
        size_t cells;
    };
    // The cell count is one more than the column count, because the label column at -1 comes on
    // top: 10 columns give 11 cells, 5 give 6.
    for (Case c : {Case{ProgramStandalone, 10, 11}, Case{ProgramSfcBlock, 5, 6}}) {
        CLadderProgram program(c.kind);
        EXPECT_EQ(program.maxColumns, c.columns);
        ASSERT_EQ(program.rowCount, 1);
        const CLadderRow& row = *program.rows[0];
        ASSERT_EQ(row.cells.size(), c.cells);
        for (size_t i = 0; i < c.cells; ++i) {
            EXPECT_EQ(row.cells[i]->column, int32_t(i) - 1);
            EXPECT_EQ(row.cells[i]->kind, CellEmpty);
            EXPECT_EQ(row.cells[i]->span, 1);
        }
        // A row carries one link value per cell, the label column included, so both lists must
        // have the same length.
        EXPECT_EQ(row.Links(), std::vector<int32_t>(c.cells, 0));
        EXPECT_EQ(row.yPosition, -1);
        EXPECT_EQ(row.networkStartRow, -1);
        EXPECT_TRUE(program.networkRanges.empty());
        EXPECT_TRUE(program.compiledNetworks.empty());
        EXPECT_EQ(program.rowGroups, LadderProgramModelRanges({{0, 0}}));
        EXPECT_EQ(program.cursorRow, 0);
        EXPECT_EQ(program.convertedRowCells, 0);
        EXPECT_LADDER_CONSISTENT(program);
    }
}

TEST(LadderProgramModel, RowAndCellAccessRefusesWhatIsNotThere) {
    CLadderProgram program;
    BuildRows(program, {"*head", ". X:X0 - - - - - - - - (:Y0", "<out", "*tail"});
    EXPECT_EQ(program.GetRow(1)->rowNumber, 1);
    EXPECT_EQ(program.GetRow(4), nullptr);
    EXPECT_EQ(program.GetRow(-1), nullptr);
    // Comment rows have no cells of their own here: row 0 reports the 11 cells of row 1, while row
    // 3 has no normal row after it and reports 0.
    EXPECT_EQ(program.GetRowCellCount(0), 11); // a comment row counts the normal row after it
    EXPECT_EQ(program.GetRowCellCount(1), 11);
    EXPECT_EQ(program.GetRowCellCount(3), 0); // a comment row at the end
    EXPECT_EQ(program.GetRowCellCount(9), 0);
    const CLadderRow& row = *program.rows[1];
    EXPECT_EQ(row.GetCellAt(0)->text, "X0");
    // GetCellAt takes a column and CellAtIndex an index. The 11 cells are columns -1 to 9, so
    // column 10 and index 11 are both the first position past the end.
    EXPECT_EQ(row.GetCellAt(10), nullptr);
    EXPECT_EQ(row.CellAtIndex(11), nullptr);
    EXPECT_EQ(row.LinkAt(99), 0);
}

TEST(LadderProgramModel, MaxUsedColumnsListsTheNarrowRows) {
    CLadderProgram program;
    BuildRows(program, {". . . . . .", "*c", ". . . . . . . .", ". . . .", ". . . . . . . ."});
    // The result is the widest cell count minus 2, here 8 - 2 = 6. Rows 0 and 1 come before the
    // first widest row and row 3 is narrower, so these three are listed.
    EXPECT_EQ(program.GetMaxUsedColumns(), 6);
    EXPECT_EQ(program.narrowRows, (std::vector<int32_t>{0, 1, 3}));
    BuildRows(program, {"*only", "<comments"});
    // Without a normal row there is no width to report, and -3 stands for that case. Callers must
    // not use it as a column count.
    EXPECT_EQ(program.GetMaxUsedColumns(), -3);
    // Widths growing row by row: every row before the first widest one is
    // listed (the comment row too), then only the narrower normal rows.
    BuildRows(program, {". .", "*c", ". . .", ". . . .", ". . .", ". . . .", ". .", "<o"});
    EXPECT_EQ(program.GetMaxUsedColumns(), 2);
    // Row 3 is the first with 4 cells, so rows 0 to 2 are listed. Row 5 ties with it and row 7 is
    // a comment after it, so neither appears.
    EXPECT_EQ(program.narrowRows, (std::vector<int32_t>{0, 1, 2, 4, 6}));
}

TEST(LadderProgramModel, InsertRowKeepsCommentsWithTheirNetwork) {
    CLadderProgram program;
    BuildRows(program, {". X:X0 - (:Y0", "*comment", ". X:X1 - (:Y1", "."});
    // The return value only says that a row was added. It went in at row 1, above the comment, and
    // cursorRow tells where; inserting at 2 would have parted the comment from X1.
    ASSERT_EQ(program.InsertRow(2), 1); // the row before is a block comment
    // The neighbours have 4 cells, but the new row gets 11: its minimum width follows from
    // maxColumns, 10 plus the label column.
    EXPECT_EQ(DescribeRow(*program.rows[1]), ". . . . . . . . . . .");
    EXPECT_EQ(DescribeRow(*program.rows[2]), "*comment");
    EXPECT_EQ(program.cursorRow, 1);
    EXPECT_EQ(program.rowCount, 5);
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderProgramModel, InsertRowBeforeAnOutputCommentGoesAboveIt) {
    CLadderProgram program;
    BuildRows(program, {". X:X0| . .", ". . (:Y0", "<out", ". - (:Y1", "."});
    // Only the output comment moves along with row 3. The insertion stops there because row 1 is a
    // normal row, so the new row lands at index 2.
    ASSERT_EQ(program.InsertRow(3), 1); // row 2 is an output comment, row 1 a normal row
    EXPECT_EQ(program.rows[2]->cells.size(), 11u);
    EXPECT_EQ(DescribeRow(*program.rows[3]), "<out");
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderProgramModel, NewRowIsNeverNarrowerThanTheWidestRow) {
    CLadderProgram program;
    BuildRows(program, {". . . . . . . . . . . . . .", ". . . . . . . . . . ."});
    ASSERT_EQ(program.InsertRow(1), 1);
    // The usual width would be 11 cells, but row 0 already has 14, and both the cells and the
    // links must reach that far.
    EXPECT_EQ(program.rows[1]->cells.size(), 14u);
    EXPECT_EQ(program.rows[1]->Links().size(), 14u);
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderProgramModel, InsertRowRefusesRowsThatDoNotExist) {
    CLadderProgram program;
    // With one row, number 1 equals rowCount and is refused too, so InsertRow cannot append after
    // the last row.
    EXPECT_EQ(program.InsertRow(1), 0);
    EXPECT_EQ(program.InsertRow(-1), 0);
    EXPECT_EQ(program.rowCount, 1);
}

TEST(LadderProgramModel, BlockCommentGoesAboveAnOutputCommentThatHeadsTheNetwork) {
    CLadderProgram program;
    BuildRows(program, {". X:X0 (:Y0", "<out", ". X:X1 (:Y1", "."});
    ASSERT_EQ(program.rowGroups, LadderProgramModelRanges({{0, 0}, {1, 2}, {3, 3}}));
    // Row 2 is the normal row, but its network begins with the output comment in row 1. The block
    // comment goes to row 1, and the group grows from 1..2 to 1..3 while the later group shifts by
    // one.
    ASSERT_EQ(program.InsertBlockComment(2, "Motor on"), 1);
    EXPECT_EQ(DescribeRows(program),
              (std::vector<std::string>{". X:X0 (:Y0", "* Motor on", "<out", ". X:X1 (:Y1", "."}));
    EXPECT_EQ(program.cursorRow, 1);
    EXPECT_EQ(program.cursorColumn, -2);
    EXPECT_EQ(program.cursorRowKind, RowBlockComment);
    EXPECT_EQ(program.rowGroups, LadderProgramModelRanges({{0, 0}, {1, 3}, {4, 4}}));
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderProgramModel, CommentInsertionsRefuseRowsOutsideTheProgram) {
    CLadderProgram program;
    EXPECT_EQ(program.InsertBlockComment(5, "x"), 0);
    EXPECT_EQ(program.InsertOutputComment(5, "x"), 0);
    EXPECT_EQ(program.InsertOutputComment(0, "x"), 1);
    // The output comment's mark is put directly before the text, whereas a block comment gets a
    // star and a space.
    EXPECT_EQ(program.rows[0]->outputCommentText, "<x");
    EXPECT_EQ(program.cursorRowKind, RowOutputComment);
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderProgramModel, DeleteRowTakesTheCommentsAboveAndClearsTheLinksIntoThem) {
    CLadderProgram program;
    BuildRows(program, {". X:X0| - (:Y0", "*one", "<two", ". X:X1 - (:Y1", ". X:X2 - (:Y2", "."});
    // Rows 1 to 3 all go: the contact row and both comments above it. The link of X0 pointed down
    // into them; if it stayed, it would tie row 0 to the X2 row, which was never connected to it.
    ASSERT_EQ(program.DeleteRow(3), 1);
    EXPECT_EQ(DescribeRows(program), (std::vector<std::string>{". X:X0 - (:Y0", ". X:X2 - (:Y2", "."}));
    EXPECT_EQ(program.cursorRow, 1);
    EXPECT_EQ(program.cursorRowKind, RowNormal);
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderProgramModel, DeleteAndRemoveRefuseWhatIsNotThere) {
    CLadderProgram program;
    EXPECT_EQ(program.DeleteRow(3), 0);
    EXPECT_EQ(program.RemoveRowAt(-1), 0);
    program.DeleteAllRows();
    // The row count is set to 0 by hand after the rows are deleted, to reach a state with no rows
    // at all. Even row 0 must then be refused instead of being looked up.
    program.rowCount = 0;
    EXPECT_EQ(program.DeleteRow(0), 0);
    EXPECT_EQ(program.RemoveRowAt(0), 0);
    EXPECT_EQ(program.InsertBlockComment(0, "x"), 0);
    EXPECT_EQ(program.GetMaxUsedColumns(), -3);
}

TEST(LadderProgramModel, RemoveRowAtMovesTheCursorOntoTheRowThatTakesItsPlace) {
    struct Case {
        std::vector<std::string> rows;
        int32_t column;
        LadderRowKind kind;
    };
    // The cursor column depends on what moves up into row 0: column 0 for a normal row, -2 for
    // either kind of comment row.
    for (const Case& c : {Case{{". X:X0 (:Y0", ". X:X1 (:Y1", "."}, 0, RowNormal},
                          Case{{". X:X0 (:Y0", "*next", "."}, -2, RowBlockComment},
                          Case{{". X:X0 (:Y0", "<out", "."}, -2, RowOutputComment}}) {
        CLadderProgram program;
        BuildRows(program, c.rows);
        program.cursorRow = 0;
        ASSERT_EQ(program.RemoveRowAt(0), 1);
        EXPECT_EQ(program.cursorRow, 0);
        EXPECT_EQ(program.cursorColumn, c.column);
        EXPECT_EQ(program.cursorRowKind, c.kind);
        EXPECT_LADDER_CONSISTENT(program);
    }
}

TEST(LadderProgramModel, InsertColumnOpensTheWholePieceAndUncompilesIt) {
    CLadderProgram program;
    BuildRows(program, {". X:X0| X:X1 - (:Y0", ". X:X2 . . .", "."});
    program.compiledNetworks.push_back({0, 1, 0, 5, 0, 0, {"LD X0"}});
    // The column opens in front of column 1. Row 0 gets a line there because X1 follows to the
    // right and must stay connected to X0; the linked row 1 has nothing to carry on and gets an
    // empty cell.
    program.InsertColumnInNetwork(0, 1);
    EXPECT_EQ(DescribeRow(*program.rows[0]), ". X:X0| - X:X1 - (:Y0");
    EXPECT_EQ(DescribeRow(*program.rows[1]), ". X:X2 . . . .");
    EXPECT_TRUE(program.compiledNetworks.empty());
    // The edited network is no longer compiled, but it must not vanish from the program, so its
    // rows 0 to 1 are now listed as a plain range.
    EXPECT_EQ(program.networkRanges, LadderProgramModelRanges({{0, 1}}));
    EXPECT_EQ(program.insertedCells, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(program.cursorColumn, 1);
    // The empty last row keeps up with the widened network.
    EXPECT_EQ(program.rows[2]->cells.size(), 2u);
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderProgramModel, InsertColumnSkipsOverComparisonsAndBoxes) {
    CLadderProgram program;
    BuildRows(program, {". =:>#3 c:D0 C:K1 B:MOV#3 b:K1 E:D0", "."});
    program.networkRanges = {{0, 0}};
    // The comparison fills columns 0 to 2, so a request for column 1 is moved to column 3 and the
    // flag reports the insertion behind it.
    program.InsertColumnInNetwork(0, 1); // a comparison middle: insert behind the comparison
    EXPECT_EQ(DescribeRow(*program.rows[0]), ". =:>#3 c:D0 C:K1 - B:MOV#3 b:K1 E:D0");
    EXPECT_EQ(program.insertAfterFlag, 1);
    // The first insertion shifted the box to columns 4 to 6, so this request points inside it. The
    // new line lands at column 4, before the head, and the flag goes back to 0.
    program.InsertColumnInNetwork(0, 6); // a box middle: insert before the box head
    EXPECT_EQ(DescribeRow(*program.rows[0]), ". =:>#3 c:D0 C:K1 - - B:MOV#3 b:K1 E:D0");
    EXPECT_EQ(program.insertAfterFlag, 0);
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderProgramModel, InsertColumnOutsideEveryNetworkDoesNothing) {
    CLadderProgram program;
    BuildRows(program, {". X:X0 (:Y0", "*c"});
    // BuildRows gives the rows a group, but they are in neither network list, so even the valid
    // rows 0 and 1 are left alone.
    program.InsertColumnInNetwork(0, 0);
    program.InsertColumnInNetwork(1, 0);
    program.InsertColumnInNetwork(7, 0);
    EXPECT_EQ(DescribeRow(*program.rows[0]), ". X:X0 (:Y0");
}

TEST(LadderProgramModel, CopyRowsCopiesElementsWithFullTextsButNotWorkingState) {
    CLadderProgram source;
    BuildRows(source, {"*block", "<out", ". X:X0| B:MOV#3 b:K1 E:D0"});
    source.rows[2]->cells[1]->commentText = "start";
    source.rows[2]->cells[3]->fullText = "K1";
    source.rows[2]->cells[4]->fullText = "D0";
    source.rows[2]->cells[4]->selected = 1;
    CLadderProgram target;
    LadderRowList copies;
    // The copies go into a separate list, yet their rows name the target as owner and their cells
    // name the new row. Pointers kept from the source would dangle once it is destroyed.
    target.CopyRows(source.rows, copies);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0]->blockCommentText, "*block");
    EXPECT_EQ(copies[1]->outputCommentText, "<out");
    EXPECT_EQ(DescribeRow(*copies[2]), ". X:X0| B:MOV#3 b:K1 E:D0");
    EXPECT_EQ(copies[2]->ownerProgram, &target);
    EXPECT_EQ(copies[2]->cells[1]->ownerRow, copies[2].get());
    // Comment text and selection are reset, while the full texts come along, since a shortened
    // cell could not be restored without them.
    EXPECT_EQ(copies[2]->cells[1]->commentText, "");
    EXPECT_EQ(copies[2]->cells[3]->fullText, "K1");
    EXPECT_EQ(copies[2]->cells[4]->fullText, "D0");
    EXPECT_EQ(copies[2]->cells[4]->selected, 0);
}

TEST(LadderProgramModel, FirstDeviceOperandOfAStatement) {
    // The instruction name and constants such as K10 are passed over; if nothing else is left, the
    // result is an empty string.
    EXPECT_EQ(CLadderRow::GetFirstDeviceOperand("MOV K10 D100"), "D100");
    EXPECT_EQ(CLadderRow::GetFirstDeviceOperand("LD X000"), "X000");
    EXPECT_EQ(CLadderRow::GetFirstDeviceOperand("MOV K10 K20"), "");
    EXPECT_EQ(CLadderRow::GetFirstDeviceOperand(""), "");
}

TEST(LadderProgramModel, ConvertRowTextsLeavesEveryTextAsItIs) {
    CLadderProgram program;
    BuildRows(program, {"* Motor", "<lamp", ". X:X0 (:Y0"});
    program.compiledNetworks.push_back({0, 2, 0, 3, 0, 0, {"* Motor", "LD X0", "<lamp", "OUT Y0"}});
    // No conversion scope is active here, so the pass over the row and statement texts must change
    // nothing.
    program.ConvertRowTexts();
    EXPECT_EQ(DescribeRows(program), (std::vector<std::string>{"* Motor", "<lamp", ". X:X0 (:Y0"}));
    EXPECT_EQ(program.compiledNetworks[0].statementTexts,
              (std::vector<std::string>{"* Motor", "LD X0", "<lamp", "OUT Y0"}));
}

TEST(LadderProgramModel, ErrorMarkIsPendingUntilDrawn) {
    CLadderProgram program;
    // Starting at 7 shows that the call itself resets the counter, instead of finding it already
    // at zero.
    program.errorMarkCounter = 7;
    program.SetErrorMark(3, 4);
    EXPECT_EQ(program.errorMarkRow, 3);
    EXPECT_EQ(program.errorMarkColumn, 4);
    EXPECT_EQ(program.errorMarkCounter, 0);
    EXPECT_EQ(program.errorMarkPending, 1);
}

// A pass that turns whole texts into tokens (the autosave's copy, undo
// states) and back gives every compiled comment statement back: the mark
// that makes a statement a comment stays outside the token.
TEST(LadderProgramModel, CommentStatementsComeBackThroughTokens) {
    CLadderProgram program;
    const std::vector<std::string> statements = {"LD X0", "*马达运转", ";反馈 on", "<温度", "OUT Y0"};
    program.compiledNetworks.push_back({0, 0, 0, 0, 0, 0, statements});
    TextTokenTable table;
    {
        // ConvertRowTexts takes no converter; it picks up the one held by the scope object alive
        // around the call. The inner block ends this scope before the reverse one is set up.
        const DisplayTextConversionScope tokens(
            [&table](std::string_view text, const TextPlace&) { return table.Written(text); });
        program.ConvertRowTexts();
    }
    // While tokens are in place the statements must still be recognisable, and the second one must
    // still count as a line comment because its star is kept in front of the token.
    for (const std::string& text : program.compiledNetworks[0].statementTexts)
        EXPECT_NE(GetStatementKind(text), LineKind::Empty) << text;
    EXPECT_EQ(GetStatementKind(program.compiledNetworks[0].statementTexts[1]), LineKind::LineComment);
    {
        // A token the table does not know turns into an empty text, so a damaged token fails the
        // final comparison instead of passing unnoticed.
        const DisplayTextConversionScope back(
            [&table](std::string_view text, const TextPlace&) { return table.Read(text).value_or(""); });
        program.ConvertRowTexts();
    }
    EXPECT_EQ(program.compiledNetworks[0].statementTexts, statements);
}

} // namespace
} // namespace qv
