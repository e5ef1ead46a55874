// Contacts, lines, inverters, labels and the output-column elements placed by
// the ladder row editing operations.
#include "core/ladder/CLadderProgram.h"
#include "support/LadderEditHarness.h"
#include "support/LadderInvariants.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::EditCase;

// Six cells are columns -1 to 4, which makes column 4 the output column. The wide form has one
// more cell and stands for a network that gained a column, with the output at column 5.
const char* const kTrailing = ". . . . . .";
const char* const kWideTrailing = ". . . . . . .";

// Each case builds its rows, puts the cursor in place, applies one statement and compares the
// resulting rows, the refusal code and the new cursor. A placed contact moves the cursor one
// column on; a coil or other output moves it to column 0 of the next row.
TEST(LadderEditContact, Cases) {
    // Fields are name, rows, cursor row and column, statement, expected rows, refusal code (0 when
    // placed), and cursor row and column afterwards. Refused cases give no expected rows and keep
    // the cursor. In a row "." is an empty cell, "-" a line, and "|" after a cell a link from its
    // right edge to the row below. ORF X001 at column 2 therefore marks columns 1 and 2 of the row
    // above, the two edges of its own column, while at column 0 only the right edge is linked.
    const EditCase cases[] = {
        // clang-format off
        {"ORI on the first normal row is refused",
         {". X:X0 - - - (:Y0", kTrailing}, 0, 1, "ORI X001",
         {}, 31, 0, 1},
        {"ORI on the trailing row under a comparison is refused",
         {". =:=#3 c:D0 C:K1 - (:Y0", kTrailing}, 1, 1, "ORI X001",
         {}, 35, 1, 1},
        {"ORI on the trailing row under a box is refused",
         {". X:X0 . B:MOV#3 b:D0 E:D1", kTrailing}, 1, 2, "ORI X001",
         {}, 34, 1, 2},
        {"ORI on another row under a box is refused",
         {". X:X0 . B:MOV#3 b:D0 E:D1", ". X:X1 . . . .", kTrailing}, 1, 2, "ORI X001",
         {}, 34, 1, 2},
        {"a contact typed on the trailing row goes into a new row",
         {". X:X0 - - - (:Y0", kTrailing}, 1, 0, "LD X000",
         {". X:X0 - - - (:Y0", ". X:X000 . . . .", kTrailing}, 0, 1, 1},
        {"a parallel contact at column 0 links the right edge of column 0 only",
         {". X:X0 - - - (:Y0", kTrailing}, 1, 0, "OR X001",
         {". X:X0| - - - (:Y0", ". X:X001 . . . .", kTrailing}, 0, 1, 1},
        {"a parallel contact links both edges of its column",
         {". X:X0 - - - (:Y0", kTrailing}, 1, 2, "ORF X001",
         {". X:X0 -| -| - (:Y0", ". . . v:X001 . .", kTrailing}, 0, 1, 3},
        {"the parallel tool hangs a contact under the row above",
         {". X:X0 X:X1 - - (:Y0", ". X:X2 . . . .", kTrailing}, 1, 1, "ORTOOL X5",
         {". X:X0| X:X1| - - (:Y0", ". X:X2 X:X5 . . .", kTrailing}, 0, 1, 2},
        {"a contact over a start connector ends the continuation",
         {". X:X0 - - - >:001", ". >:001 - - - (:Y0", kTrailing}, 1, 0, "LD X5",
         {". X:X0 - - - >:001", ". X:X5 - - - (:Y0", kTrailing}, 0, 1, 1},
        {"a coil whose line runs over a start connector ends the continuation",
         {". X:X0 - - - >:001", ". >:001 . . . .", kTrailing}, 1, 0, "OUT Y1",
         {". X:X0 - - - >:001", ". - - - - (:Y1", kTrailing}, 0, 2, 0},
        {"a contact over a comparison head leaves lines",
         {". =:=#3 c:D0 C:K1 - (:Y0", kTrailing}, 0, 0, "AND X5",
         {". X:X5 - - - (:Y0", kTrailing}, 0, 0, 1},
        {"a contact over a later cell of a comparison replaces the comparison",
         {". =:=#3 c:D0 C:K1 - (:Y0", kTrailing}, 0, 2, "ANI X5",
         {". /:X5 - - - (:Y0", kTrailing}, 0, 0, 1},
        {"a contact over a box head leaves empty cells",
         {". X:X0 . B:MOV#3 b:D0 E:D1", kTrailing}, 0, 2, "ANDP X5",
         {". X:X0 . ^:X5 . .", kTrailing}, 0, 0, 3},
        {"a contact in the output column makes room",
         {". X:X0 - - - (:Y0", kTrailing}, 0, 4, "AND X1",
         {". X:X0 - - - X:X1 (:Y0", kWideTrailing}, 0, 0, 5},
        {"a parallel contact in the output column under a coil is refused",
         {". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", kTrailing}, 1, 4, "OR X2",
         {}, 31, 1, 4},
        {"a parallel contact in the output column widens the network and links",
         {". X:X0| - - - X:X3", ". X:X1 - - - (:Y1", kTrailing}, 1, 4, "OR X2",
         {". X:X0| - - -| -| X:X3", ". X:X1 - - - X:X2 (:Y1", kWideTrailing}, 0, 1, 5},
        {"a line on a box middle replaces the whole box",
         {". X:X0 . B:MOV#3 b:D0 E:D1", kTrailing}, 0, 3, "-",
         {". X:X0 . - . .", kTrailing}, 0, 0, 4},
        {"a line on a comparison end replaces it with lines",
         {". =:=#3 c:D0 C:K1 - (:Y0", kTrailing}, 0, 2, "-",
         {". - - - - (:Y0", kTrailing}, 0, 0, 3},
        {"a line in the output column opens a column",
         {". X:X0 . . . .", kTrailing}, 0, 4, "-",
         {". X:X0 . . . - .", kWideTrailing}, 0, 0, 5},
        {"an inverter",
         {". X:X0 . . . (:Y0", kTrailing}, 0, 1, "INV",
         {". X:X0 I . . (:Y0", kTrailing}, 0, 0, 2},
        {"a line typed on the trailing row",
         {". X:X0 - - - (:Y0", kTrailing}, 1, 1, "-",
         {". X:X0 - - - (:Y0", ". . - . . .", kTrailing}, 0, 1, 2},
        {"a label",
         {". X:X0 . . . (:Y0", kTrailing}, 0, -1, "LABEL P0",
         {"L:P0 X:X0 . . . (:Y0", kTrailing}, 0, 0, 0},
        {"a label typed on the trailing row",
         {". X:X0 - - - (:Y0", kTrailing}, 1, -1, "LABEL I001",
         {". X:X0 - - - (:Y0", "L:I001 . . . . .", kTrailing}, 0, 1, 0},
        {"a timer coil keeps its set value",
         {". X:X0 . . . .", kTrailing}, 0, 1, "OUT T0 K10",
         {". X:X0 - - - (:T0 K10", kTrailing}, 0, 1, 0},
        {"an inverted coil",
         {". X:X0 . . . .", kTrailing}, 0, 1, "OUTI Y1",
         {". X:X0 - - - (/:Y1", kTrailing}, 0, 1, 0},
        {"a coil typed on the trailing row",
         {". X:X0 - - - (:Y0", kTrailing}, 1, 0, "OUT Y001",
         {". X:X0 - - - (:Y0", ". - - - - (:Y001", kTrailing}, 0, 2, 0},
        {"the line to an output starts at column 0 at the earliest",
         {"L:P0 X:X0 . . . .", kTrailing}, 0, -1, "OUT Y0",
         {"L:P0 - - - - (:Y0", kTrailing}, 0, 1, 0},
        {"the line to an output takes a comparison it starts inside along",
         {". X:X0 =:=#3 c:D0 C:K1 .", kTrailing}, 0, 2, "OUT Y0",
         {". X:X0 - - - (:Y0", kTrailing}, 0, 1, 0},
        {"a one-cell instruction",
         {". X:X0 . . . .", kTrailing}, 0, 1, "FEND",
         {". X:X0 - - - S:FEND", kTrailing}, 0, 1, 0},
        {"END typed on the trailing row",
         {". X:X0 - - - (:Y0", kTrailing}, 1, 0, "END",
         {". X:X0 - - - (:Y0", ". - - - - END", kTrailing}, 0, 2, 0},
        // clang-format on
    };
    for (const EditCase& c : cases)
        test::RunEditCase(c);
}

