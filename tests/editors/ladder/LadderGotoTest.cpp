// Go to a step and jump to an error on a program converted from IL, as a
// compile leaves it: its statements and compiled networks.
#include "editors/ladder/LadderGoto.h"

#include "compile/CBooleanToLadder.h"
#include "support/IlCorpus.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv {
namespace {

// The program a compile of the IL lines leaves.
std::unique_ptr<CLadderProgram> Compiled(const std::vector<std::string>& lines) {
    auto program = std::make_unique<CLadderProgram>();
    program->m_steps = test::IlRows(lines);
    // The converter works on this copy through a pointer. The copy goes back into m_steps at the
    // end, so the program keeps the entries as the conversion left them.
    std::vector<TextEntry> statements = program->m_steps;
    CBooleanToLadder converter;
    converter.statements = &statements;
    converter.program = program.get();
    // An ASSERT would not compile in a function that returns a value, so a failed conversion is
    // recorded and the helper goes on.
    EXPECT_EQ(converter.Convert(), 1);
    program->LayoutNetworks();
    program->RebuildRowGroups();
    program->m_steps = statements;
    return program;
}

// Each line takes one step here, so a statement's index equals its step number. The test with a
// comment line covers the case where the two part.
const std::vector<std::string> kLines = {
    "LD X000", "AND X001", "LD X000",   "AND X002", "ORB", "OUT Y000", // network 0: rows 0-1, steps 0-5
    "LD X003", "OUT Y001", "OUT Y001",                                 // network 1: rows 2-3, steps 6-8
    "P10",     "LD X004",  "MOV K1 D0",                                // network 2: row 4, steps 9-11
    "END",                                                             // network 3: row 5, step 12
};

// Reduces a place to the two values the tables list and keeps nullopt, so that hits and misses
// compare in the same EXPECT_EQ.
std::optional<std::pair<int32_t, int32_t>> RowAndColumn(const std::optional<LadderCursorPlace>& place) {
    if (!place) return std::nullopt;
    return std::make_pair(place->row, place->column);
}

using Place = std::optional<std::pair<int32_t, int32_t>>;

// The column is -1, the label cell, wherever the step lies in its network: step 7 belongs to
// network 1, steps 6 to 8, and gives row 2. Steps -1 and 13 belong to no network.
TEST(LadderGoto, GoesToTheFirstRowOfTheNetworkHoldingTheStep) {
    const auto program = Compiled(kLines);
    struct Case {
        int32_t step;
        Place place;
    } cases[] = {
        {0, {{0, -1}}},  {4, {{0, -1}}},     {7, {{2, -1}}},
        {12, {{5, -1}}}, {13, std::nullopt}, {-1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowAndColumn(LocateLadderStep(*program, c.step)), c.place) << c.step;
    // Before a compile there are no networks to go to.
    CLadderProgram fresh;
    EXPECT_EQ(LocateLadderStep(fresh, 0), std::nullopt);
}

TEST(LadderGoto, JumpsToTheCellThatProducedTheStatement) {
    const auto program = Compiled(kLines);
    const int32_t outputColumn = program->GetMaxUsedColumns();
    // The coil and box places below are written for output column 9, so another width stops the
    // test here instead of failing those cases one by one.
    ASSERT_EQ(outputColumn, 9);
    struct Case {
        int32_t statement;
        Place place;
        const char* why;
    } cases[] = {
        {0, {{0, 0}}, "a contact, located by conversion"},
        {1, {{0, 1}}, "a contact in series"},
        {2, {{1, 0}}, "the second of two identical statements in one network"},
        {4, {{0, -1}}, "ORB: the network's first element row"},
        {5, {{0, 9}}, "OUT Y000: the coil in the output column"},
        {8, {{3, 9}}, "the second OUT Y001 of its network"},
        {9, {{4, -1}}, "a label: its network's first row"},
        {11, {{4, 9}}, "a box, matched by its joined texts"},
        {12, {{5, -1}}, "a statement without operand"},
        {13, std::nullopt, "past the last statement"},
        {-1, std::nullopt, "before the first"},
    };
    // Statements 0 and 2 are both LD X000 in network 0, yet must lead to (0, 0) and (1, 0); the
    // text alone cannot tell them apart.
    for (const Case& c : cases)
        EXPECT_EQ(RowAndColumn(LocateLadderStatement(*program, c.statement, outputColumn)), c.place) << c.why;
}

TEST(LadderGoto, StatementStepsAndOccurrences) {
    const auto program = Compiled(kLines);
    EXPECT_EQ(LadderStatementStep(*program, 0), 0);
    EXPECT_EQ(LadderStatementStep(*program, 7), 7);
    // The lines end at statement 12, so 13 has no step.
    EXPECT_EQ(LadderStatementStep(*program, 13), -1);
    const StatementOccurrence second = LadderStatementOccurrence(*program, 2);
    // The count is that of identical statements earlier in the same network: statement 0 is the
    // one LD X000 before statement 2. For statement 8 it is the OUT Y001 at 7.
    EXPECT_EQ(second.count, 1);
    EXPECT_EQ(second.network, 0);
    const StatementOccurrence coil = LadderStatementOccurrence(*program, 8);
    EXPECT_EQ(coil.count, 1);
    EXPECT_EQ(coil.network, 1);
}

TEST(LadderGoto, CommentLinesTakeNoSteps) {
    // A comment entry between statements must not pull the steps back.
    auto program = Compiled({"LD X000", "OUT Y000", "*lamps", "LD X001", "OUT Y001", "END"});
    const int32_t n = int32_t(program->m_steps.size()) - 1;
    // END follows four instructions, which take steps 0 to 3, so it is at step 4 although its
    // index is one higher because of the comment.
    EXPECT_EQ(LadderStatementStep(*program, n), 4);
    ASSERT_TRUE(LocateLadderStatement(*program, n, program->GetMaxUsedColumns()));
}

TEST(LadderGoto, ARowCountMismatchOrAStatementWithoutOperandFindsNothingByConversion) {
    auto program = Compiled(kLines);
    // Checked before the row is inserted, so that the missing operand is what makes this fail and
    // not the row count.
    EXPECT_EQ(LocateLadderStatementByConversion(*program, 4), std::nullopt); // ORB has no operand
    // The program now has one row more than its statements convert to. Statement 0 was found at
    // (0, 0) before, but places from the conversion no longer match the shifted rows, so the
    // lookup must give nothing.
    program->InsertRow(0);
    EXPECT_EQ(LocateLadderStatementByConversion(*program, 0), std::nullopt);
}

} // namespace
} // namespace qv
