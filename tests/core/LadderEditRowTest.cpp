// Vertical links, clearing elements, cell insertion and deletion and
// connector cells of the ladder row editing operations.
#include "core/ladder/CLadderProgram.h"
#include "support/LadderEditHarness.h"
#include "support/LadderInvariants.h"
#include "support/LadderRowText.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::EditCase;

// Row texts list one cell per word, starting with the label cell at column -1, so these six cells
// are the label, columns 0 to 3 and output column 4. X: is a contact, (: a coil, >: a connector
// and - a line; a | after a cell is a link at its right edge down to the next row. =:, c: and C:
// make up a comparison, B:, b: and E: a box, with #3 giving its length in cells. A row starting
// with < is an output comment.
const char* const kLadderEditRowTrailing = ". . . . . .";

// Each case applies one statement at one cursor position to freshly given rows, so a case can be
// added or moved without touching the others.
TEST(LadderEditRow, Cases) {
    // The fields are: what is tested, the rows before, cursor row and column, the statement, the
    // rows after, the refusal code, and cursor row and column after. Cases that are refused or
    // ignored give {} for the rows after. Code 31 marks a refused link; a link tried at the label
    // column, output column or inside a box is ignored with code 0. Clearing the coil at (2, 4)
    // ends at (1, 4), because the output comment in row 1 goes too and the coil's row moves up.
    const EditCase cases[] = {
        // clang-format off
        {"a link from the last row is refused",
         {". X:X0 - - - (:Y0", kLadderEditRowTrailing}, 1, 1, "LINK",
         {}, 31, 1, 1},
        {"a link from the row above the trailing row first inserts a row",
         {". X:X0 - - - (:Y0", kLadderEditRowTrailing}, 0, 0, "LINK",
         {". X:X0| - - - (:Y0", kLadderEditRowTrailing, kLadderEditRowTrailing}, 0, 0, 0},
        {"no link at the label column",
         {". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", kLadderEditRowTrailing}, 0, -1, "LINK",
         {}, 0, 0, -1},
        {"no link at the output column",
         {". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", kLadderEditRowTrailing}, 0, 4, "LINK",
         {}, 0, 0, 4},
        {"a link from a comparison leaves it at its last cell",
         {". =:=#3 c:D0 C:K1 - (:Y0", ". X:X1 - - - (:Y1", kLadderEditRowTrailing}, 0, 0, "LINK",
         {". =:=#3 c:D0 C:K1| - (:Y0", ". X:X1 - - - (:Y1", kLadderEditRowTrailing}, 0, 0, 0},
        {"a link may not land inside a comparison",
         {". X:X0 - - - (:Y0", ". =:=#3 c:D0 C:K1 - (:Y1", kLadderEditRowTrailing}, 0, 1, "LINK",
         {}, 31, 0, 1},
        {"a link may not land on a comparison head",
         {". X:X0 - - - (:Y0", ". =:=#3 c:D0 C:K1 - (:Y1", kLadderEditRowTrailing}, 0, 0, "LINK",
         {}, 31, 0, 0},
        {"a link may not land inside a box",
         {". X:X0 - - - (:Y0", ". X:X1 . B:MOV#3 b:D0 E:D1", kLadderEditRowTrailing}, 0, 3, "LINK",
         {}, 31, 0, 3},
        {"no link leaves a box",
         {". X:X1 . B:MOV#3 b:D0 E:D1", ". X:X0 - - - (:Y0", kLadderEditRowTrailing}, 0, 3, "LINK",
         {}, 0, 0, 3},
        {"joining a narrower network widens it by one column before its output",
         {". X:X0 - - - (:Y0", ". X:X1 - - - - (:Y1", ". . . . . . ."}, 0, 0, "LINK",
         {". X:X0| - - - - (:Y0", ". X:X1 - - - - (:Y1", ". . . . . . ."}, 0, 0, 0},
        {"joining a narrower network that ends in a box opens the column before the box",
         {". X:X0 . B:MOV#3 b:D0 E:D1", ". X:X1 - - - - (:Y1", ". . . . . . ."}, 0, 0, "LINK",
         {". X:X0| . - B:MOV#3 b:D0 E:D1", ". X:X1 - - - - (:Y1", ". . . . . . ."}, 0, 0, 0},
        {"a link crosses a comment row down to the next normal row",
         {". X:X0 - - - (:Y0", "<note", ". X:X1 - - - (:Y1", kLadderEditRowTrailing}, 0, 0, "LINK",
         {". X:X0| - - - (:Y0", "<note", ". X:X1 - - - (:Y1", kLadderEditRowTrailing}, 0, 0, 0},
        {"clearing a link",
         {". X:X0| - - - (:Y0", ". X:X1 - - - (:Y1", kLadderEditRowTrailing}, 0, 0, "UNLINK",
         {". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", kLadderEditRowTrailing}, 0, 0, 0},
        {"clearing a coil takes the output comment above along",
         {". X:X0 - - - (:Y0", "<out", ". X:X1 - - - (:Y1", kLadderEditRowTrailing}, 2, 4, "CLEAR",
         {". X:X0 - - - (:Y0", ". X:X1 - - - .", kLadderEditRowTrailing}, 0, 1, 4},
        {"clearing a box takes the output comment above along",
         {". X:X0 - - - (:Y0", "<out", ". X:X1 . B:MOV#3 b:D0 E:D1", kLadderEditRowTrailing}, 2, 2, "CLEAR",
         {". X:X0 - - - (:Y0", ". X:X1 . . . .", kLadderEditRowTrailing}, 0, 1, 2},
        {"clearing a contact keeps the output comment",
         {". X:X0 - - - (:Y0", "<out", ". X:X1 - - - (:Y1", kLadderEditRowTrailing}, 2, 0, "CLEAR",
         {". X:X0 - - - (:Y0", "<out", ". . - - - (:Y1", kLadderEditRowTrailing}, 0, 2, 0},
        {"clearing a comparison at its head clears all of it",
         {". =:=#3 c:D0 C:K1 - (:Y0", kLadderEditRowTrailing}, 0, 0, "CLEAR",
         {". . . . - (:Y0", kLadderEditRowTrailing}, 0, 0, 0},
        {"clearing a comparison at a later cell clears that cell",
         {". =:=#3 c:D0 C:K1 - (:Y0", kLadderEditRowTrailing}, 0, 1, "CLEAR",
         {". =:=#3 . C:K1 - (:Y0", kLadderEditRowTrailing}, 0, 0, 1},
        {"clearing a start connector",
         {". X:X0 - - - >:001", ". >:001 - - - (:Y0", kLadderEditRowTrailing}, 1, 0, "CLEAR",
         {". X:X0 - - - >:001", ". . - - - (:Y0", kLadderEditRowTrailing}, 0, 1, 0},
        {"a connector in the output column moves the cursor to the next row",
         {". X:X0 - - - .", kLadderEditRowTrailing}, 0, 4, "CONNECTOR 001",
         {". X:X0 - - - >:001", kLadderEditRowTrailing}, 0, 1, 0},
        {"a start connector moves the cursor one column right",
         {". X:X0 - - - >:001", ". . - - - (:Y0", kLadderEditRowTrailing}, 1, 0, "CONNECTOR 001",
         {". X:X0 - - - >:001", ". >:001 - - - (:Y0", kLadderEditRowTrailing}, 0, 1, 1},
        {"a connector number has three digits",
         {". X:X0 - - - .", kLadderEditRowTrailing}, 0, 4, "CONNECTOR 12",
         {}, 0, 0, 4},
        // clang-format on
    };
    for (const EditCase& c : cases)
        test::RunEditCase(c);
}