TEST(LadderEditContact, StandaloneProgram) {
    // Eleven cells, columns -1 to 9, so the output column is 9 here instead of 4. The contact
    // still lands in a new row above the trailing one, and the closing true is a field the cases
    // of the table leave out.
    const char* const trailing = ". . . . . . . . . . .";
    test::RunEditCase({"a contact typed into a fresh program",
                       {trailing},
                       0,
                       0,
                       "LD X000",
                       {". X:X000 . . . . . . . . .", trailing},
                       0,
                       0,
                       1,
                       true});
}

// The editor in insert mode opens a column at the cursor before it places a
// contact; a contact that is not placed takes that column back.
class LadderEditInsertMode : public ::testing::Test {
protected:
    // Refusals are reported through the listener and not by the return value, so a test needs it
    // to tell a refusal from a silent failure.
    void SetUp() override { program.SetEditListener(&listener); }

    CLadderProgram program{ProgramSfcBlock};
    test::RecordingEditListener listener;
};

TEST_F(LadderEditInsertMode, ARefusedContactLeavesTheProgramAsBeforeTheColumn) {
    // The second row's comparison takes its blank behind its end, and the
    // network was compiled.
    test::BuildEditableProgram(program, {". X:X0| X:X1 - - (:Y0", ". X:X2 =:=#3 c:D0 C:K1 (:Y1", kTrailing});
    program.networkRanges.clear();
    // Gives the program a compiled network that taking the column back must not disturb.
    program.compiledNetworks = {{0, 1, 0, 9, 0, 0, {"LD X0", "AND X1"}}};
    program.cursorColumn = 2;
    // Taken before the column is opened, with the cursor already at column 2, so the comparison at
    // the end covers the opening and the taking back together.
    const std::string before = test::ProgramState(program);

    // Column 2 lies inside the comparison of the second row, which covers columns 1 to 3 and must
    // not be split. Its blank goes to column 4 instead, so taking the column back cannot simply
    // delete column 2 from each row.
    program.InsertColumnInNetwork(0, 2);
    ASSERT_EQ(test::DescribeRows(program)[1], ". X:X2 =:=#3 c:D0 C:K1 - (:Y1");
    // Puts the cursor on the opened column again, wherever the insertion left it, since the
    // statement is applied at the cursor.
    program.cursorColumn = 2;
    // The closing 1 selects insert mode, and a return of 0 means nothing was placed. Code 31
    // follows because the first row has no row above it to be parallel to.
    EXPECT_EQ(test::ApplyStatement(program, "ORI X5", nullptr, 1), 0);
    EXPECT_EQ(listener.refusals, std::vector<int32_t>{31});
    EXPECT_EQ(test::ProgramState(program), before);
    EXPECT_LADDER_CONSISTENT(program);
}

