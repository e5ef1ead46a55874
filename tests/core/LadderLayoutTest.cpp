/*
 * Checks how ladder rows are measured, widened and joined again after being cut at connectors.
 * Programs are built from row texts, one layout method is run, and the resulting rows are compared
 * as text, often followed by a consistency check of the whole model. Widening puts new cells
 * before the output so that it stays in the output column. Joining lays a continuation row over
 * the end connector of the row above, widens the other rows of the group and brings the network
 * lists and row groups in line. The join tests therefore fill the list they name before the call.
 */
#include "core/ladder/CLadderProgram.h"
#include "support/LadderInvariants.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::BuildRows;
using test::DescribeRow;
using test::DescribeRows;
using Rows = std::vector<std::string>;
using Ranges = std::vector<RowRange>;

// Eleven cells: the label cell and columns 0 to 9.
constexpr const char* kEmpty = ". . . . . . . . . . .";

TEST(LadderLayout, PieceOfARowFollowsTheLinks) {
    CLadderProgram program;
    BuildRows(program,
              {". X:X0 (:Y0", "*c", ". X:X1| (:Y1", "<o", ". X:X2| (:Y2", ". X:X3 (:Y3", ". X:X4 (:Y4"});
    struct Case {
        int32_t row, start, end, position;
    };
    // The position counts the normal rows of the piece and passes over comments. Row 5 belongs to
    // rows 1 to 5, whose normal rows are 2, 4 and 5, so its position is 2. The block comment in
    // row 1 still counts as the start of the piece.
    for (Case c : {Case{5, 1, 5, 2}, Case{2, 1, 5, 0}, Case{0, 0, 0, 0}, Case{6, 6, 6, 0}}) {
        // start carries the row in and the first row of the piece out. end begins at -9, which is
        // no row, so a call that fails to write it is noticed.
        int32_t start = c.row, end = -9;
        EXPECT_EQ(program.FindNetworkStartRow(0, start, end), c.position) << c.row;
        EXPECT_EQ(start, c.start) << c.row;
        EXPECT_EQ(end, c.end) << c.row;
    }
    // Row 42 lies past the seven rows and gives -1.
    int32_t start = 42, end = 0;
    EXPECT_EQ(program.FindNetworkStartRow(0, start, end), -1);
}

TEST(LadderLayout, WideningKeepsTheOutputInTheOutputColumn) {
    struct Case {
        const char* row;
        const char* widened;
    };
    // The new cells are lines when the row ends in a coil or box and empty cells when its output
    // cell is empty. A box moves as a whole, so its last cell reaches the new output column.
    const Case cases[] = {
        {". X:X0 (:Y0", ". X:X0 - - (:Y0"},
        {". X:X0 .", ". X:X0 . . ."},
        {". X:X0 B:MOV#3 b:K1 E:D0", ". X:X0 - - B:MOV#3 b:K1 E:D0"},
        {". X:X0| (:Y0", ". X:X0| - - (:Y0"}, // links stay at their columns
    };
    for (const Case& c : cases) {
        CLadderProgram program;
        BuildRows(program, {c.row});
        // The target is a number of cells with the label cell included, so + 2 adds exactly two.
        program.PadRowToCells(*program.rows[0], program.rows[0]->CellCount() + 2);
        EXPECT_EQ(DescribeRow(*program.rows[0]), c.widened) << c.row;
        EXPECT_LADDER_CONSISTENT(program);
    }
}

TEST(LadderLayout, ResizeAndPadRows) {
    CLadderProgram program;
    BuildRows(program, {". X:X0 (:Y0", "*c", ". X:X1 - - (:Y1", ". ."});
    // The widest normal row has 5 cells, and the others are brought to that width. The comment row
    // is left as it is.
    EXPECT_EQ(program.ResizeRowsToColumns(), 1);
    EXPECT_EQ(DescribeRows(program), (Rows{". X:X0 - - (:Y0", "*c", ". X:X1 - - (:Y1", ". . . . ."}));
    // This call counts columns without the label cell: 5 columns make a row of 6 cells.
    program.PadRowsToColumns(5);
    EXPECT_EQ(DescribeRow(*program.rows[0]), ". X:X0 - - - (:Y0");
    BuildRows(program, {"*only"});
    // A program of comments alone has no width to take over, which the 0 reports.
    EXPECT_EQ(program.ResizeRowsToColumns(), 0);
}