TEST(LadderEditRow, ClearingAMissingLinkStillRunsTheUpkeep) {
    CLadderProgram program(ProgramSfcBlock);
    test::BuildEditableProgram(program, {". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", kLadderEditRowTrailing});
    // Rows 0 and 1 are entered as one compiled network although no link joins them. The ranges are
    // emptied so that these rows are not listed twice.
    program.compiledNetworks = {{0, 1, 0, 5}};
    program.networkRanges.clear();
    // Column 1 of row 0 has no link, so whatever changes from here on comes from the upkeep and
    // not from a cell.
    program.rows[0]->ClearVerticalLink(1);
    EXPECT_EQ(program.linkRemoved, 1);
    // One sum checks that none of the other four flags was raised.
    EXPECT_EQ(program.linkAdded + program.cellChanged + program.connectorRead + program.textCellCleared, 0);
    // The upkeep ran: the network is no longer compiled, and with no link
    // left on row 0 it falls apart.
    EXPECT_TRUE(program.compiledNetworks.empty());
    EXPECT_EQ(program.networkRanges, (std::vector<RowRange>{{0, 0}, {1, 1}}));
}

TEST(LadderEditRow, ClearingAStartConnectorRaisesItsOwnFlag) {
    CLadderProgram program(ProgramSfcBlock);
    test::BuildEditableProgram(program, {". X:X0 - - - >:001", ". >:001 - - - (:Y0", kLadderEditRowTrailing});
    // The start connector in column 0 raises textCellCleared and leaves cellChanged alone; the
    // contact cleared next does the reverse.
    program.rows[1]->ClearElementAt(0);
    EXPECT_EQ(program.textCellCleared, 1);
    EXPECT_EQ(program.cellChanged, 0);
    program.rows[0]->ClearElementAt(0);
    // The flag of the first call is back at 0: the flags describe the latest edit and do not add
    // up over several.
    EXPECT_EQ(program.textCellCleared, 0);
    EXPECT_EQ(program.cellChanged, 1);
}

