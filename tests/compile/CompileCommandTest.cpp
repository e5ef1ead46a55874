// The compile command's ladder compile without its view: the off-line path
// (capacity, column upkeep, error position) and the on-line path (adjacent
// changed ranges, the plan, the padding that follows a successful plan). The
// document's compile is faked: it leaves a step list, rows and compiled
// networks as the compile and the rebuild of the ladder would.
#include "compile/CompileCommand.h"
#include "OnlineUpdateTestSupport.h"
#include "compile/CBooleanToLadder.h"
#include "support/FakeVorbix.h"
#include "support/IlCorpus.h"
#include "support/LadderNetworks.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace qv {
namespace {

using test::BuildRows;
using test::Compiled;
using test::DescribeRows;
using Rows = std::vector<std::string>;

constexpr const char* kEmpty = ". . . . . . . . . . .";

// A rung of 'contacts' open contacts X0... and a coil: contacts + 2 cells.
std::string Rung(int32_t contacts) {
    std::string row = ".";
    for (int32_t i = 0; i < contacts; ++i)
        row += " X:X" + std::to_string(i);
    return row + " (:Y0";
}

class CompileCommand : public ::testing::Test {
protected:
    // The compile succeeds and leaves what effect sets up.
    void CompileSucceeds(std::function<void()> effect = {}) {
        context.compile = [this, effect](std::string&) {
            ++compileCalls;
            if (effect) effect();
            return 1;
        };
    }
    // The compile fails at (row, column) with the text "bad rung".
    void CompileFails(int32_t row, int32_t column) {
        context.compile = [this, row, column](std::string& text) {
            ++compileCalls;
            program.compileErrorRow = row;
            program.compileErrorColumn = column;
            text = "bad rung";
            return 0;
        };
    }
    // On-line synchronous update over the three-network program of the
    // update tests, the changed network oldWords long in the controller.
    void GoOnline(int32_t oldWords) {
        context.syncUpdate = 1;
        context.changedRows = {{2, 2}, {3, 3}};
        context.programPosition = test::kEditedPosition;
        context.controller = test::ControllerWithStretch(oldWords);
    }
    void CompilesToThreeNetworks(int32_t newWords, const std::string& replaceStatement = {}) {
        CompileSucceeds([this, newWords, replaceStatement] {
            program.compiledNetworks = test::ThreeNetworks(newWords);
            if (!replaceStatement.empty()) program.compiledNetworks[1].statementTexts[1] = replaceStatement;
        });
    }

    test::ScopedFakeVorbix vorbix;
    CLadderProgram program;
    CompileCommandContext context;
    int32_t compileCalls = 0;
};

// ---- Off-line path ------------------------------------------------------------------

struct CapacityCase {
    const char* name;
    int32_t capacity;
    int32_t syncUpdate; // on, but no changed rows: still the off-line path
    int32_t ok;
    int32_t messageId;
};

void PrintTo(const CapacityCase& c, std::ostream* os) {
    *os << c.name;
}

class CapacityTable : public CompileCommand, public ::testing::WithParamInterface<CapacityCase> {};

// The step list holds 6 words of statements and comment lines that count -1.
TEST_P(CapacityTable, CountsTheStatementWordsOfTheNewStepList) {
    const CapacityCase& c = GetParam();
    context.programCapacity = c.capacity;
    context.syncUpdate = c.syncUpdate;
    CompileSucceeds([this] {
        program.m_steps = {{-1, TextEntryKind::LineComment, "* pump", 0},
                           {1, TextEntryKind::Statement, "LD X0", 0},
                           {-1, 2, ";X0=start", 0},
                           {5, TextEntryKind::Statement, "MOV K10 D0", 0}};
    });
    const CompileCommandResult result = RunLadderCompile(program, context);
    EXPECT_EQ(compileCalls, 1);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.messageId, c.messageId);
    EXPECT_EQ(result.sendUpdate, 0);
}