TEST(LadderLayout, MinimumColumnCountFitsTheWidestElement) {
    struct Case {
        const char* row;
        int32_t columns;
    };
    // The answer is not simply the row's width: the first row has 4 cells and needs 5 columns, the
    // box of 8 cells needs 9 and the comparison of 4 cells needs 6.
    const Case cases[] = {
        {". X:X0 - (:Y0", 5},
        {". X:X0 B:MOV#8 b:K1 b: b: b: b: b: E:D0", 9},
        {". =:>#4 c:D0 c~:K1 C:", 6},
    };
    for (const Case& c : cases) {
        CLadderProgram program;
        BuildRows(program, {c.row});
        EXPECT_EQ(program.GetMinColumnCount(), c.columns) << c.row;
    }
}

TEST(LadderLayout, PadGroupRowsWidensToTheGroupsWidestRow) {
    CLadderProgram program;
    BuildRows(program, {". X:X0| - - - (:Y0", ". X:X1 (:Y1", kEmpty});
    // Rows 0 and 1 form the group through the link, and its widest row has 6 cells. Row 2 with its
    // 11 cells is wider but does not count, being in another group.
    program.PadGroupRows(0);
    EXPECT_EQ(DescribeRow(*program.rows[1]), ". X:X1 - - - (:Y1");
    EXPECT_EQ(program.rows[2]->CellCount(), 11); // another group
}

// A row left out (one about to be removed) keeps its cells, and its width
// still counts for the others.
TEST(LadderLayout, PadGroupRowsLeavesOutRowsButCountsTheirWidth) {
    CLadderProgram program;
    BuildRows(program, {". X:X0| (:Y0", ". .| . . . . . .", ". X:X1 (:Y1", kEmpty});
    const CLadderRow* leftOut = program.rows[1].get();
    // Rows to leave out are named by address, so the pointer must come from the program's own row.
    const std::vector<const CLadderRow*> leaveOut = {leftOut};
    program.PadGroupRows(0, leaveOut);
    // The width of 8 cells comes from the row left out; the other two rows have 3 cells each and
    // get five lines before their coils.
    EXPECT_EQ(DescribeRow(*program.rows[0]), ". X:X0| - - - - - (:Y0");
    EXPECT_EQ(DescribeRow(*program.rows[1]), ". .| . . . . . .");
    EXPECT_EQ(DescribeRow(*program.rows[2]), ". X:X1 - - - - - (:Y1");
}