TEST_F(LadderEditInsertMode, AFailedContactTakesTheColumnBackSilently) {
    // Parallel under nothing: the row above has no cell at the column.
    test::BuildEditableProgram(program, {". X:X0 - -", ". X:X1 X:X2 - - (:Y1", kTrailing});
    program.cursorRow = 1;
    program.cursorColumn = 3;
    const std::string before = test::ProgramState(program);
    program.InsertColumnInNetwork(1, 3);
    program.cursorColumn = 3;
    EXPECT_EQ(test::ApplyStatement(program, "OR X5", nullptr, 1), 0);
    // This failure returns 0 without any refusal code, so a caller that watches only the listener
    // would miss it. The opened column still has to go.
    EXPECT_TRUE(listener.refusals.empty());
    EXPECT_EQ(test::ProgramState(program), before);
}

// X1 moves to column 2 and X5 fills the gap at column 1, so the network grows by one column only.
// If the contact opened a cell of its own, the row would be one cell longer than the wide trailing
// row.
TEST_F(LadderEditInsertMode, APlacedContactTakesTheOpenedCell) {
    test::BuildEditableProgram(program, {". X:X0 X:X1 - - (:Y0", kTrailing});
    program.cursorColumn = 1;
    program.InsertColumnInNetwork(0, 1);
    program.cursorColumn = 1;
    EXPECT_EQ(test::ApplyStatement(program, "AND X5", nullptr, 1), 1);
    EXPECT_EQ(test::DescribeRows(program),
              (std::vector<std::string>{". X:X0 X:X5 X:X1 - - (:Y0", kWideTrailing}));
    EXPECT_EQ(program.cursorColumn, 2);
    EXPECT_LADDER_CONSISTENT(program);
}