TEST(LadderEditRow, OutputCommentOfAGroupWithoutNormalRowStays) {
    // A comment row at the very end forms a group of its own: the coil below
    // it is the trailing row's, so nothing is cleared at all.
    CLadderProgram program(ProgramSfcBlock);
    test::BuildRows(program, {". X:X0 - - - (:Y0", "<out", ". . . . (:Y1"});
    // Set by hand, because grouping derived from the rows would put the comment at the head of the
    // row below it, giving {1, 2}. Only with {1, 1} does a group without a normal row exist.
    program.rowGroups = {{0, 0}, {1, 1}, {2, 2}};
    const std::string before = test::ProgramState(program);
    program.rows[2]->ClearElementAt(4);
    EXPECT_EQ(test::ProgramState(program), before);
}

TEST(LadderEditRow, BlankCellInsertion) {
    CLadderProgram program(ProgramSfcBlock);
    // Seven cells: the contact is at column 0, an empty cell at 1, the comparison at 2 to 4 and
    // the coil at 5. The columns in the calls below count the cells inserted before them.
    test::BuildEditableProgram(program, {". X:X0| . =:=#3 c:D0 C:K1| (:Y0", kLadderEditRowTrailing});
    CLadderRow& row = *program.rows[0];
    // Before an occupied cell a line, before an empty cell an empty cell.
    ASSERT_EQ(row.InsertBlankCell(0, 0), 1);
    EXPECT_EQ(test::DescribeRow(row), ". - X:X0| . =:=#3 c:D0 C:K1| (:Y0");
    // The first insertion moved the contact to column 1, so column 2 is the empty cell behind it.
    // The contact keeps its link.
    ASSERT_EQ(row.InsertBlankCell(2, 0), 1);
    EXPECT_EQ(test::DescribeRow(row), ". - X:X0| . . =:=#3 c:D0 C:K1| (:Y0");
    // Behind a comparison's end the link at its right edge moves to the new cell.
    ASSERT_EQ(row.InsertBlankCell(7, 1), 1);
    // After two insertions the comparison covers columns 4 to 6 and the coil is at 7. The second
    // argument is 1 in this call, where the link moves from K1 to the new line.
    EXPECT_EQ(test::DescribeRow(row), ". - X:X0| . . =:=#3 c:D0 C:K1 -| (:Y0");
    // A column past the end of the row returns 0 and adds nothing: 7 cells and three insertions
    // make the 10 counted next.
    EXPECT_EQ(row.InsertBlankCell(20, 0), 0);
    EXPECT_EQ(row.CellCount(), 10);
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderEditRow, CellDeletion) {
    CLadderProgram program(ProgramSfcBlock);
    test::BuildEditableProgram(program, {". X:X0| X:X1 - - (:Y0", ". X:X2 - - - (:Y1", kLadderEditRowTrailing});
    CLadderRow& row = *program.rows[0];
    // The output column: the cell goes, no link is looked at.
    ASSERT_EQ(row.DeleteCell(4), 1);
    EXPECT_EQ(test::DescribeRow(row), ". X:X0| X:X1 - -");
    // Another column loses its link first, with the upkeep.
    ASSERT_EQ(row.DeleteCell(0), 1);
    EXPECT_EQ(test::DescribeRow(row), ". X:X1 - -");
    // The link at column 0 belonged to the deleted cell; without its removal the row below would
    // still be joined to a row that no longer leads to it.
    EXPECT_EQ(program.linkRemoved, 1);
    // Four cells are left, so column 7 does not exist and 0 is returned.
    EXPECT_EQ(row.DeleteCell(7), 0);
    EXPECT_LADDER_CONSISTENT(program);
    // With the link gone the two rows no longer belong together, and the row groups must show
    // that.
    EXPECT_EQ(test::CheckGroupsMatchRows(program), "");
}

