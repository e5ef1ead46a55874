// Comparison contacts and instruction boxes placed by the ladder row editing
// operations.
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderCellEditing.h"
#include "support/LadderEditHarness.h"
#include "support/LadderInvariants.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::EditCase;

// As in the contact tests, six cells are columns -1 to 4 with the output at column 4, and the wide
// form puts the output at column 5.
const char* const kLadderEditMultiCellTrailing = ". . . . . .";
const char* const kLadderEditMultiCellWideTrailing = ". . . . . . .";

// A comparison starts at the cursor and leaves the cursor behind its last cell. A box is placed
// from the right so that it ends in the output column: MOV D0 D1 takes three cells, so with the
// output at column 4 its head is at column 2, a line fills column 1 and the cursor goes to the
// next row.
TEST(LadderEditMultiCell, Cases) {
    // The number after "#" in a head is the count of cells taken, head included. K123456789 has 10
    // bytes and needs two cells, so AND= D0 K123456789 takes 1 + 1 + 2 = 4. From column 1 that
    // reaches the output column, 4, so the network is widened. Refusal codes tell the reasons
    // apart: 45 for covering a coil or box, 36 for a link inside the span, 35 for a longer
    // comparison above, 34 for a box above, 31 for no row above and 44 for too few words.
    const EditCase cases[] = {
        // clang-format off
        {"a comparison typed on the trailing row",
         {". X:X0 - - - (:Y0", kLadderEditMultiCellTrailing}, 1, 0, "LD= D0 K100",
         {". X:X0 - - - (:Y0", ". =:=#3 c:D0 C:K100 . .", kLadderEditMultiCellTrailing}, 0, 1, 3},
        {"the 32-bit form shows D before the operator",
         {". X:X0 . . . .", kLadderEditMultiCellTrailing}, 0, 1, "DAND>= D100 D200",
         {". X:X0 =:D>=#3 c:D100 C:D200 .", kLadderEditMultiCellTrailing}, 0, 0, 4},
        {"an operand of 9 to 16 bytes takes two cells",
         {". X:X0 - - - (:Y0", kLadderEditMultiCellTrailing}, 1, 0, "LD<> D0 K123456789",
         {". X:X0 - - - (:Y0", ". =:<>#4 c:D0 c~:K123456789 C: .", kLadderEditMultiCellTrailing}, 0, 1, 4},
        {"a comparison that would reach the output column widens the network",
         {". X:X0 . . . .", kLadderEditMultiCellTrailing}, 0, 1, "AND= D0 K123456789",
         {". X:X0 =:=#4 c:D0 c~:K123456789 C: .", kLadderEditMultiCellWideTrailing}, 0, 0, 5},
        {"a comparison on the trailing row that does not fit widens the new row",
         {". X:X0 - - - (:Y0", kLadderEditMultiCellTrailing}, 1, 1, "LD= D0 K123456789",
         {". X:X0 - - - (:Y0", ". . =:=#4 c:D0 c~:K123456789 C: .", kLadderEditMultiCellWideTrailing}, 0, 1, 5},
        {"a shorter comparison over a longer one leaves lines",
         {". =:=#4 c:D0 c~:K123456789 C: .", kLadderEditMultiCellTrailing}, 0, 0, "LD= D1 D2",
         {". =:=#3 c:D1 C:D2 - .", kLadderEditMultiCellTrailing}, 0, 0, 3},
        {"a comparison over a coil is refused",
         {". X:X0 . . . (:Y0", kLadderEditMultiCellTrailing}, 0, 2, "AND= D0 D1",
         {}, 45, 0, 2},
        {"a comparison over a box is refused",
         {". X:X0 . B:MOV#3 b:D0 E:D1", kLadderEditMultiCellTrailing}, 0, 0, "AND= D0 D1",
         {}, 45, 0, 0},
        {"a comparison across a link of its row is refused",
         {". X:X0 . .| . (:Y0", ". X:X1 . . . (:Y1", kLadderEditMultiCellTrailing}, 0, 1, "AND= D0 D1",
         {}, 36, 0, 1},
        {"a comparison across a link of the row above is refused",
         {". X:X0 . .| . (:Y0", ". X:X1 . . . (:Y1", kLadderEditMultiCellTrailing}, 1, 1, "AND= D0 D1",
         {}, 36, 1, 1},
        {"a parallel comparison under a longer one is refused",
         {". X:X0 =:=#4 c:D0 c~:K123456789 C: (:Y0", ". X:X1 . . . . (:Y1", kLadderEditMultiCellWideTrailing}, 1, 1, "OR= D5 D6",
         {}, 35, 1, 1},
        {"a parallel comparison under a box is refused",
         {". X:X0 . . B:MOV#3 b:D0 E:D1", ". X:X1 . . . . (:Y1", kLadderEditMultiCellWideTrailing}, 1, 1, "OR= D5 D6",
         {}, 34, 1, 1},
        {"a parallel comparison under one that is not longer is linked at both ends",
         {". X:X0 =:=#3 c:D0 C:K1 - (:Y0", ". X:X1 . . . . (:Y1", kLadderEditMultiCellWideTrailing}, 1, 1, "OR= D5 D6",
         {". X:X0| =:=#3 c:D0 C:K1| - (:Y0", ". X:X1 =:=#3 c:D5 C:D6 . (:Y1", kLadderEditMultiCellWideTrailing}, 0, 1, 4},
        {"a parallel comparison on the first normal row is refused",
         {". X:X0 . . . .", kLadderEditMultiCellTrailing}, 0, 1, "OR= D0 D1",
         {}, 31, 0, 1},
        {"a parallel comparison typed on the trailing row",
         {". =:=#3 c:D0 C:K1 - (:Y0", kLadderEditMultiCellTrailing}, 1, 0, "OR= D5 D6",
         {". =:=#3 c:D0 C:K1| - (:Y0", ". =:=#3 c:D5 C:D6 . .", kLadderEditMultiCellTrailing}, 0, 1, 3},
        {"a parallel comparison on the trailing row hangs under the last network past a comment",
         {". X:X0 - - - (:Y0", "*next", kLadderEditMultiCellTrailing}, 2, 1, "OR<= D5 D6",
         {". X:X0| - - -| (:Y0", ". . =:<=#3 c:D5 C:D6 .", "*next", kLadderEditMultiCellTrailing}, 0, 1, 4},
        {"a comparison with too few words is refused",
         {". X:X0 . . . .", kLadderEditMultiCellTrailing}, 0, 1, "AND= D0",
         {}, 44, 0, 1},
        {"a box ends in the output column, joined by a line",
         {". X:X0 . . . .", kLadderEditMultiCellTrailing}, 0, 1, "MOV D0 D1",
         {". X:X0 - B:MOV#3 b:D0 E:D1", kLadderEditMultiCellTrailing}, 0, 1, 0},
        {"a box typed on the trailing row",
         {". X:X0 - - - (:Y0", kLadderEditMultiCellTrailing}, 1, 0, "MOV D0 D1",
         {". X:X0 - - - (:Y0", ". - - B:MOV#3 b:D0 E:D1", kLadderEditMultiCellTrailing}, 0, 2, 0},
        {"a box wider than the row widens the network",
         {". X:X0 . . . .", kLadderEditMultiCellTrailing}, 0, 1, "BMOV D123456789 D100 K10",
         {". X:X0 B:BMOV#5 b:D123456789 b: b:D100 E:K10", kLadderEditMultiCellWideTrailing}, 0, 1, 0},
        {"a box replaces the output and what lies between",
         {". X:X0 X:X1 =:=#3 c:D0 C:K1 (:Y0", kLadderEditMultiCellWideTrailing}, 0, 2, "MOV K1 D0",
         {". X:X0 X:X1 - B:MOV#3 b:K1 E:D0", kLadderEditMultiCellWideTrailing}, 0, 1, 0},
        {"a box across a link of its row is refused",
         {". X:X0 . .| . .", ". X:X1 . . . .", kLadderEditMultiCellTrailing}, 0, 1, "MOV D0 D1",
         {}, 36, 0, 1},
        {"a box across a link of the row above is refused",
         {". X:X0 . .| . .", ". X:X1 . . . .", kLadderEditMultiCellTrailing}, 1, 1, "MOV D0 D1",
         {}, 36, 1, 1},
        // clang-format on
    };
    for (const EditCase& c : cases)
        test::RunEditCase(c);
}

