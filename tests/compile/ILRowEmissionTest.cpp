// The last pass: the networks' rows and compiled networks in the target
// program, and the statement texts it records.
#include "ILToLadderTestSupport.h"
#include "support/LadderInvariants.h"
#include "support/LadderNetworks.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::CompiledRanges;
using test::ConverterRun;
using test::DescribeRows;
using ILRowEmissionLines = std::vector<std::string>;
using Ranges = std::vector<RowRange>;

// Runs all five passes and examines what they leave in the target program: the rows, the compiled
// network records, the row groups, the cell count and the cursor. A record ties a range of rows to
// a range of steps and to the statement texts behind them. One empty row follows the last network
// and has no record. Further tests cover empty input, a target that already has content, and the
// links from cells and rows back to their owners.
constexpr const char* kEmptyRow = ". . . . . . . . . . .";

TEST(RowEmission, OneNetworkAndTheTrailingRow) {
    ConverterRun run({"LD X0", "OUT Y0"});
    ASSERT_EQ(run.RunPasses(5), 1);
    EXPECT_EQ(DescribeRows(run.program), (ILRowEmissionLines{". X:X0 - - - - - - - - (:Y0", kEmptyRow}));
    ASSERT_EQ(run.program.compiledNetworks.size(), 1u);
    // The numbers begin with the first and last row, 0 and 0, and the first and last step, 0 and
    // 1. Both ranges include their ends.
    EXPECT_EQ(run.program.compiledNetworks[0], (CompiledNetwork{0, 0, 0, 1, 0, 0, {"LD X0", "OUT Y0"}}));
    // The trailing row forms a group of its own, so there is one group more than there are
    // compiled networks.
    EXPECT_EQ(run.program.rowGroups, (Ranges{{0, 0}, {1, 1}}));
    // Ten columns and the label column.
    EXPECT_EQ(run.program.convertedRowCells, 11);
    EXPECT_EQ(run.program.cursorRow, 0);
    EXPECT_EQ(run.program.cursorColumn, 0);
    EXPECT_LADDER_CONSISTENT(run.program);
}

TEST(RowEmission, ANetworkThatCannotBeDrawnIsOneEmptyRow) {
    ConverterRun run({"LD X0", "OUT Y0", "LD X1", "P1", "OUT Y1"});
    ASSERT_EQ(run.RunPasses(5), 1);
    // The middle row stands for the second network and the last one is the trailing row. They look
    // alike; only the record below tells them apart.
    EXPECT_EQ(DescribeRows(run.program), (ILRowEmissionLines{". X:X0 - - - - - - - - (:Y0", kEmptyRow, kEmptyRow}));
    ASSERT_EQ(run.program.compiledNetworks.size(), 2u);
    // Steps go on from the first network, so three statements take 2 to 4. The 1 before the texts
    // stands where a drawn network has 0.
    EXPECT_EQ(run.program.compiledNetworks[1],
              (CompiledNetwork{1, 1, 2, 4, 0, 1, {"LD X1", "P1", "OUT Y1"}}));
    EXPECT_LADDER_CONSISTENT(run.program);
}

// A network of NOP lines alone draws nothing, but its record still covers a
// row: a record ending before it begins would break the row groups and the
// block reader.
TEST(RowEmission, ANetworkOfNopsGetsAnEmptyRow) {
    ConverterRun run({"NOP", "NOP"});
    ASSERT_EQ(run.RunPasses(5), 1);
    EXPECT_EQ(DescribeRows(run.program), (ILRowEmissionLines{kEmptyRow, kEmptyRow}));
    EXPECT_EQ(CompiledRanges(run.program), (Ranges{{0, 0}}));
    EXPECT_EQ(run.program.compiledNetworks[0].statementTexts, (ILRowEmissionLines{"NOP", "NOP"}));
    // Drawing nothing is not a failure: the word stays 0.
    EXPECT_EQ(run.program.compiledNetworks[0].compileWordB, 0);
    EXPECT_LADDER_CONSISTENT(run.program);
}

TEST(RowEmission, StatementCommentsAreCutFromTheRecordedTexts) {
    // An earlier pass appends a comment line to the statement before it, giving "OUT Y0<lamp", and
    // the last pass cuts it off again. The comment's own line stays in the list either way, so the
    // recorded texts have as many entries as the network has lines.
    ConverterRun run(
        {"LD X0", "OUT Y0", "<lamp", "LD< D0 K5", "<low", "OUT Y1", "LD X1", "ASC AB<DEFGH D20", "<text"});
    ASSERT_EQ(run.RunPasses(5), 1);
    ASSERT_EQ(run.program.compiledNetworks.size(), 3u);
    EXPECT_EQ(run.program.compiledNetworks[0].statementTexts, (ILRowEmissionLines{"LD X0", "OUT Y0", "<lamp"}));
    // A comparison keeps the comment: its mnemonic holds "<" itself.
    EXPECT_EQ(run.program.compiledNetworks[1].statementTexts, (ILRowEmissionLines{"LD< D0 K5<low", "<low", "OUT Y1"}));
    // The "<" inside the ASC text is no comment.
    EXPECT_EQ(run.program.compiledNetworks[2].statementTexts, (ILRowEmissionLines{"LD X1", "ASC AB<DEFGH D20", "<text"}));
    // The converter's own lines are cut too, not only the recorded texts. Convert hands these
    // lines back to the caller.
    EXPECT_EQ(run.converter.lines[1].text, "OUT Y0");
    EXPECT_EQ(run.converter.lines[3].text, "LD< D0 K5<low");
    EXPECT_EQ(run.converter.lines[7].text, "ASC AB<DEFGH D20");
}