TEST(LadderEditRow, ReportsWhatToRedraw) {
    CLadderProgram program(ProgramSfcBlock);
    test::BuildEditableProgram(program, {". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", kLadderEditRowTrailing});
    test::RecordingEditListener listener;
    program.SetEditListener(&listener);

    // Row 1 stands right above the trailing row, so a row is inserted before the link is set. The
    // report therefore covers rows 1 to 2 and asks for a new layout.
    program.rows[1]->SetVerticalLink(0);
    ASSERT_EQ(listener.reports.size(), 1u);
    EXPECT_EQ(listener.reports[0].firstRow, 1);
    EXPECT_EQ(listener.reports[0].lastRow, 2);
    EXPECT_TRUE(listener.reports[0].relayout) << "a row was inserted";

    // Row 1 is already there to take the link and is equally wide, so no row or column is added
    // and row 0 alone is reported.
    program.rows[0]->SetVerticalLink(0);
    ASSERT_EQ(listener.reports.size(), 2u);
    EXPECT_EQ(listener.reports[1].firstRow, 0);
    EXPECT_EQ(listener.reports[1].lastRow, 0);
    EXPECT_FALSE(listener.reports[1].relayout);

    // The index is taken from rowCount again because the first link added a row: the last row is
    // now 3, not 2.
    program.rows[program.rowCount - 1]->SetVerticalLink(0);
    EXPECT_EQ(listener.reports.size(), 2u) << "a refusal reports no change";
    EXPECT_EQ(listener.refusals, std::vector<int32_t>{31});
}

TEST(LadderEditRow, WithoutAListenerARefusalIsShownInAMessageBox) {
    test::ScriptedUiServices ui;
    CLadderProgram program(ProgramSfcBlock);
    // A new program already has a row 0 with no row below it to link to, so no rows need building
    // to get refusal 31.
    program.rows[0]->SetVerticalLink(0);
    ASSERT_EQ(ui.shown.size(), 1u);
    // The row keeps the text and code of its refusal, so they can still be read after the message
    // was shown.
    EXPECT_EQ(ui.shown[0], program.rows[0]->errorText);
    EXPECT_EQ(program.rows[0]->errorCode, 31);
}

} // namespace
} // namespace qv