TEST(LadderEditMultiCell, MathFamilyWordsTakeOneCellEach) {
    CLadderProgram program(ProgramSfcBlock);
    test::BuildEditableProgram(program, {". X:X0 . . . .", kLadderEditMultiCellTrailing});
    test::MapComments store;
    store.comments = {{"D100", "result"}};
    program.cursorColumn = 1;
    // The box is inserted directly, without going through a statement, so the words arrive already
    // split. The 2 is the number of operands after the instruction word.
    program.rows[0]->InsertInstructionBox({"MATH", "D100", "D1+D2*D3"}, 2, 1, &store);
    const CLadderRow& row = *program.rows[0];
    // The last word is shortened for display only. The cell keeps the whole word in fullText,
    // which is what anything but the display must read.
    EXPECT_EQ(test::DescribeRow(row), ". X:X0 - B:MATH#3 b:D100 E:D1+D...");
    EXPECT_EQ(row.cells[4]->fullText, "D100");
    EXPECT_EQ(row.cells[4]->commentText, "result");
    EXPECT_EQ(row.cells[5]->fullText, "D1+D2*D3");
    // The end cell must carry this flag, because painting draws an end cell without it as a middle
    // one.
    EXPECT_EQ(row.cells[5]->isLast, 1);
    // A short last word is shown whole.
    program.cursorRow = 0;
    program.cursorColumn = 1;
    program.rows[0]->InsertInstructionBox({"MATH", "D0", "D1+D2"}, 2, 1, nullptr);
    EXPECT_EQ(test::DescribeRow(row), ". X:X0 - B:MATH#3 b:D0 E:D1+D2");
    // Asking at the head cell gives the statement of the whole box, with its words joined by
    // blanks.
    EXPECT_EQ(program.GetCellStatementText(row, *row.cells[3]), "MATH D0 D1+D2");
}