TEST(LadderLayout, JoiningWithoutConnectorsOnlyWidensTheGroup) {
    CLadderProgram program;
    BuildRows(program, {". X:X0| - - - - - - - - - - (:Y0", ". X:X1 - - - - - - - - (:Y1", kEmpty});
    // The join takes its network from this list, so the entry must be there before the call.
    program.networkRanges = {{0, 1}};
    program.JoinContinuedRows(0, NetworkList::Ranges);
    EXPECT_EQ(DescribeRow(*program.rows[1]), ". X:X1 - - - - - - - - - - (:Y1");
    EXPECT_EQ(program.rowCount, 3);
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderLayout, JoiningAWrappedRungRestoresTheLongRow) {
    CLadderProgram program;
    // Both connectors disappear in the join. Column 1 of the continuation lands on column 9, where
    // the end connector was, so a cell at column c moves to c + 8: X9 goes from 1 to 9 and the
    // coil from 8 to 16.
    BuildRows(program, {
                           ". X:X0 X:X1 X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 X:X8 >:000",
                           ". >:000 X:X9 X:X10 X:X11 X:X12 X:X13 X:X14 - (:Y0 .",
                           ". X:X20 - - - - - - - - (:Y1",
                           kEmpty,
                       });
    program.networkRanges = {{0, 1}, {2, 2}};
    ASSERT_EQ(program.rowGroups, (Ranges{{0, 1}, {2, 2}, {3, 3}}));
    program.JoinContinuedRows(0, NetworkList::Ranges);
    EXPECT_EQ(
        DescribeRows(program),
        (Rows{". X:X0 X:X1 X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 X:X8 X:X9 X:X10 X:X11 X:X12 X:X13 X:X14 - (:Y0 .",
              ". X:X20 - - - - - - - - (:Y1", kEmpty}));
    EXPECT_EQ(program.rows[0]->GetCellAt(9)->text, "X9");
    // The last cell of the continuation was at column 9, and 9 + 8 is 17.
    EXPECT_EQ(program.rows[0]->cells.back()->column, 17);
    // Two rows became one, so the first entry shrinks to one row and the later network moves up by
    // one.
    EXPECT_EQ(program.networkRanges, (Ranges{{0, 0}, {1, 1}}));
    EXPECT_EQ(program.rowGroups, (Ranges{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderLayout, JoiningWidensEveryRowOfTheGroup) {
    CLadderProgram program;
    BuildRows(program, {
                           ". X:X0| X:X1 - - - - - - - >:000",
                           ". X:X2 . . . . . . . . .",
                           ". >:000 X:X9 - - - - - - - (:Y0",
                           kEmpty,
                       });
    program.compiledNetworks = {{0, 2, 0, 9, 0, 0, {"LD X0"}}};
    program.JoinContinuedRows(0, NetworkList::Compiled);
    // The row between the two parts is widened with empty cells, since its output cell is empty,
    // up to the 19 cells of the joined row.
    EXPECT_EQ(DescribeRows(program), (Rows{". X:X0| X:X1 - - - - - - - X:X9 - - - - - - - (:Y0",
                                           ". X:X2 . . . . . . . . . . . . . . . . .", kEmpty}));
    // The network stays in the compiled list and loses the row that was joined away.
    EXPECT_EQ(program.compiledNetworks[0].Range(), (RowRange{0, 1}));
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderLayout, JoiningBringsTheOutputCommentBackAboveTheJoinedRow) {
    CLadderProgram program;
    BuildRows(program, {". X:X0 - - - - - - - - >:000", "<lamp", ". >:000 - - - - - - - - (:Y0", kEmpty});
    program.networkRanges = {{0, 2}};
    program.JoinContinuedRows(0, NetworkList::Ranges);
    // The comment stood between the two parts. It ends up above the joined row because that row
    // now holds the coil it belongs to.
    EXPECT_EQ(DescribeRows(program), (Rows{"<lamp", ". X:X0 - - - - - - - - - - - - - - - - (:Y0", kEmpty}));
    EXPECT_LADDER_CONSISTENT(program);
}

// A continuation row that a link from the row above still reaches stays
// after the join, as wide as it was, every cell after the first empty; joined
// alone or with every network at once.
TEST(LadderLayout, JoiningKeepsAnEmptiedRowThatALinkStillReaches) {
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "every network at once" : "one network");
        CLadderProgram program;
        BuildRows(program, {". X:X0 - - >:000", ". X:X1| - - .", ". >:000 X:X5 - (:Y0", kEmpty});
        program.networkRanges = {{0, 2}};
        if (all)
            program.JoinAllContinuedRows();
        else
            program.JoinContinuedRows(0, NetworkList::Ranges);
        // The link of X1 leads into the third row, so removing that row would leave the link
        // without its target. Only the first row changes its width.
        EXPECT_EQ(DescribeRows(program),
                  (Rows{". X:X0 - - X:X5 - (:Y0", ". X:X1| - - .", ". . . . .", kEmpty}));
        for (int32_t i = 0; i < program.rows[2]->CellCount(); ++i)
            EXPECT_EQ(program.rows[2]->cells[size_t(i)]->column, i - 1);
        EXPECT_LADDER_CONSISTENT(program);
    }
}

TEST(LadderLayout, JoiningMovesABranchOfTheContinuationBesideTheJoinedRow) {
    CLadderProgram program;
    // The link of the start connector at column 0 moves to column 8 of the joined row, and X6
    // moves from column 1 to 9. The row of X1 is empty there, so it can take the branch and no
    // extra row is needed.
    BuildRows(program, {
                           ". X:X0| - - - - - - - - >:000",
                           ". X:X1 . . . . . . . . .",
                           ". >:000| X:X5| - - - - - - - (:Y0",
                           ". . X:X6 . . . . . . . .",
                           kEmpty,
                       });
    program.networkRanges = {{0, 3}};
    program.JoinContinuedRows(0, NetworkList::Ranges);
    EXPECT_EQ(DescribeRows(program), (Rows{
                                         ". X:X0| - - - - - - - -| X:X5| - - - - - - - (:Y0",
                                         ". X:X1 . . . . . . . . X:X6 . . . . . . . .",
                                         kEmpty,
                                     }));
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderLayout, JoiningRefusesToOverwriteAnOutputWithABranch) {
    CLadderProgram program;
    // X6 would land at column 9 of the second row, where the coil Y1 stands. The row added for it
    // also carries a link at column 0, so that X0 is still connected to X1 two rows further down.
    BuildRows(program, {
                           ". X:X0| - - - - - - - - >:000",
                           ". X:X1 - - - - - - - - (:Y1",
                           ". >:000| X:X5| - - - - - - - (:Y0",
                           ". . X:X6 . . . . . . . .",
                           kEmpty,
                       });
    program.networkRanges = {{0, 3}};
    program.JoinContinuedRows(0, NetworkList::Ranges);
    // The branch gets a row of its own above the row with the coil.
    EXPECT_EQ(DescribeRows(program), (Rows{
                                         ". X:X0| - - - - - - - -| X:X5| - - - - - - - (:Y0",
                                         ". .| . . . . . . . . X:X6 . . . . . . . .",
                                         ". X:X1 - - - - - - - - - - - - - - - - (:Y1",
                                         kEmpty,
                                     }));
    EXPECT_LADDER_CONSISTENT(program);
}

} // namespace
} // namespace qv
