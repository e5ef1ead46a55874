// Folding a network that grew wider than the column count, the cells of a
// statement's box, and the column insertion at the cursor.
#include "editors/ladder/LadderRowRelayout.h"

#include "core/ladder/CLadderProgram.h"
#include "editors/ladder/LadderSelection.h"
#include "support/LadderEditHarness.h"
#include "support/LadderInvariants.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace qv {
namespace {

// The element texts of the program with how often each occurs: a fold may
// add lines and connectors but must keep every element.
std::multiset<std::string> Elements(const CLadderProgram& program) {
    // The kind is part of the key, so a contact X0 that turned into a coil X0 shows as a change
    // although the text is the same.
    std::multiset<std::string> out;
    for (const auto& row : program.rows)
        for (const auto& cell : row->cells)
            if (cell->kind != CellEmpty && cell->kind != CellHorizontalLine && cell->kind != CellConnector)
                out.insert(std::to_string(int(cell->kind)) + ":" + cell->text);
    return out;
}

// Every normal row but the trailing one has the column count's cells, and
// every connector number stands exactly twice: at the end of a row and at
// the start of a later one.
std::string CheckFolded(const CLadderProgram& program) {
    // Cut rows are stored plus one, so a 0 in either half means that end was not met: a
    // continuation lies below its cut and cannot be row 0.
    std::map<std::string, std::pair<int32_t, int32_t>> ends; // number -> (cut row, continuation row)
    for (const auto& row : program.rows) {
        if (!row->IsNormal() || row->rowNumber == program.rowCount - 1) continue;
        // The extra cell is the label in column -1; the six cells of each expected row below make
        // maxColumns 5.
        if (row->CellCount() != program.maxColumns + 1)
            return "row " + std::to_string(row->rowNumber) + " has " + std::to_string(row->CellCount()) +
                   " cells";
        for (const auto& cell : row->cells) {
            if (cell->kind != CellConnector) continue;
            // The sign is checked apart because "-01" also has three characters.
            if (cell->text.size() != 3 || cell->text[0] == '-') return "bad connector " + cell->text;
            if (cell->column == 0)
                ends[cell->text].second = row->rowNumber;
            else if (cell->column == program.maxColumns - 1)
                ends[cell->text].first = row->rowNumber + 1;
            else
                return "connector in column " + std::to_string(cell->column);
        }
    }
    // A cut in row 0 is held as 1, so a continuation in row 1 passes, as does one in row 2 when
    // another row of a linked network stands between. One in the cut's own row fails.
    for (const auto& [number, rows] : ends)
        if (rows.first == 0 || rows.second == 0 || rows.second < rows.first)
            return "unpaired connector " + number;
    return "";
}

struct FoldCase {
    const char* name;
    std::vector<std::string> rows;
    int32_t row;
    // Third argument of RelayoutRow. In the one case that sets it, the cursor ends in the row
    // below the coil, not on the coil itself.
    bool outputPlaced;
    int32_t cursorRow, cursorColumn;
    std::vector<std::string> expected;
    int32_t cursorRowAfter, cursorColumnAfter;
};

// With five columns, X4 of the first case stands in column 4, which the connector needs. X0 to X3
// stay, X4 moves to column 1 behind the second connector and X5 to the last column, with lines
// between them; the cursor follows X4. In the third case the comparison takes columns 3 to 5, so
// it leaves as a unit and a line fills column 3 up to the connector.
TEST(LadderRowRelayout, Folds) {
    const FoldCase cases[] = {
        // clang-format off
        {"an element pushed past the last column goes into a continuation row",
         {". X:X0 X:X1 X:X2 X:X3 X:X4 X:X5", ". . . . . ."}, 0, false, 0, 4,
         {". X:X0 X:X1 X:X2 X:X3 >:000", ". >:000 X:X4 - - X:X5", ". . . . . ."}, 1, 1},
        {"a coil pushed past the last column ends at the right of its continuation",
         {". X:X0 X:X1 X:X2 X:X3 X:X4 (:Y0", ". . . . . ."}, 0, true, 0, 5,
         {". X:X0 X:X1 X:X2 X:X3 >:000", ". >:000 X:X4 - - (:Y0", ". . . . . ."}, 2, 4},
        {"a comparison across the last column moves whole",
         {". X:X0 X:X1 X:X2 =:>#3 c:D0 C:K5", ". . . . . ."}, 0, false, 0, 0,
         {". X:X0 X:X1 X:X2 - >:000", ". >:000 - =:>#3 c:D0 C:K5", ". . . . . ."}, 0, 0},
        {"the next fold takes the next number",
         {". X:X0 X:X1 X:X2 X:X3 >:000", ". >:000 X:X4 - - (:Y0", ". X:X5 X:X6 X:X7 X:X8 X:X9 (:Y1", ". . . . . ."}, 2, false, 2, 0,
         {". X:X0 X:X1 X:X2 X:X3 >:000", ". >:000 X:X4 - - (:Y0", ". X:X5 X:X6 X:X7 X:X8 >:001", ". >:001 X:X9 - - (:Y1", ". . . . . ."}, 2, 0},
        {"an overflow too long for one continuation row is folded again",
         {". X:X0 X:X1 X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 X:X8 (:Y0", ". . . . . ."}, 0, false, 0, 0,
         {". X:X0 X:X1 X:X2 X:X3 >:000", ". >:000 X:X4 X:X5 X:X6 >:001", ". >:001 X:X7 X:X8 - (:Y0", ". . . . . ."}, 0, 0},
        {"the rows of a linked network are cut at one column, their links kept",
         {". X:X0 X:X1| X:X2 X:X3 X:X4 (:Y0", ". X:X5 X:X6 . . .", ". . . . . ."}, 0, false, 1, 1,
         {". X:X0 X:X1| X:X2 X:X3 >:000", ". X:X5 X:X6 . . .", ". >:000 X:X4 - - (:Y0", ". . . . . ."}, 1, 1},
        // clang-format on
    };
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        CLadderProgram program{ProgramSfcBlock};
        test::BuildEditableProgram(program, c.rows);
        program.cursorRow = c.cursorRow;
        program.cursorColumn = c.cursorColumn;
        const auto elements = Elements(program);
        ASSERT_TRUE(RelayoutRow(program, c.row, c.outputPlaced));
        EXPECT_EQ(test::DescribeRows(program), c.expected);
        EXPECT_EQ(Elements(program), elements);
        EXPECT_EQ(CheckFolded(program), "");
        EXPECT_LADDER_CONSISTENT(program);
        EXPECT_EQ(test::CheckGroupsMatchRows(program), "");
        EXPECT_EQ(program.cursorRow, c.cursorRowAfter);
        EXPECT_EQ(program.cursorColumn, c.cursorColumnAfter);
    }
}