TEST(RowEmission, TheCursorStandsBelowLeadingCommentRows) {
    ConverterRun run({"*first", "*second", "LD X0", "OUT Y0"});
    ASSERT_EQ(run.RunPasses(5), 1);
    EXPECT_EQ(DescribeRows(run.program),
              (ILRowEmissionLines{"*first", "*second", ". X:X0 - - - - - - - - (:Y0", kEmptyRow}));
    // Rows 0 and 1 are the comments, so the cursor goes to row 2, the first with cells.
    EXPECT_EQ(run.program.cursorRow, 2);
    EXPECT_EQ(run.program.cursorColumn, 0);
    EXPECT_LADDER_CONSISTENT(run.program);
}

TEST(RowEmission, EmptyInput) {
    // Without any network the trailing row is still written, so the program never ends up with no
    // rows.
    ConverterRun own({});
    ASSERT_EQ(own.RunPasses(5), 1);
    EXPECT_EQ(DescribeRows(own.program), (ILRowEmissionLines{kEmptyRow}));
    EXPECT_EQ(own.program.convertedRowCells, 11);
    EXPECT_TRUE(own.program.compiledNetworks.empty());
    EXPECT_LADDER_CONSISTENT(own.program);

    ConverterRun sfc({}, ProgramSfcBlock, 1);
    ASSERT_EQ(sfc.RunPasses(5), 1);
    EXPECT_EQ(DescribeRows(sfc.program), (ILRowEmissionLines{". . . . . ."}));
    // An SFC block has five columns and the label column, also when there is no network to
    // measure.
    EXPECT_EQ(sfc.program.convertedRowCells, 6);
    EXPECT_LADDER_CONSISTENT(sfc.program);
}

TEST(RowEmission, TheWholeContentIsReplaced) {
    // Eleven contacts in series and the coil need 12 columns, more than the usual ten.
    ILRowEmissionLines wide = {"LD X0"};
    for (int i = 1; i <= 10; ++i)
        wide.push_back("AND X" + std::to_string(i));
    wide.push_back("OUT Y0");
    ConverterRun run(wide);
    // Old rows, ranges, a record and flags are put in first, so that anything the conversion adds
    // to instead of replacing shows up in the checks below.
    run.program.InsertRow(0);
    run.program.networkRanges = {{0, 0}, {1, 1}};
    run.program.compiledNetworks = {test::Compiled(0, 0)};
    run.program.commentDisplayFlags = {1, 1, 1, 1};
    ASSERT_EQ(run.RunPasses(5), 1);
    // A network of 12 columns: its rows, and so the trailing row, have 13 cells.
    ASSERT_EQ(run.program.rowCount, 2);
    EXPECT_EQ(run.program.rows[0]->CellCount(), 13);
    EXPECT_EQ(run.program.rows[1]->CellCount(), 13);
    EXPECT_EQ(run.program.convertedRowCells, 13);
    EXPECT_EQ(CompiledRanges(run.program), (Ranges{{0, 0}}));
    EXPECT_TRUE(run.program.networkRanges.empty());
    // The first three flags are cleared and the fourth keeps its 1.
    EXPECT_EQ(run.program.commentDisplayFlags, (std::array<int32_t, 4>{0, 0, 0, 1}));
    EXPECT_LADDER_CONSISTENT(run.program);
}

TEST(RowEmission, EveryRowAndCellBelongsToTheTarget) {
    // The input mixes a network comment, a label, a statement comment, a branch and END, so rows
    // of different origin pass through the check.
    ConverterRun run({"*c", "P1", "LD X0", "MPS", "AND X1", "OUT Y0", "<lamp", "MPP", "OUT Y1", "END"});
    ASSERT_EQ(run.RunPasses(5), 1);
    for (int32_t i = 0; i < run.program.rowCount; ++i) {
        const CLadderRow& row = *run.program.rows[size_t(i)];
        EXPECT_EQ(row.ownerProgram, &run.program);
        // Row numbers run through the whole program and do not restart with a network: the END row
        // of the second network is row 4.
        EXPECT_EQ(row.rowNumber, i);
        for (size_t c = 0; c < row.cells.size(); ++c) {
            EXPECT_EQ(row.cells[c]->ownerRow, &row);
            // The label cell comes first in the row and has column -1, so the contact at index 1
            // has column 0.
            EXPECT_EQ(row.cells[c]->column, int32_t(c) - 1);
        }
    }
    EXPECT_EQ(DescribeRows(run.program),
              (ILRowEmissionLines{"*c", "<lamp", "L:P1 X:X0| X:X1 - - - - - - - (:Y0", ". . - - - - - - - - (:Y1",
                     ". - - - - - - - - - END", kEmptyRow}));
    EXPECT_LADDER_CONSISTENT(run.program);
}

} // namespace
} // namespace qv