INSTANTIATE_TEST_SUITE_P(Capacity, CapacityTable,
                         ::testing::Values(CapacityCase{"Room", 100, 0, 1, CompileMessage::None},
                                           CapacityCase{"Exactly", 6, 0, 1, CompileMessage::None},
                                           CapacityCase{"OneWordOver", 5, 0, 0, CompileMessage::OverCapacity},
                                           CapacityCase{"OnlineWithoutChangedRows", 5, 1, 0,
                                                        CompileMessage::OverCapacity}),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed compile keeps the previous step list; its size says nothing about
// the rung that failed, whose own error is the one to show.
TEST_F(CompileCommand, FailedCompileReportsItsOwnErrorOverAnOversizedOldList) {
    BuildRows(program, {Rung(3), kEmpty});
    program.m_steps = {{500, TextEntryKind::Statement, "MOV K10 D0", 0}};
    context.programCapacity = 100;
    CompileFails(0, 2);
    const CompileCommandResult result = RunLadderCompile(program, context);
    EXPECT_EQ(result.ok, 0);
    EXPECT_EQ(result.messageId, CompileMessage::None);
    EXPECT_EQ(result.errorText, "bad rung");
}

TEST_F(CompileCommand, ErrorInARowWiderThanTheColumnsIsMarkedWhereTheLayoutPutsIt) {
    BuildRows(program, {Rung(17), kEmpty});
    program.networkRanges = {{0, 0}};
    context.requestedColumns = 0;
    CompileFails(0, 12); // the cell of X11, past the cut
    const CompileCommandResult result = CompileOffline(program, context);
    EXPECT_EQ(result.ok, 0);
    EXPECT_EQ(DescribeRows(program),
              (Rows{". X:X0 X:X1 X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 X:X8 >:000",
                    ". >:000 X:X9 X:X10 X:X11 X:X12 X:X13 X:X14 X:X15 X:X16 (:Y0", kEmpty}));
    EXPECT_EQ(program.errorMarkRow, 1);
    EXPECT_EQ(program.errorMarkColumn, 4);
    EXPECT_EQ(program.errorMarkPending, 1);
    EXPECT_EQ(context.requestedColumns, 10);
}

// Off-line, rows that fit are not laid out again; on-line they always are
// (the layout restarts the connector numbering, which shows it ran).
TEST_F(CompileCommand, ErrorPositionIsLaidOutAgainOnlyWhereThePathSaysSo) {
    for (const int32_t online : {0, 1}) {
        BuildRows(program, {Rung(3), kEmpty});
        program.networkRanges = {{0, 0}};
        program.nextConnectorNumber = 7;
        context.syncUpdate = online;
        context.changedRows = {{0, 0}};
        context.controller = {{10}, 1};
        CompileFails(0, 2);
        const CompileCommandResult result = RunLadderCompile(program, context);
        EXPECT_EQ(result.ok, 0);
        EXPECT_EQ(result.errorText, "bad rung");
        EXPECT_EQ(result.sendUpdate, 0);
        EXPECT_EQ(result.endSyncUpdate, 0);
        EXPECT_EQ(program.errorMarkRow, 0);
        EXPECT_EQ(program.errorMarkColumn, 2);
        EXPECT_EQ(program.nextConnectorNumber, online ? 0 : 7) << (online ? "on-line" : "off-line");
    }
}

// The rebuild after a compile puts the cursor on the first row and hides
// the comments; the command keeps the user's cursor, as near as the rebuilt
// rows allow, and the comment display.
TEST_F(CompileCommand, SuccessKeepsTheCursorAndTheCommentDisplay) {
    struct Case {
        int32_t row, column;
        int32_t expectedRow, expectedColumn;
    } cases[] = {
        {1, 2, 1, 2},   // where it was
        {5, 2, 2, 2},   // past the rows left: the last row
        {0, 40, 0, 3},  // past the row's cells: its output column
        {0, -1, 0, -1}, // the label column
    };
    for (const Case& c : cases) {
        BuildRows(program, {Rung(3), Rung(3), kEmpty});
        program.cursorRow = c.row;
        program.cursorColumn = c.column;
        program.commentDisplayFlags = {1, 1, 1, 1};
        CompileSucceeds([this] {
            program.cursorRow = 0;
            program.cursorColumn = 0;
            program.commentDisplayFlags = {0, 0, 0, 1};
        });
        const CompileCommandResult result = RunLadderCompile(program, context);
        EXPECT_EQ(result.ok, 1);
        EXPECT_EQ(program.cursorRow, c.expectedRow) << c.row << "," << c.column;
        EXPECT_EQ(program.cursorColumn, c.expectedColumn) << c.row << "," << c.column;
        EXPECT_EQ(program.commentDisplayFlags, (std::array<int32_t, 4>{1, 1, 1, 1}));
    }
}

struct ColumnCase {
    const char* name;
    int32_t requested;
    Rows compiledRows; // the rows the compile leaves (one network in row 0)
    int32_t columns;   // the column count afterwards
    Rows rows;         // the rows afterwards; empty: every normal row columns + 1 cells
};

void PrintTo(const ColumnCase& c, std::ostream* os) {
    *os << c.name;
}

class ColumnTable : public CompileCommand, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ColumnTable, KeepsColumnsAfterTheCompile) {
    const ColumnCase& c = GetParam();
    context.requestedColumns = c.requested;
    context.programCapacity = 1000;
    CompileSucceeds([this, &c] {
        BuildRows(program, c.compiledRows);
        program.compiledNetworks = {Compiled(0, 0)};
    });
    ASSERT_EQ(CompileOffline(program, context).ok, 1);
    EXPECT_EQ(program.maxColumns, c.columns);
    if (!c.rows.empty()) {
        EXPECT_EQ(DescribeRows(program), c.rows);
        return;
    }
    for (const auto& row : program.rows)
        if (row->IsNormal()) {
            EXPECT_EQ(row->CellCount(), c.columns + 1) << "row " << row->rowNumber;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnTable,
    ::testing::Values(ColumnCase{"NothingRequestedRowsFit", 0, {Rung(3), kEmpty}, 10, {Rung(3), kEmpty}},
                      ColumnCase{"RequestedWider", 12, {Rung(3), kEmpty}, 12, {}},
                      ColumnCase{"JoinedRowIsCutAgain",
                                 0,
                                 {Rung(17), kEmpty},
                                 10,
                                 {". X:X0 X:X1 X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 X:X8 >:000",
                                  ". >:000 X:X9 X:X10 X:X11 X:X12 X:X13 X:X14 X:X15 X:X16 (:Y0", kEmpty}},
                      ColumnCase{"RequestedNarrowerCutsTheRow",
                                 6,
                                 {Rung(9), kEmpty},
                                 6,
                                 {". X:X0 X:X1 X:X2 X:X3 X:X4 >:000", ". >:000 X:X5 X:X6 X:X7 X:X8 (:Y0",
                                  ". . . . . . ."}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- On-line path ---------------------------------------------------------------------

TEST_F(CompileCommand, ChangedRangesThatAreNotAdjacentAreRefusedBeforeTheCompile) {
    GoOnline(3);
    context.changedRows = {{3, 5}, {7, 9}};
    CompilesToThreeNetworks(3);
    const CompileCommandResult result = RunLadderCompile(program, context);
    EXPECT_EQ(result.ok, 0);
    EXPECT_EQ(result.messageId, CompileMessage::RangesNotAdjacent);
    EXPECT_EQ(result.endSyncUpdate, 0);
    EXPECT_EQ(compileCalls, 0);
}

// The on-line path checks no capacity: the controller's length bounds it.
TEST_F(CompileCommand, ShorterProgramIsPlannedAndPadded) {
    GoOnline(8);
    context.programCapacity = 1;
    CompilesToThreeNetworks(5);
    const CompileCommandResult result = RunLadderCompile(program, context);
    ASSERT_EQ(result.ok, 1);
    EXPECT_EQ(result.sendUpdate, 1);
    EXPECT_EQ(result.plan.size, 8);
    EXPECT_EQ(result.plan.oldSize, 8);
    EXPECT_EQ(program.compiledNetworks[1].lastStep, 10 + 8 - 1);
    EXPECT_EQ(program.compiledNetworks[1].statementTexts.back(), "NOP");
    EXPECT_EQ(program.compiledNetworks[2].firstStep, 10 + 8);
}

TEST_F(CompileCommand, LongerProgramIsPlannedWithoutPadding) {
    GoOnline(2);
    CompilesToThreeNetworks(3);
    const CompileCommandResult result = RunLadderCompile(program, context);
    ASSERT_EQ(result.ok, 1);
    EXPECT_EQ(result.sendUpdate, 1);
    EXPECT_TRUE(result.plan.Longer());
    EXPECT_EQ(program.compiledNetworks, test::ThreeNetworks(3));
}

// Refused updates leave the compiled networks as the compile left them: no
// NOP rows for a stretch that never went out.
struct RefusalCase {
    const char* name;
    int32_t newWords;
    int32_t oldWords;
    const char* replaceStatement;
    int32_t messageId;
    int32_t endSyncUpdate;
    const char* refusedStatement;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusalTable : public CompileCommand, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTable, LeavesTheNetworksAsCompiled) {
    const RefusalCase& c = GetParam();
    GoOnline(c.oldWords);
    CompilesToThreeNetworks(c.newWords, c.replaceStatement);
    const CompileCommandResult result = RunLadderCompile(program, context);
    EXPECT_EQ(result.ok, 0);
    EXPECT_EQ(result.messageId, c.messageId);
    EXPECT_EQ(result.endSyncUpdate, c.endSyncUpdate);
    EXPECT_EQ(result.refusedStatement, c.refusedStatement);
    EXPECT_EQ(result.sendUpdate, 0);
    std::vector<CompiledNetwork> compiled = test::ThreeNetworks(c.newWords);
    if (*c.replaceStatement) compiled[1].statementTexts[1] = c.replaceStatement;
    EXPECT_EQ(program.compiledNetworks, compiled);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTable,
    ::testing::Values(
        RefusalCase{"LongerTo121", 121, 100, "", CompileMessage::TooManySteps, 1, ""},
        RefusalCase{"ShorterFrom121", 100, 121, "", CompileMessage::TooManySteps, 1, ""},
        RefusalCase{"StatementWithoutCode", 3, 5, "MOV ?? D0", CompileMessage::Unavailable, 0, "MOV ?? D0"},
        RefusalCase{"CodeLongerThanTheStretch", 3, 5, "MOV K10 D0", CompileMessage::OverCapacity, 0, ""},
        RefusalCase{"ControllerShorterThanTheRest", 2, -1, "", CompileMessage::UpdateFailed, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// With the ladder rebuilt from the statements by the IL to ladder converter,
// as the document's compile does: the changed network's rows and steps come
// from the conversion.
TEST_F(CompileCommand, PlansFromTheNetworksTheConverterRebuilds) {
    const std::vector<std::string> lines{"LD X0",  "OUT Y0", "LD X1",  "AND X3",
                                         "OUT Y1", "LD X2",  "OUT Y2", "END"};
    context.compile = [this, &lines](std::string&) {
        program.m_steps = test::IlRows(lines);
        CBooleanToLadder converter;
        converter.statements = &program.m_steps;
        converter.program = &program;
        return converter.Convert();
    };
    std::string unused;
    ASSERT_EQ(context.compile(unused), 1);
    ASSERT_GE(program.compiledNetworks.size(), 3u);
    const CompiledNetwork changed = program.compiledNetworks[1];
    ASSERT_EQ(changed.statementTexts, (std::vector<std::string>{"LD X1", "AND X3", "OUT Y1"}));

    context.syncUpdate = 1;
    context.changedRows = {changed.Range()};
    context.controller = {{7}, 1}; // the program before AND X3 was added
    const CompileCommandResult result = RunLadderCompile(program, context);
    ASSERT_EQ(result.ok, 1);
    EXPECT_EQ(result.plan.start, 2);
    EXPECT_EQ(result.plan.size, 3);
    EXPECT_EQ(result.plan.oldSize, 2);
    EXPECT_EQ(result.plan.address, 0x8002);
    EXPECT_EQ(result.plan.newStepCount, 8);
    EXPECT_EQ(result.plan.closeTotal, 8);
}

} // namespace
} // namespace qv