// A start connector has to stay at column 0, so its row gets the new line at column 1, while the
// other row gets it at column 0. The link of X0 moves along with its contact.
TEST_F(LadderEditInsertMode, AColumnOpenedAtColumnZeroKeepsStartConnectors) {
    test::BuildEditableProgram(program, {". X:X0| - - - (:Y0", ". >:001 X:X1 - - (:Y1", kTrailing});
    program.InsertColumnInNetwork(0, 0);
    EXPECT_EQ(test::DescribeRows(program),
              (std::vector<std::string>{". - X:X0| - - - (:Y0", ". >:001 - X:X1 - - (:Y1", kWideTrailing}));
    program.cursorRow = 1;
    // The cursor stands on the connector, where a contact would normally replace it and end the
    // continuation. In insert mode the contact must go to column 1 instead, the cell that was
    // opened for this row.
    program.cursorColumn = 0;
    EXPECT_EQ(test::ApplyStatement(program, "AND X5", nullptr, 1), 1);
    EXPECT_EQ(test::DescribeRows(program)[1], ". >:001 X:X5 X:X1 - - (:Y1")
        << "the contact takes the opened cell";
    // An empty string means that the groups and the rows agree.
    EXPECT_EQ(test::CheckGroupsMatchRows(program), "");
}

TEST(LadderEditContact, CommentsComeFromTheStore) {
    CLadderProgram program(ProgramSfcBlock);
    test::BuildEditableProgram(program, {". X:X0 . . . .", kTrailing});
    test::MapComments store;
    store.comments = {{"X001", "start"}, {"T0", "delay"}, {"P3", "loop"}};
    program.cursorColumn = 1;
    test::ApplyStatement(program, "AND X001", &store);
    CLadderRow& row = *program.rows[0];
    // Cells are indexed from column -1, so cells[2] is column 1, where the contact was placed.
    EXPECT_EQ(row.cells[2]->commentText, "start");
    EXPECT_EQ(row.lastCommentText, "start");

    // Placing the contact moved the cursor, so both coordinates are set again before the next
    // statement.
    program.cursorRow = 0;
    program.cursorColumn = 2;
    // Lower-case input is stored in upper case. The comment is looked up for T0 alone; with the
    // set value K10 included, the store would find nothing.
    test::ApplyStatement(program, "OUT t0 k10", &store);
    // The coil goes to the output column, 4, which is cells[5], although the cursor was at column
    // 2. Columns 2 and 3 become the line leading to it.
    const CLadderCell& coil = *row.cells[5];
    EXPECT_EQ(coil.text, "T0 K10");
    EXPECT_EQ(coil.commentText, "delay");
    EXPECT_EQ(row.lastCommentText, "delay");
    // The line to a coil carries one blank.
    EXPECT_EQ(row.cells[3]->text, " ");
    EXPECT_EQ(row.cells[4]->text, " ");

    program.cursorRow = 0;
    // A label goes in column -1, in front of the contacts, which is cells[0].
    program.cursorColumn = -1;
    test::ApplyStatement(program, "LABEL P3", &store);
    EXPECT_EQ(row.cells[0]->commentText, "loop");
    EXPECT_EQ(row.networkStartRow, 0);
}

} // namespace
} // namespace qv
