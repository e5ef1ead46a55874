/*
 * Exercises a ladder program through its commands: deep copying, deleting or widening a column,
 * working out how many cells an element takes, and placing a comment at a row. BuildRows turns
 * short row texts into rows, a command runs, and DescribeRows turns the result back into texts for
 * comparison. In such a text the first token is column -1, the label column, and a trailing bar is
 * a link to the row below. A refused command must leave the rows as they were. Where messages are
 * checked, the scripted UI object is created first so that it can record them.
 */
#include "core/ladder/CLadderProgram.h"
#include "core/services/CResTextService.h"
#include "support/LadderEdits.h"
#include "support/LadderInvariants.h"
#include "support/LadderRowText.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::BuildRows;
using test::DescribeRow;
using test::DescribeRows;
using Rows = std::vector<std::string>;
using LadderProgramCommandsRanges = std::vector<RowRange>;

// The source is filled with values a new program does not have, such as maxColumns 12 instead of
// 10, so a field that CopyFrom skipped would show up as a difference.
TEST(LadderProgramCopy, CopyIsDeepAndIndependent) {
    CLadderProgram source;
    BuildRows(source, {"*head", ". X:X0| - (:Y0", ". X:X1 . .", ". X:X2 - (:Y2",
                       ". B:MATH#3 b:D100 E:D1+D...", ". . . ."});
    // A MATH box shows its expression shortened; the full text is the statement's.
    source.rows[4]->cells[2]->fullText = "D100";
    // Cell index is column plus one, so cells[3] is column 2, the end of the box, whose visible
    // text is only "D1+D...".
    source.rows[4]->cells[3]->fullText = "D1+D2*D3";
    source.compiledNetworks = {{0, 2, 0, 4, 1, 2, {"* head", "LD X0", "OR X1", "OUT Y0"}},
                               {3, 3, 5, 7, 0, 0, {"LD X2", "OUT Y2"}}};
    source.commentDisplayFlags = {1, 1, 0, 1};
    source.maxColumns = 12;
    source.headerImage[4] = 99;
    source.cursorRow = 3;

    CLadderProgram copy;
    copy.cursorRow = 0;
    copy.CopyFrom(source);
    EXPECT_EQ(DescribeRows(copy), DescribeRows(source));
    for (size_t r = 0; r < source.rows.size(); ++r)
        for (size_t c = 0; c < source.rows[r]->cells.size(); ++c)
            EXPECT_EQ(copy.rows[r]->cells[c]->fullText, source.rows[r]->cells[c]->fullText) << r << "/" << c;
    // The statement is built from the full texts: taking the visible ones would give "MATH D100
    // D1+D..." and lose the expression.
    EXPECT_EQ(copy.GetCellStatementText(*copy.rows[4], *copy.rows[4]->cells[1]), "MATH D100 D1+D2*D3");
    EXPECT_EQ(copy.compiledNetworks, source.compiledNetworks);
    EXPECT_EQ(copy.rowGroups, source.rowGroups);
    EXPECT_EQ(copy.commentDisplayFlags, source.commentDisplayFlags);
    EXPECT_EQ(copy.maxColumns, 12);
    EXPECT_EQ(copy.headerImage[4], 99);
    EXPECT_EQ(copy.cursorRow, 0); // the cursor is not copied
    EXPECT_LADDER_CONSISTENT(copy);

    // Now the copy is edited and the source checked again. Rows, cells or lists shared between the
    // two would let the new contact or the deleted row appear in the source.
    test::EditPlaceContact(copy, 3, 1, "M5");
    copy.DeleteRow(1);
    EXPECT_EQ(DescribeRow(*source.rows[3]), ". X:X2 - (:Y2");
    EXPECT_EQ(source.compiledNetworks.size(), 2u);
    EXPECT_EQ(source.rowCount, 6);
    EXPECT_LADDER_CONSISTENT(source);
}

TEST(LadderColumnDeletion, DeletesTheColumnAcrossThePiece) {
    CLadderProgram program;
    BuildRows(program, {". X:X0| X:X1 - (:Y0", ". X:X2 X:X3 . .", ". X:X4 X:X5 - (:Y1", ". . . . ."});
    program.compiledNetworks = {{0, 1, 0, 4, 0, 0, {}}, {2, 2, 5, 7, 0, 0, {}}};
    // Row 0 is linked to row 1, so both lose column 1 although only row 1 is named: X1 and X3 go,
    // while X5 in the unlinked row 2 stays.
    program.DeleteColumnInPiece(1, 1);
    EXPECT_EQ(DescribeRows(program),
              (Rows{". X:X0| - (:Y0", ". X:X2 . .", ". X:X4 X:X5 - (:Y1", ". . . . ."}));
    EXPECT_EQ(program.compiledNetworks.size(), 1u);
    // The changed network leaves the compiled list and becomes a plain range, because its compiled
    // form no longer matches the rows. Network 2 to 2 stays compiled.
    EXPECT_EQ(program.networkRanges, (LadderProgramCommandsRanges{{0, 1}}));
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderColumnDeletion, RefusesToCutThroughABox) {
    test::ScriptedUiServices ui;
    CLadderProgram program;
    BuildRows(program, {". X:X0| X:X1 X:X2 X:X3 - (:Y0", ". X:X4 . . B:MOV#3 b:K1 E:D0", ". . . . . . ."});
    const Rows before = DescribeRows(program);
    // Column 3 is the plain contact X3 in row 0 but the head of the MOV box in the linked row 1,
    // so a row other than the named one causes the refusal.
    program.DeleteColumnInPiece(0, 3);
    EXPECT_EQ(DescribeRows(program), before);
    EXPECT_EQ(program.messageCode, 31);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], CResTextService::Instance()->FindLadErrorStr(31));
    EXPECT_FALSE(ui.shown[0].empty());
}

