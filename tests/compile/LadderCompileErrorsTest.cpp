// Faulty rungs and the error code and position the compile records for
// each; a failed compile leaves the step list and both network lists as
// they were.
#include "LadderCompileTestSupport.h"
#include "support/FakeVorbix.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::CompileError;

struct ErrorCase {
    const char* name;
    std::vector<std::string> rows;
    CompileError error;
    // The stored ranges when they are not the row groups.
    std::vector<RowRange> ranges = {};
    LadderProgramKind kind = ProgramStandalone;
    int32_t role = 0;
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<ErrorCase>& ErrorCases() {
    static const std::vector<ErrorCase> cases = {
        // 0: open circuits.
        {"0 element at the rail not continued", {". X:X0 . . . (:Y0"}, {0, 0, 1}},
        {"0 element standing alone", {". . . X:X1 . (:Y0"}, {0, 0, 2}},
        {"0 link ending in nothing", {". X:X0| - - - (:Y0", ". . . .| . .", ". . . . . ."}, {0, 1, 3}},
        // 2: nothing at the rail; outputs hanging on the rail.
        {"2 no element at the rail", {". . - X:X0 - (:Y0"}, {2, 0, 0}},
        {"2 several outputs on the rail after an STL step",
         {". - - - B:STL#2 E:S20", ". - -| X:X1 - (:Y0", ". . . X:X2 - (:Y1"},
         {2, 1, 2}},
        // 3 to 5: links and outputs of the graph.
        {"3 link whose lowest row touches nothing", {". X:X0| X:X1| - (:Y0", ". X:X2 . . . ."}, {3, 1, 2}},
        {"3 link starting in empty cells",
         {". - - X:X3| - - (:Y0", ". - - X:X13 .| . (:Y1", ". - X:X22 - - (:Y2"},
         {3, 1, 4}},
        {"4 contact in the output column", {". X:X0 - - - X:X1"}, {4, 0, 5}},
        {"5 no output", {". X:X0 - - - ."}, {5, 0, 5}},
        // 7 and 10 to 12: paths.
        {"7 gap in a path", {". X:X0| - - - (:Y0", ". . X:X1 . - (:Y1"}, {7, 1, 1}},
        {"10 output without a path", {". X:X0 -| X:X1 - (:Y0", ". X:X2 - . . (:Y1"}, {10, 1, 4}},
        {"11 element that no path reaches", {". X:X0 X:X1| - (:Y0", ". . X:X2 . . ."}, {11, 1, 1}},
        {"11 junction without a path out", {". X:X0 X:X1| . . .", ". X:X2 - X:X3 - (:Y1"}, {11, 0, 2}},
        // 13: an inverter where a load is needed.
        {"13 inverter at the rail", {". I - - - (:Y0"}, {13, 0, 1}},
        // 14 to 16 and 23: blocks.
        {"14 label inside a rung", {". X:X0| - - - (:Y0", "L:P1 X:X1 - - - (:Y1"}, {14, 1, -1}},
        {"15 label twice in one network",
         {"L:P3 X:X0 - - - (:Y0", "L:P3 X:X1 - - - (:Y1"},
         {15, 1, -1},
         {{0, 1}}},
        {"16 row not connected to its rung", {".| X:X0 - - - (:Y0", ". X:X1 - - - (:Y1"}, {16, 0, -1}},
        {"23 block comment inside a rung",
         {". X:X0| - - - (:Y0", "*comment", ". X:X1 - - - (:Y1"},
         {23, 2, -1}},
        // 17 to 19: branches.
        {"17 rung without a contact", {". - -| X:X1 - (:Y0", ". . . X:X2 - (:Y1"}, {17, 0, 0}},
        {"17 plain line from the rail into branches other rail paths meet",
         {". -| X:X2 X:X3| X:X4| X:X5| X:X6| (:Y0", ". . X:X12| - X:X14 X:X15| X:X16 (:Y1",
          ". X:X21| X:X22 -| - X:X25 - (:Y2", ". X:X31 X:X32 X:X33 - X:X35 X:X36 (:Y3"},
         {17, 0, 0}},
        {"18 plain line bypassing a longer route",
         {". X:X0| X:X1| X:X2| - - - (:Y0", ". .| . X:X12| . . . .", ". . - - . . . ."},
         {18, 2, 1}},
        {"18 plain line parallel to a contact", {". X:X0| X:X1| - (:Y0", ". . - . . ."}, {18, 1, 1}},
        {"18 plain line between two junctions", {". X:X0| -| - - (:Y0", ". . X:X1 . . ."}, {18, 0, 1}},
        {"19 bridge", {". X:X0| X:X1 - -| (:Y0", ". . X:X4| X:X3 - .", ". X:X2 - . . ."}, {19, 1, 1}},
        {"19 bridge crossed backwards over two contacts",
         {". X:X1 -| X:X3 - (:Y0", ". X:X11| X:X12| X:X13| X:X14| (:Y1", ". X:X21 X:X22 X:X23 X:X24| .",
          ". X:X31 - - X:X34 (:Y3"},
         {19, 1, 3}},
        // 20 to 22: outputs.
        {"20 second transition",
         {". X:X0| - - - S:TRAN", ". X:X1 - - - S:TRAN"},
         {20, 1, 5},
         {},
         ProgramSfcBlock,
         1},
        {"20 transition not the last output",
         {". X:X0| - - - S:TRAN", ". . X:X1 - - (:Y0"},
         {20, 0, 0},
         {},
         ProgramSfcBlock,
         1},
        {"21 output fed by the rail", {". - - - - (:Y0"}, {21, 0, 5}},
        {"22 unconditional instruction behind a contact", {". X:X0 - - - S:FEND"}, {22, 0, 5}},
        {"22 unconditional box behind a contact", {". X:X0 - - B:FOR#2 E:K3"}, {22, 0, 4}},
        // 46 and 47: continuations of wrapped rungs.
        {"46 end connector without a start", {". X:X0 - - - >:000"}, {46, 0, 5}},
        {"46 numbers of a pair differ", {". X:X0 - - - >:003", ". >:004 - - - (:Y0"}, {46, 0, 5}, {{0, 1}}},
        {"46 start connector on the first row",
         {". >:000 - - - (:Y0", ". X:X1 - - - >:000"},
         {46, 0, 1},
         {{0, 1}}},
        {"47 label on a continued row",
         {". X:X0 - - - >:000", "L:P1 >:000 - - - (:Y0"},
         {47, 1, 0},
         {{0, 1}}},
        {"47 branch row below a continuation",
         {". X:X0 - - - >:000", ". >:000| - - - (:Y0", ". X:X1 - - - (:Y1"},
         {47, 2, 1},
         {{0, 2}}},
        {"47 link above a continuation", {". X:X0| - - - >:000", ". >:000 - - - (:Y0"}, {47, 0, 1}},
    };
    return cases;
}

class CompileErrors : public ::testing::TestWithParam<ErrorCase> {
protected:
    test::ScopedFakeVorbix fake;
    test::ScriptedUiServices ui;
};

TEST_P(CompileErrors, RecordTheCodeAtItsPosition) {
    const ErrorCase& c = GetParam();
    test::LadderCompileRun run(c.rows, c.kind, c.role);
    if (!c.ranges.empty()) run.program.networkRanges = c.ranges;
    EXPECT_EQ(run.Compile(), 0);
    EXPECT_EQ(run.Error(), c.error);
    // The position names a cell of its row by its index, or the row as a
    // whole (-1).
    if (const CLadderRow* row = run.program.GetRow(run.Error().row)) {
        EXPECT_GE(run.Error().column, -1);
        EXPECT_LE(run.Error().column, row->CellCount() - 1);
    }
    // A failed continuation check marks its cell for the view.
    if (c.error.code == 46 || c.error.code == 47) {
        EXPECT_EQ(run.program.errorMarkPending, 1);
        EXPECT_EQ(run.program.errorMarkRow, c.error.row);
        EXPECT_EQ(run.program.errorMarkColumn, c.error.column);
    }
}

// The faulty rows follow a network of two rungs compiled in the same run
// and a network compiled before: nothing of either changes, and no
// earlier error code is left standing.
TEST_P(CompileErrors, ChangeNothingElse) {
    const ErrorCase& c = GetParam();
    const std::vector<std::string> before = {"*kept", "L:P7 X:X70 - - - (:Y70", ". X:X71 - - - (:Y71",
                                             ". X:X72 - - - (:Y72"};
    const int32_t shift = int32_t(before.size());
    std::vector<std::string> rows = before;
    rows.insert(rows.end(), c.rows.begin(), c.rows.end());
    test::LadderCompileRun run(rows, c.kind, c.role);
    std::vector<RowRange> faulty;
    if (c.ranges.empty()) {
        for (const RowRange& range : run.program.networkRanges)
            if (range.firstRow >= shift) faulty.push_back(range);
    } else {
        for (const RowRange& range : c.ranges)
            faulty.push_back({range.firstRow + shift, range.lastRow + shift});
    }
    run.program.networkRanges = {{3, 3}};
    ASSERT_EQ(run.program.CompileToStatements(), 1);
    ASSERT_EQ(run.program.compiledNetworks.size(), 1u);
    run.program.networkRanges = {{0, 2}};
    run.program.networkRanges.insert(run.program.networkRanges.end(), faulty.begin(), faulty.end());
    run.program.compileErrorCode = 99;

    const test::CompileState state(run.program);
    EXPECT_EQ(run.Compile(), 0);
    EXPECT_TRUE(state == test::CompileState(run.program));
    EXPECT_EQ(run.Error(), (CompileError{c.error.code, c.error.row + shift, c.error.column}));
}

INSTANTIATE_TEST_SUITE_P(Table, CompileErrors, ::testing::ValuesIn(ErrorCases()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// A wrapped network whose joined rows do not compile: the drawing stays as
// it was (joined rows laid out again would be wired differently), and the
// error names a cell of the drawing. Networks around it that hold no
// connector stay as they were too.
TEST(CompileErrorsOfWrappedRows, LeaveTheDrawingAsItWas) {
    test::ScopedFakeVorbix fake;
    test::ScriptedUiServices ui;
    // A contact in the output column of the joined row.
    const std::vector<std::string> wrapped = {". X:X0 X:X1 X:X2 X:X3| >:000", ". . . . . (:Y1",
                                              ". >:000 X:X4 - - X:X5"};
    const std::string plain = ". X:X7 - - - (:Y7";
    struct Case {
        const char* name;
        std::vector<std::string> drawn;
        std::vector<RowRange> networks;
        CompileError error;
    };
    const Case cases[] = {
        {"alone", wrapped, {{0, 2}}, {4, 2, 5}},
        {"between plain networks",
         {plain, wrapped[0], wrapped[1], wrapped[2], plain},
         {{0, 0}, {1, 3}, {4, 4}},
         {4, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LadderCompileRun run(c.drawn);
        run.program.networkRanges = c.networks;
        run.program.RebuildRowGroups();
        const std::vector<std::string> rowsBefore = test::DescribeRows(run.program);
        const std::vector<RowRange> groupsBefore = run.program.rowGroups;
        const test::CompileState state(run.program);

        EXPECT_EQ(run.Compile(), 0);
        EXPECT_EQ(test::DescribeRows(run.program), rowsBefore);
        EXPECT_EQ(run.program.rowGroups, groupsBefore);
        EXPECT_EQ(run.program.rowCount, int32_t(rowsBefore.size()));
        for (int32_t r = 0; r < run.program.rowCount; ++r) {
            EXPECT_EQ(run.program.rows[size_t(r)]->rowNumber, r);
            EXPECT_EQ(run.program.rows[size_t(r)]->ownerProgram, &run.program);
        }
        EXPECT_TRUE(state == test::CompileState(run.program));
        EXPECT_EQ(run.Error(), c.error);
    }
}

// Codes that no drawing reaches, because the graph of a drawing never has
// the fault: checked on graphs built by hand.
class GraphChecks : public ::testing::Test {
protected:
    GraphChecks() : run({". X:X0| - - - (:Y0", ". X:X1 - - - (:Y1"}), compiler(run.program) {
        compiler.BuildWorkRows();
    }
    JunctionNode Node(int32_t cell, int32_t row, int32_t rightJunction = -1, int32_t rightNode = -1) {
        JunctionNode node;
        node.cell = cell;
        node.row = row;
        node.element = 1;
        node.rightJunction = rightJunction;
        node.rightNode = rightNode;
        return node;
    }
    test::ScopedFakeVorbix fake;
    test::LadderCompileRun run;
    CLadderCompiler compiler;
};

TEST_F(GraphChecks, TwoNodesOfAJunctionOnOneRow) {
    compiler.junctions = {{Node(0, 0), Node(0, 1)}, {Node(1, 1), Node(3, 1)}, {Node(5, 0)}};
    EXPECT_EQ(compiler.SortJunctionLists(), 0);
    EXPECT_EQ(test::ErrorOf(run.program), (CompileError{6, 1, 3}));
}

TEST_F(GraphChecks, APathBackIntoItsOwnJunction) {
    compiler.junctions = {{Node(0, 0, 1, 0)}, {Node(1, 0, 1, 1), Node(1, 1)}, {Node(5, 0)}};
    compiler.junctions[1][0].leftJunction = 0;
    compiler.junctions[1][0].leftNode = 0;
    EXPECT_EQ(compiler.CheckJunctions(), 0);
    EXPECT_EQ(test::ErrorOf(run.program), (CompileError{8, 0, 1}));
}

// A branch left open right before a stack read or pop fails at the block's
// first row.
TEST_F(GraphChecks, AParallelBranchRightBeforeAStackMarker) {
    compiler.blockFirstRow = 4;
    for (const char* infix : {"`X0 & $ & ( `X1 | ^ & `X2 % ?@Y1", "`X0 & $ & ( `X1 | # & `X2 % ?@Y1"}) {
        compiler.infix = test::ExprTokens(compiler, infix);
        EXPECT_EQ(compiler.CheckBranchBeforeMarker(), 0) << infix;
        EXPECT_EQ(test::ErrorOf(run.program), (CompileError{24, 4, 0}));
    }
    compiler.infix = test::ExprTokens(compiler, "`X0 & $ & ( `X1 | `X2 ) % ?@Y0 ^ & `X3 % ?@Y1");
    EXPECT_EQ(compiler.CheckBranchBeforeMarker(), 1);
}

TEST_F(GraphChecks, ARailNodeWithoutAPath) {
    compiler.junctions = {{Node(0, 0, 1, 0), Node(0, 1)}, {Node(5, 0)}};
    compiler.junctions[1][0].leftJunction = 0;
    compiler.junctions[1][0].leftNode = 0;
    EXPECT_EQ(compiler.CheckJunctions(), 0);
    EXPECT_EQ(test::ErrorOf(run.program), (CompileError{9, 1, 0}));
}

} // namespace
} // namespace qv
