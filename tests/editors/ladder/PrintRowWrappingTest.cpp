/*
 * Checks how rows are fitted to the eleven cells of a printed line: the row-number cell and ten
 * columns. Shorter rows are padded, and longer ones are cut into two rows joined by a numbered
 * pair of connectors. Wrapping works on copies, so the program's own rows must stay as they were.
 * As rows are added or dropped, row numbers and the step map have to follow.
 */
#include "editors/ladder/PrintRowWrapping.h"

#include "support/LadderRowText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::BuildRows;
using test::DescribeRow;
using test::DescribeRows;
using Rows = std::vector<std::string>;

// Stands last in the list, as the row that is never printed. It is wider than eleven cells and
// still has to come out unchanged.
constexpr const char* kPrintRowWrappingTrailing = ". . . . . . . . . . . . . . .";

struct Wrapped {
    Rows rows;
    std::vector<int32_t> numbers;
};

// Wraps copies of the program's rows as a print job does and describes them.
Wrapped Wrap(CLadderProgram& program, PrintStepMap* steps = nullptr) {
    LadderRowList working;
    program.CopyRows(program.rows, working);
    PrintStepMap none;
    WrapRowsForPrint(program, working, steps ? *steps : none);
    Wrapped out;
    for (const auto& row : working) {
        out.rows.push_back(DescribeRow(*row));
        out.numbers.push_back(row->rowNumber);
    }
    return out;
}

std::vector<int32_t> Indexes(size_t n) {
    std::vector<int32_t> v;
    for (size_t i = 0; i < n; ++i)
        v.push_back(int32_t(i));
    return v;
}

// Links go in before the output, so that a coil or the end of a box lands in the last column. A
// row that ends in an empty cell gets empty cells at its end instead.
TEST(PrintRowWrapping, RowsOfElevenCellsOrFewerArePaddedToEleven) {
    struct Case {
        const char* name;
        const char* row;
        const char* expected;
    } cases[] = {
        {"eleven cells", ". X:X0 - - - - - - - - (:Y0", ". X:X0 - - - - - - - - (:Y0"},
        {"coil", ". X:X0 - (:Y0", ". X:X0 - - - - - - - - (:Y0"},
        {"box", ". B:MOV#3 b:K1 E:D0", ". - - - - - - - B:MOV#3 b:K1 E:D0"},
        {"box after a contact", ". X:X0 B:MOV#3 b:K1 E:D0", ". X:X0 - - - - - - B:MOV#3 b:K1 E:D0"},
        {"empty output", ". X:X0 - .", ". X:X0 - . . . . . . . ."},
        // Links stay where they were in the row: the branch keeps its place.
        {"link", ". X:X0| - (:Y0", ". X:X0| - - - - - - - - (:Y0"},
    };
    for (const Case& c : cases) {
        CLadderProgram program;
        BuildRows(program, {c.row, kPrintRowWrappingTrailing});
        const Wrapped w = Wrap(program);
        EXPECT_EQ(w.rows, (Rows{c.expected, kPrintRowWrappingTrailing})) << c.name;
        const CLadderRow& padded = *program.rows[0];
        EXPECT_EQ(DescribeRow(padded), c.row) << c.name << ": the program's own row changed";
    }
}

TEST(PrintRowWrapping, PaddedRowsNumberTheirColumnsInOrder) {
    CLadderProgram program;
    BuildRows(program, {". B:MOV#3 b:K1 E:D0", kPrintRowWrappingTrailing});
    LadderRowList working;
    program.CopyRows(program.rows, working);
    PrintStepMap steps;
    WrapRowsForPrint(program, working, steps);
    // Inserted cells shift the ones behind them, so each column must again be one less than its
    // cell index, starting at -1.
    for (int32_t p = 0; p < working[0]->CellCount(); ++p)
        EXPECT_EQ(working[0]->cells[size_t(p)]->column, p - 1) << p;
}