// Networks that must not be folded, or not touched at all, change nothing.
TEST(LadderRowRelayout, RefusedBeforeAnyChange) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int32_t row;
    };
    const Case cases[] = {
        {"a comment row", {"*note", ". X:X0 X:X1 X:X2 X:X3 X:X4 X:X5", ". . . . . ."}, 0},
        {"a row beyond the program", {". X:X0 X:X1 X:X2 X:X3 X:X4 X:X5", ". . . . . ."}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLadderProgram program{ProgramSfcBlock};
        test::BuildEditableProgram(program, c.rows);
        const std::string before = test::ProgramState(program);
        EXPECT_FALSE(RelayoutRow(program, c.row, false));
        EXPECT_EQ(test::ProgramState(program), before);
    }

    // The same wide row 0 is folded in the first case of Folds, so the refusal here comes from row
    // 1, although that is not the row asked for.
    CLadderProgram program{ProgramSfcBlock};
    test::BuildEditableProgram(program, {". X:X0 X:X1 X:X2 X:X3 X:X4 X:X5", ". . . . . .", ". . . . . ."});
    program.GetRow(1)->DeleteCells(); // a row without cells elsewhere in the program
    // Taken after DeleteCells, so only changes made by RelayoutRow would show.
    const std::string before = test::ProgramState(program);
    EXPECT_FALSE(RelayoutRow(program, 0, false));
    EXPECT_EQ(test::ProgramState(program), before);
}

TEST(LadderRowRelayout, StatementCellCount) {
    // ASC counts its text as one cell, while K12345678901, equally long at 12 characters, takes
    // two in MOV: 1 + 2 + 1 = 4. Extra spaces between or around the words add no cells.
    const std::pair<const char*, int32_t> cases[] = {
        {"ASC ABCDEFGHIJKL D0", 3}, {"  asc abc d0  ", 3},      {"MOV K1 D2", 3},
        {"MOV   K1   D2", 3},       {"MOV K12345678901 D2", 4}, {"", 0},
    };
    for (const auto& [text, cells] : cases)
        EXPECT_EQ(StatementCellCount(text), cells) << text;
}

TEST(LadderRowRelayout, InsertColumnAtCursor) {
    struct Case {
        const char* name;
        int32_t cursorRow, cursorColumn;
        bool inserted;
        std::vector<std::string> expected; // empty: unchanged
    };
    // Inserting at column 1 moves X1 to column 2. Row 0 gets a line in the gap so its path stays
    // joined, the other rows get an empty cell, and the trailing row widens too, from six cells to
    // seven.
    const std::vector<std::string> rows = {". X:X0| X:X1 - - (:Y0", ". X:X2 . . . .", ". . . . . ."};
    const Case cases[] = {
        {"a column opens in every row of the network",
         0,
         1,
         true,
         {". X:X0| - X:X1 - - (:Y0", ". X:X2 . . . . .", ". . . . . . ."}},
        {"the label column is refused", 0, -1, false, {}},
        {"a cell outside the row is refused", 0, 9, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLadderProgram program{ProgramSfcBlock};
        test::RecordingEditListener listener;
        program.SetEditListener(&listener);
        test::BuildEditableProgram(program, rows);
        program.cursorRow = c.cursorRow;
        program.cursorColumn = c.cursorColumn;
        // Gives the call a mark to clear: the list must be empty and this mark gone whether the
        // column is inserted or refused.
        program.GetRow(0)->cells[1]->selected = 1;
        LadderSelection selection;
        selection.Build(program, 0, 0, 0);
        // Taken while the mark is still set and compared after it is gone, so the refused cases
        // rely on ProgramState leaving selection marks out.
        const std::string before = test::ProgramState(program);
        EXPECT_EQ(InsertColumnAtCursor(program, selection), c.inserted);
        EXPECT_TRUE(selection.Empty());
        EXPECT_EQ(program.GetRow(0)->cells[1]->selected, 0);
        if (c.expected.empty()) {
            EXPECT_EQ(test::ProgramState(program), before);
            EXPECT_EQ(listener.refusals.size(), 1u);
        } else {
            EXPECT_EQ(test::DescribeRows(program), c.expected);
        }
        // The listener is declared after the program and so destroyed before it; once detached, it
        // cannot be reached while the program is torn down.
        program.SetEditListener(nullptr);
    }
}

} // namespace
} // namespace qv
