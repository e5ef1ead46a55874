// The selection list built from the selected marks of the model, its
// clearing, and the first device of a cell text.
#include "editors/ladder/LadderSelection.h"

#include "core/ladder/CLadderProgram.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

#include <tuple>

namespace qv {
namespace {

using Entry = std::tuple<int32_t, int32_t, LadderRowKind, std::string>; // row, column, kind, text

// The cell pointer is left out so that the expected lists can hold plain values; the drag test
// checks it separately.
std::vector<Entry> Entries(const LadderSelection& selection) {
    std::vector<Entry> out;
    for (const SelectionRecord& r : selection.Records())
        out.emplace_back(r.row, r.column, r.kind, r.text);
    return out;
}

// Both ends are included and empty cells are reset to 0, so a repeated call gives the same marks
// again.
void MarkAllCells(CLadderProgram& program, int32_t first, int32_t last) {
    for (int32_t r = first; r <= last; ++r)
        for (auto& cell : program.GetRow(r)->cells)
            cell->selected = cell->kind != CellEmpty ? 1 : 0;
}

class LadderSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::BuildRows(program,
                        {". X:X0 (:Y0", "*first network", ". X:X1 (:Y1", "<lamp", ". X:X2 (:Y2", ". . ."});
        MarkAllCells(program, 0, 4);
    }
    CLadderProgram program{ProgramSfcBlock};
    LadderSelection selection;
};

TEST_F(LadderSelectionTest, DragOverWholeRowsListsBlockCommentsAndOutputComments) {
    // Read back from the rows, so the records are compared with what the model stores and not with
    // the literals given to BuildRows.
    const std::string block = program.GetRow(1)->blockCommentText;
    const std::string output = program.GetRow(3)->outputCommentText;
    struct Case {
        const char* name;
        int32_t anchorRow, anchorColumn, dragRow;
        std::vector<Entry> expected;
    };
    // Rows are listed downwards whichever way the drag went. A block comment is listed with column
    // -1, and here only when the anchor is left of column 0. The output comment follows the cells
    // of the row below it, takes the coil's column 1, and is listed once although row 3 is itself
    // in the dragged range.
    const Case cases[] = {
        {"from the label column",
         0,
         -1,
         2,
         {{0, 0, RowNormal, ""},
          {0, 1, RowNormal, ""},
          {1, -1, RowBlockComment, block},
          {2, 0, RowNormal, ""},
          {2, 1, RowNormal, ""}}},
        {"upwards from the label column gives the same order",
         2,
         -2,
         0,
         {{0, 0, RowNormal, ""},
          {0, 1, RowNormal, ""},
          {1, -1, RowBlockComment, block},
          {2, 0, RowNormal, ""},
          {2, 1, RowNormal, ""}}},
        {"from column 0 the block comment is not listed",
         0,
         0,
         2,
         {{0, 0, RowNormal, ""}, {0, 1, RowNormal, ""}, {2, 0, RowNormal, ""}, {2, 1, RowNormal, ""}}},
        {"a coil below an output comment brings the comment along",
         3,
         0,
         4,
         {{4, 0, RowNormal, ""}, {4, 1, RowNormal, ""}, {3, 1, RowOutputComment, output}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selection.Build(program, c.anchorRow, c.anchorColumn, c.dragRow);
        EXPECT_EQ(Entries(selection), c.expected);
        for (const SelectionRecord& r : selection.Records()) {
            // A normal record points at the program's own cell, not at a copy. MarkAllCells sets
            // marks on cells only, so the 1 on a comment row comes from Build.
            if (r.kind == RowNormal)
                EXPECT_EQ(r.cell, program.GetRow(r.row)->GetCellAt(r.column));
            else
                EXPECT_EQ(program.GetRow(r.row)->selected, 1);
        }
        selection.Clear(program);
        EXPECT_TRUE(selection.Empty());
        // Clear has reset the marks that Build reads, so the next case needs them again.
        MarkAllCells(program, 0, 4);
    }
}

TEST_F(LadderSelectionTest, ClearResetsOnlyTheListedMarks) {
    selection.Build(program, 0, -1, 4);
    program.GetRow(5)->cells[1]->selected = 1; // marked by a caller that did not list it
    selection.Clear(program);
    for (const auto& row : program.rows) {
        EXPECT_EQ(row->selected, 0) << row->rowNumber;
        // cells[0] is the label in column -1, so the cell marked above as cells[1] has column 0
        // and is the one mark that stays.
        for (const auto& cell : row->cells)
            EXPECT_EQ(cell->selected, row->rowNumber == 5 && cell->column == 0) << row->rowNumber;
    }
}

TEST_F(LadderSelectionTest, ClearSurvivesACommentRecordBeyondTheLastRow) {
    // The comment row the record names is gone (rows were removed below it).
    CLadderCell* coil = program.GetRow(4)->cells[2].get();
    selection.Append({4, 1, coil, RowNormal, {}});
    // With a null cell and no row 99 there is nothing to reset for this record; the coil, marked
    // in SetUp, must be reset all the same.
    selection.Append({99, 1, nullptr, RowOutputComment, "<lamp"});
    selection.Clear(program);
    EXPECT_TRUE(selection.Empty());
    EXPECT_EQ(coil->selected, 0);
}

TEST_F(LadderSelectionTest, SingleRowWithOneRecordAppendsTheAnchorCell) {
    // Build does not empty the list here: the record put in first stays, and the anchor's cell
    // becomes the second.
    selection.Append({0, 0, program.GetRow(0)->GetCellAt(0), RowNormal, {}});
    selection.Build(program, 2, 1, 2);
    ASSERT_EQ(selection.Records().size(), 2u);
    EXPECT_EQ(selection.Records()[1].row, 2);
    EXPECT_EQ(selection.Records()[1].column, 0);
    EXPECT_EQ(selection.Records()[1].cell, program.GetRow(2)->GetCellAt(1));

    LadderSelection other;
    other.Append({0, 0, program.GetRow(0)->GetCellAt(0), RowNormal, {}});
    other.Build(program, 2, 9, 2); // no cell there: nothing appended
    EXPECT_EQ(other.Records().size(), 1u);
}

TEST(LadderSelection, CommentsOfAnyLengthAreCarriedWhole) {
    CLadderProgram program{ProgramSfcBlock};
    const std::string longBlock(1500, 'b');
    const std::string longOutput(300, 'o');
    test::BuildRows(program, {"*" + longBlock, "<" + longOutput, ". X:X0 (:Y0", ". . ."});
    // Only the coil's row carries marks. The block comment comes in through the anchor column -1,
    // the output comment through the coil below it.
    MarkAllCells(program, 2, 2);
    LadderSelection selection;
    selection.Build(program, 0, -1, 2);
    std::vector<std::string> texts;
    for (const SelectionRecord& r : selection.Records())
        if (r.kind != RowNormal) texts.push_back(r.text);
    EXPECT_EQ(texts, (std::vector<std::string>{program.GetRow(0)->blockCommentText,
                                               program.GetRow(1)->outputCommentText}));
    // The equality above would also hold if the model had already cut the texts, so the lengths
    // are checked against the input.
    EXPECT_GE(texts[0].size(), longBlock.size());
    EXPECT_GE(texts[1].size(), longOutput.size());
}

TEST(LadderSelection, EmptyProgramGivesNothing) {
    CLadderProgram program;
    LadderSelection selection;
    // Neither end of the range exists in a program without rows.
    selection.Build(program, 0, -1, 3);
    EXPECT_TRUE(selection.Empty());
}

} // namespace
} // namespace qv