TEST(LadderColumnDeletion, RowWithoutTheColumnOrOutsideTheGroupsChangesNothing) {
    test::ScriptedUiServices ui;
    CLadderProgram program;
    BuildRows(program, {". X:X0| X:X1 (:Y0", ". X:X2", ". . . ."});
    const Rows before = DescribeRows(program);
    program.DeleteColumnInPiece(0, 1); // row 1 has no column 1
    program.DeleteColumnInPiece(7, 0);
    EXPECT_EQ(DescribeRows(program), before);
    // Both calls return silently, unlike the refusals for a box and for the label column, which
    // show messages 31 and 33.
    EXPECT_TRUE(ui.shown.empty());
}

// Neither column operation moves a cell across the label column: at column
// -1 a contact would land in the label column or a label leave it, and the
// compile would drop it.
TEST(LadderColumnDeletion, LabelColumnIsNeverShifted) {
    test::ScriptedUiServices ui;
    CLadderProgram program;
    BuildRows(program, {"L:P0 X:X0| X:X1 - (:Y0", ". X:X2 . . .", ". . . . ."});
    program.networkRanges = {{0, 1}};
    const Rows before = DescribeRows(program);

    program.DeleteColumnInPiece(0, -1);
    EXPECT_EQ(DescribeRows(program), before);
    EXPECT_EQ(program.messageCode, 33);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], CResTextService::Instance()->FindLadErrorStr(33));

    // Widening reports its refusal through the return value, so the range list is checked as well
    // as the rows: a half-done change could leave either one altered.
    EXPECT_FALSE(program.WidenPiece(1, -1));
    EXPECT_EQ(DescribeRows(program), before);
    EXPECT_EQ(program.networkRanges, (LadderProgramCommandsRanges{{0, 1}}));
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderElementWidth, CellsAnElementNeeds) {
    CLadderProgram program;
    BuildRows(program, {". . . . . . . . . . .", ". X:X0 . . . . . . . . .", ". X:X0| . . . . . . . . .",
                        ". . . . . . . . . . ."});
    struct Case {
        std::vector<std::string> tokens;
        int32_t operands;
        LadderCellKind kind;
        int32_t cursorRow, cursorColumn, cells;
    };
    const std::string longToken(20, 'D');
    // Width depends on operand length and on the cursor. A 10-character MOV operand raises 4 cells
    // to 5, yet a 20-character MATH expression stays at 4, since that box shows it shortened. Row
    // 1 is a normal row here; the cursor column -2 alone makes it count as a comment row.
    const Case cases[] = {
        {{"MOV", "K1000", "D0"}, 2, CellBoxHead, 0, 0, 4},
        {{"MOV", "K1000", "D123456789"}, 2, CellBoxHead, 0, 0, 5},
        {{"MATH", "K0", longToken}, 2, CellBoxHead, 0, 0, 4},
        {{"LD>", "D0", "K10"}, 2, CellCompareHead, 0, 0, 4},  // starts an empty row
        {{"AND>", "D0", "K10"}, 2, CellCompareHead, 1, 1, 5}, // after a contact
        {{"OR>", "D0", "K10"}, 2, CellCompareHead, 3, 1, 5},  // under a link from the row above
        {{"LD>", "D0", "K10"}, 2, CellCompareHead, 1, -2, 4}, // on a comment row
        {{"LD>", "D0", longToken}, 2, CellCompareHead, 0, 0, 6},
        {{"OUT", "Y0"}, 1, CellCoil, 0, 0, 5},
    };
    for (const Case& c : cases) {
        program.cursorRow = c.cursorRow;
        program.cursorColumn = c.cursorColumn;
        EXPECT_EQ(program.GetElementCellCount(c.tokens, c.operands, c.kind), c.cells) << c.tokens[0];
    }
}

TEST(LadderBlockCommentAtRow, CommentTakesTheRowNumber) {
    CLadderProgram program;
    BuildRows(program, {". X:X0 (:Y0", ". . . ."});
    program.networkRanges = {{0, 0}};
    ASSERT_EQ(program.InsertBlockCommentAtRow(0, "Pump"), 1);
    EXPECT_EQ(DescribeRows(program), (Rows{"* Pump", ". X:X0 (:Y0", ". . . ."}));
    EXPECT_EQ(program.cursorRow, 0);
    EXPECT_EQ(program.cursorColumn, -2);
    EXPECT_EQ(program.cursorRowKind, RowBlockComment);
    // The range starting at the insertion row grows from 0..0 to 0..1, so the comment belongs to
    // the network instead of pushing it down.
    EXPECT_EQ(program.networkRanges, (LadderProgramCommandsRanges{{0, 1}}));
    EXPECT_EQ(program.rowGroups, (LadderProgramCommandsRanges{{0, 1}, {2, 2}}));
    EXPECT_EQ(program.InsertBlockCommentAtRow(9, "x"), 0);
    EXPECT_LADDER_CONSISTENT(program);
}

} // namespace
} // namespace qv