// The first half keeps nine columns and has the connector as its eleventh cell; the second starts
// with the same number after its row-number cell and is padded as usual. An element that would
// straddle the cut moves over whole, with links in its old place: the comparison starting in
// column 8 leaves one link there. Numbers count up through the program, but a cut at an empty cell
// uses none.
TEST(PrintRowWrapping, LongRowsAreCutWithNumberedConnectorPairs) {
    struct Case {
        const char* name;
        Rows rows;
        Rows expected;
    } cases[] = {
        {"contact at the cut; the next cut numbers 001",
         {". X:X1 X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 X:X8 X:X9 X:X10 X:X11 X:X12 X:X13 (:Y0",
          ". X:X20 - - - - - - - - - - (:Y1", kPrintRowWrappingTrailing},
         {". X:X1 X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 X:X8 X:X9 >:000",
          ". >:000 X:X10 X:X11 X:X12 X:X13 - - - - (:Y0", ". X:X20 - - - - - - - - >:001",
          ". >:001 - - - - - - - - (:Y1", kPrintRowWrappingTrailing}},
        {"comparison across the cut moves whole",
         {". X:X1 X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 X:X8 =:>#3 c:D0 C:K1 (:Y0", kPrintRowWrappingTrailing},
         {". X:X1 X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 X:X8 - >:000", ". >:000 =:>#3 c:D0 C:K1 - - - - - (:Y0",
          kPrintRowWrappingTrailing}},
        {"box across the cut moves whole",
         {". X:X1 X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 B:MOV#4 b:K1 b:K2 E:D0", kPrintRowWrappingTrailing},
         {". X:X1 X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 - - >:000", ". >:000 - - - - - B:MOV#4 b:K1 b:K2 E:D0",
          kPrintRowWrappingTrailing}},
        {"empty cell at the cut: two empty cells, no number",
         {". X:X1 - - - - - - - - . X:X2 (:Y0", ". X:X3 - - - - - - - - - X:X4 (:Y1", kPrintRowWrappingTrailing},
         {". X:X1 - - - - - - - - .", ". . . X:X2 - - - - - - (:Y0", ". X:X3 - - - - - - - - >:000",
          ". >:000 - X:X4 - - - - - - (:Y1", kPrintRowWrappingTrailing}},
        {"output comment goes above the continuation",
         {"*block", "<out", ". X:X1 X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 X:X8 X:X9 X:X10 (:Y0", kPrintRowWrappingTrailing},
         {"*block", ". X:X1 X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 X:X8 X:X9 >:000", "<out",
          ". >:000 X:X10 - - - - - - - (:Y0", kPrintRowWrappingTrailing}},
        {"continuation below the rows linked into the network",
         {". X:X1| X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 X:X8 X:X9 X:X10 (:Y0", ". X:X5 . . . . . . . . . .",
          ". X:X6 - - - - - - - - - (:Y1", kPrintRowWrappingTrailing},
         {". X:X1| X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 X:X8 X:X9 >:000", ". X:X5 . . . . . . . . .",
          ". >:000 X:X10 - - - - - - - (:Y0", ". X:X6 - - - - - - - - >:001", ". >:001 - - - - - - - - (:Y1",
          kPrintRowWrappingTrailing}},
    };
    for (const Case& c : cases) {
        CLadderProgram program;
        BuildRows(program, c.rows);
        // The continuation goes below the rows linked into the network, not straight after its
        // first half. A second half with nothing in it, such as that of the X5 row, is left out.
        const Wrapped w = Wrap(program);
        EXPECT_EQ(w.rows, c.expected) << c.name;
        // An output comment moves down to the half that holds the coil, and a block comment stays
        // on top; both moves must show in the copies alone.
        EXPECT_EQ(DescribeRows(program), c.rows) << c.name << ": the program's own rows changed";
    }
}

TEST(PrintRowWrapping, EmptyHalfOfACutRowIsDroppedUnlessTheRowAboveLinksIntoIt) {
    // The link sits at the right edge of column 8, exactly where the row is cut, and so joins the
    // row below at that point.
    const std::string rowA = ". X:X1 - - - - - - - -| - X:X2 (:Y0";
    // Columns 0 to 8 are empty, so the first half of this row holds nothing of its own; X3 in
    // column 9 goes to the second half.
    const std::string rowB = ". . . . . . . . . . X:X3 .";
    struct Case {
        const char* name;
        std::string first;
        Rows expected;
    } cases[] = {
        {"linked down at the cut: the row stays",
         rowA,
         {". X:X1 - - - - - - - -| >:000", ". . . . . . . . . . >:001", ". >:000 - X:X2 - - - - - - (:Y0",
          ". >:001 X:X3 - - - - - - - .", kPrintRowWrappingTrailing}},
        {"not linked: the row goes and the continuation has no number",
         ". X:X1 - - - - - - - - - X:X2 (:Y0",
         {". X:X1 - - - - - - - - >:000", ". >:000 - X:X2 - - - - - - (:Y0", ". . X:X3 - - - - - - - .",
          kPrintRowWrappingTrailing}},
    };
    for (const Case& c : cases) {
        CLadderProgram program;
        BuildRows(program, {c.first, rowB, kPrintRowWrappingTrailing});
        const Wrapped w = Wrap(program);
        EXPECT_EQ(w.rows, c.expected) << c.name;
        // Dropped and inserted rows must leave no gap or repeat in the numbering.
        EXPECT_EQ(w.numbers, Indexes(w.rows.size())) << c.name;
    }
}

TEST(PrintRowWrapping, StepsBelowACutMoveDownWithTheirRows) {
    CLadderProgram program;
    BuildRows(program, {". X:X1 X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 X:X8 X:X9 X:X10 X:X11 X:X12 X:X13 (:Y0",
                        ". X:X20 - - - - - - - - - - (:Y1", kPrintRowWrappingTrailing});
    // Maps a row index to its step number. Continuation rows get no entry of their own.
    PrintStepMap steps{{0, 0}, {1, 15}, {2, 18}};
    const Wrapped w = Wrap(program, &steps);
    EXPECT_EQ(w.numbers, Indexes(w.rows.size()));
    // Row 1 became row 2 (after the first continuation), the trailing row 4.
    EXPECT_EQ(steps, (PrintStepMap{{0, 0}, {2, 15}, {4, 18}}));
}

TEST(PrintRowWrapping, ContinuationNeverLandsAfterTheTrailingRow) {
    // The network links down into the last rows: the search would run past
    // the list; the continuation still comes before the row that never prints.
    CLadderProgram program;
    BuildRows(program, {". X:X1| X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 X:X8 X:X9 X:X10 (:Y0",
                        ". X:X5| . . . . . . . . . .", ". . . . . . . . . . . ."});
    const Wrapped w = Wrap(program);
    // Three rows and the one continuation of row 0; the empty second half of row 1 adds none.
    // Asserted because the lines below read rows 2 and 3.
    ASSERT_EQ(w.rows.size(), 4u);
    EXPECT_EQ(w.rows[2], ". >:000 X:X10 - - - - - - - (:Y0");
    EXPECT_EQ(w.rows[3], ". . . . . . . . . . . .");
}

} // namespace
} // namespace qv