TEST(LadderEditMultiCell, BoxWithTooFewWordsIsRefused) {
    CLadderProgram program(ProgramSfcBlock);
    test::BuildEditableProgram(program, {". X:X0 . . . .", kLadderEditMultiCellTrailing});
    test::RecordingEditListener listener;
    program.SetEditListener(&listener);
    const std::string before = test::ProgramState(program);
    // Without any words there is not even an instruction name, so this is refused although the
    // operand count of 0 matches.
    program.rows[0]->InsertInstructionBox({}, 0, 1, nullptr);
    // More operands than words: refused the same way, never read past the words.
    program.rows[0]->InsertInstructionBox({"MOV", "D0"}, 2, 1, nullptr);
    // Each bad call reports its own 44, and the state check after it shows that neither began to
    // change the row before refusing.
    EXPECT_EQ(listener.refusals, (std::vector<int32_t>{44, 44}));
    EXPECT_EQ(test::ProgramState(program), before);
}

// The cell shows "D1+D...", so a statement rebuilt from the displayed text would lose part of the
// operand for good once it is applied again.
TEST(LadderEditMultiCell, ShortenedMathOperandReadsBackWhole) {
    CLadderProgram program(ProgramSfcBlock);
    test::BuildEditableProgram(program, {". X:X0 . . . .", kLadderEditMultiCellTrailing});
    program.rows[0]->InsertInstructionBox({"MATH", "D100", "D1+D2*D3"}, 2, 1, nullptr);
    const CLadderRow& row = *program.rows[0];
    EXPECT_EQ(program.GetCellStatementText(row, *row.cells[3]), "MATH D100 D1+D2*D3");
}

// A word takes a cell for each 8 bytes it is written in: a Chinese
// character counts two, not the three it takes in memory.
TEST(LadderEditMultiCell, AWordTakesACellForEachEightBytesAsWritten) {
    const struct {
        const char* word;
        int32_t cells;
    } cases[] = {{"", 1}, {"K1234567", 1}, {"K12345678", 2}, {"温度设定", 1}, {"温度设定上", 2}};
    // The count is rounded up and is at least 1, so an empty word still takes a cell. K1234567
    // fills its 8 bytes exactly and K12345678 spills into a second cell. Four Chinese characters
    // count 4 * 2 = 8 and fit in one cell, though they take 12 bytes in memory; a fifth makes 10
    // and needs two.
    for (const auto& c : cases)
        EXPECT_EQ(LadderWordCellWidth(c.word), c.cells) << c.word;
}

} // namespace
} // namespace qv
