// Seeded random sequences of the editing operations, typed at random cursor
// positions: the model stays consistent, the row groups agree with the rows,
// the trailing row stays empty and a refusal changes nothing.
#include "core/ladder/CLadderProgram.h"
#include "core/catalogue/InstrQueries.h"
#include "platform/ByteString.h"
#include "support/LadderEditHarness.h"
#include "support/LadderInvariants.h"
#include "support/LadderRowText.h"
#include "support/RandomRounds.h"

#include <gtest/gtest.h>

#include <random>

namespace qv {
namespace {

// LINK stands twice, so it comes up in 2 of 28 draws on average. The entry is chosen by index from
// the seeded generator, so adding, removing or reordering entries changes what a given seed plays.
const char* const kStatements[] = {
    "LD X0",
    "ANI X1",
    "OR X2",
    "ORI X3",
    "ORP X4",
    "ANDF X5",
    "INV",
    "-",
    "LINK",
    "LINK",
    "UNLINK",
    "CLEAR",
    "LABEL P1",
    "OUT Y0",
    "OUT T0 K10",
    "OUTI Y1",
    "FEND",
    "END",
    "LD= D0 K1",
    "AND<> D1 K123456789",
    "OR>= D2 D3",
    "DAND= D4 D5",
    "MOV D0 D1",
    "BMOV D123456789 D100 K10",
    "MATH D0 D1+D2*D3",
    "CONNECTOR 001",
    "ORTOOL X7",
    "ORF X6",
};

std::string RowsText(const CLadderProgram& program) {
    std::string text;
    for (const std::string& row : test::DescribeRows(program))
        text += "\n" + row;
    return text;
}

std::string GroupsText(const CLadderProgram& program) {
    std::string text = "\ngroups";
    for (const RowRange& g : program.rowGroups)
        text += Format(" [%d, %d]", g.firstRow, g.lastRow);
    text += "\nranges";
    for (const RowRange& g : program.networkRanges)
        text += Format(" [%d, %d]", g.firstRow, g.lastRow);
    return text;
}

// Reads rows.back() unchecked, so the program must hold a row. Horizontal lines count as empty;
// the label cell is one of the cells and must be empty too.
bool TrailingRowIsEmpty(const CLadderProgram& program) {
    const CLadderRow& last = *program.rows.back();
    if (!last.IsNormal()) return false;
    for (const auto& cell : last.cells)
        if (cell->kind != CellEmpty && cell->kind != CellHorizontalLine) return false;
    return !last.HasLink();
}

// Plays up to 300 edits from one seed. A failed ASSERT returns from this function alone, so a
// caller has to ask HasFatalFailure before it goes on with the next seed.
void RunSequence(uint32_t seed, LadderProgramKind kind) {
    std::mt19937 rng(seed);
    // Both ends are included. Each draw advances the same generator, so an added or moved pick
    // changes all later steps of a seed.
    auto pick = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
    CLadderProgram program(kind);
    test::RecordingEditListener listener;
    program.SetEditListener(&listener);
    std::string log;
    for (int32_t step = 0; step < 300; ++step) {
        program.cursorRow = pick(0, program.rowCount - 1);
        const CLadderRow& row = *program.rows[size_t(program.cursorRow)];
        const int32_t width = program.GetRowCellCount(program.cursorRow);
        // The width counts the label cell at column -1: a row of 6 cells has columns -1 to 4, and
        // width - 2 is the output column. A comment row gets -2, outside that range.
        program.cursorColumn = row.IsNormal() ? pick(-1, width - 2) : -2;
        const std::string statement = kStatements[pick(0, int32_t(std::size(kStatements)) - 1)];
        // Connectors end a cut row (output column) or start its continuation (column 0).
        if (statement == "CONNECTOR 001") {
            // A step skipped here writes no log line, so the step numbers in a log may have gaps.
            if (program.cursorRow == program.rowCount - 1) continue;
            program.cursorColumn = pick(0, 1) ? 0 : width - 2;
        }
        // For a statement without a space, such as INV, find returns npos and substr takes all of
        // it.
        const auto kind =
            static_cast<LadderCellKind>(GetInstrClass(statement.substr(0, statement.find(' '))));
        const bool contact =
            (kind >= CellOpenContact && kind <= CellFallingContact) || StartsWith(statement, "ORTOOL");
        // The pick comes last in the && chain, so it is drawn only when the other conditions hold;
        // insert mode is then taken one time in three. Moving it forward would change the
        // sequences.
        const bool insertMode = contact && row.IsNormal() && program.cursorColumn >= 0 &&
                                program.cursorRow < program.rowCount - 1 && pick(0, 2) == 0;
        // Logged before the edit runs, so the step that fails is the last one in the printed log.
        log += Format("\n%d: (%d, %d) %s%s", step, program.cursorRow, program.cursorColumn, statement.c_str(),
                      insertMode ? " [insert]" : "");

        // Taken before the column is opened, so the comparison at the end covers the opened column
        // as well as the statement.
        const std::string before = test::ProgramState(program);
        const std::string rowsBefore = RowsText(program) + GroupsText(program);
        const size_t refusalsBefore = listener.refusals.size();
        const size_t reportsBefore = listener.reports.size();
        if (insertMode) {
            const int32_t column = program.cursorColumn;
            program.InsertColumnInNetwork(program.cursorRow, column);
            program.cursorColumn = column;
        }
        const int32_t placed = test::ApplyStatement(program, statement, nullptr, insertMode ? 1 : 0);

        ASSERT_EQ(test::CheckLadderInvariants(program), "") << log;
        ASSERT_EQ(test::CheckGroupsMatchRows(program), "")
            << log << "\nbefore:" << rowsBefore << "\nafter:" << RowsText(program);
        ASSERT_TRUE(TrailingRowIsEmpty(program)) << log << RowsText(program);
        ASSERT_GE(program.cursorRow, 0) << log;
        ASSERT_LT(program.cursorRow, program.rowCount) << log;
        // A refusal, or a contact not placed in insert mode, leaves the
        // program as it was before the editor opened the column.
        // At most one report per operation, and one whenever it changed the program.
        const size_t newReports = listener.reports.size() - reportsBefore;
        // In insert mode the count covers opening the column and placing the contact together.
        ASSERT_LE(newReports, 1u) << log;
        const std::string after = test::ProgramState(program);
        if (!insertMode && after != before) {
            ASSERT_EQ(newReports, 1u) << log;
        }
        if (listener.refusals.size() > refusalsBefore || (insertMode && placed == 0)) {
            ASSERT_TRUE(after == before) << log << RowsText(program);
        }
    }
}

TEST(LadderEditRandom, SfcBlockSequences) {
    for (uint32_t seed = 1; seed <= test::RandomRounds(20, 4); ++seed) {
        SCOPED_TRACE(seed);
        RunSequence(seed, ProgramSfcBlock);
        // Later seeds are not played after a failure, so the log printed belongs to the first bad
        // seed.
        if (HasFatalFailure()) return;
    }
}

TEST(LadderEditRandom, StandaloneSequences) {
    for (uint32_t seed = 100; seed < 100 + test::RandomRounds(8, 2); ++seed) {
        SCOPED_TRACE(seed);
        RunSequence(seed, ProgramStandalone);
        if (HasFatalFailure()) return;
    }
}

} // namespace
} // namespace qv
