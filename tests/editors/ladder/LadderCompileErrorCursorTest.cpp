// A failed compile, run as the compile command runs it, and the view's jump
// to its error: for every error code a drawing can reach, the cursor lands
// on the cell the error names, in the wrapped drawing too.
#include "compile/CompileCommand.h"
#include "compile/LadderCompileTestSupport.h"
#include "core/ladder/LadderCellPainter.h"
#include "editors/ladder/LadderGoto.h"
#include "editors/ladder/LadderViewPainter.h"
#include "support/FakeVorbix.h"
#include "support/RecordingDrawContext.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// The error's code, where the cursor goes and the cell standing there (in
// row-text form).
struct ErrorCursorPlace {
    int32_t code, row, column;
    const char* cell;
};

struct ErrorCursorCase {
    const char* what;
    std::vector<std::string> rows;
    ErrorCursorPlace place;
    std::vector<RowRange> ranges = {}; // the stored ranges when not the row groups
    LadderProgramKind kind = ProgramStandalone;
    int32_t role = 0;
};

const ErrorCursorCase kErrorCursorCases[] = {
    {"0 contact at the rail not continued", {". X:X0 . . . (:Y0"}, {0, 0, 0, "X:X0"}},
    {"2 no element at the rail", {". . - X:X0 - (:Y0"}, {2, 0, -1, "."}},
    {"3 link whose lowest row touches nothing: the cell it hangs from",
     {". X:X0| X:X1| - (:Y0", ". X:X2 . . . ."},
     {3, 1, 1, "."}},
    {"4 contact in the output column", {". X:X0 - - - X:X1"}, {4, 0, 4, "X:X1"}},
    {"5 no output: the output column", {". X:X0 - - - ."}, {5, 0, 4, "."}},
    {"7 gap in a path: the junction it leaves", {". X:X0| - - - (:Y0", ". . X:X1 . - (:Y1"}, {7, 1, 0, "."}},
    {"10 output without a path: the gap before it",
     {". X:X0 -| X:X1 - (:Y0", ". X:X2 - . . (:Y1"},
     {10, 1, 3, "."}},
    {"11 contact no path reaches: the gap before it",
     {". X:X0 X:X1| - (:Y0", ". . X:X2 . . ."},
     {11, 1, 0, "."}},
    {"13 inverter at the rail", {". I - - - (:Y0"}, {13, 0, 0, "I"}},
    {"14 label inside a rung", {". X:X0| - - - (:Y0", "L:P1 X:X1 - - - (:Y1"}, {14, 1, -1, "L:P1"}},
    {"15 label twice in one network",
     {"L:P3 X:X0 - - - (:Y0", "L:P3 X:X1 - - - (:Y1"},
     {15, 1, -1, "L:P3"},
     {{0, 1}}},
    {"16 row not connected to its rung", {".| X:X0 - - - (:Y0", ". X:X1 - - - (:Y1"}, {16, 0, -1, ".|"}},
    {"17 rung without a contact", {". - -| X:X1 - (:Y0", ". . . X:X2 - (:Y1"}, {17, 0, -1, "."}},
    {"18 plain line parallel to a contact: the junction it leaves",
     {". X:X0| X:X1| - (:Y0", ". . - . . ."},
     {18, 1, 0, "."}},
    {"19 bridge: the cell left of the junction",
     {". X:X0| X:X1 - -| (:Y0", ". . X:X4| X:X3 - .", ". X:X2 - . . ."},
     {19, 1, 0, "."}},
    {"20 second transition",
     {". X:X0| - - - S:TRAN", ". X:X1 - - - S:TRAN"},
     {20, 1, 4, "S:TRAN"},
     {},
     ProgramSfcBlock,
     1},
    {"21 coil fed by the rail", {". - - - - (:Y0"}, {21, 0, 4, "(:Y0"}},
    {"22 unconditional box behind a contact", {". X:X0 - - B:FOR#2 E:K3"}, {22, 0, 3, "B:FOR#2"}},
    {"23 block comment inside a rung",
     {". X:X0| - - - (:Y0", "*comment", ". X:X1 - - - (:Y1"},
     {23, 2, -1, "."}},
    {"46 end connector without a start", {". X:X0 - - - >:000"}, {46, 0, 4, ">:000"}},
    {"46 start connector on the first row",
     {". >:000 - - - (:Y0", ". X:X1 - - - >:000"},
     {46, 0, 0, ">:000"},
     {{0, 1}}},
    {"47 link above a continuation: the contact it hangs from",
     {". X:X0| - - - >:000", ". >:000 - - - (:Y0"},
     {47, 0, 0, "X:X0|"}},
    {"47 label on a continued row",
     {". X:X0 - - - >:000", "L:P1 >:000 - - - (:Y0"},
     {47, 1, -1, "L:P1"},
     {{0, 1}}},
    // The joined rows do not compile; the error goes back onto the drawing.
    {"4 contact in the output column of a wrapped rung",
     {". X:X0 X:X1 X:X2 X:X3| >:000", ". . . . . (:Y1", ". >:000 X:X4 - - X:X5"},
     {4, 2, 4, "X:X5"},
     {{0, 2}}},
};

// The cell token at a cursor column of a row in row-text form.
std::string TokenAtCursorColumn(const CLadderProgram& program, int32_t row, int32_t column) {
    const std::vector<std::string> tokens = test::Tokens(test::DescribeRow(*program.rows[size_t(row)]));
    const size_t index = size_t(column + 1);
    return index < tokens.size() ? tokens[index] : "(none)";
}

TEST(LadderCompileErrorCursor, EveryErrorPutsTheCursorOnItsCell) {
    test::ScopedFakeVorbix fake;
    test::ScriptedUiServices ui;
    for (const ErrorCursorCase& c : kErrorCursorCases) {
        SCOPED_TRACE(c.what);
        test::LadderCompileRun run(c.rows, c.kind, c.role);
        CLadderProgram& program = run.program;
        if (!c.ranges.empty()) program.networkRanges = c.ranges;
        program.cursorRow = int32_t(c.rows.size());
        program.cursorColumn = 2;

        CompileCommandContext context;
        context.compile = [&program](std::string&) { return program.Compile(); };
        ASSERT_EQ(RunLadderCompile(program, context).ok, 0);
        ASSERT_EQ(program.compileErrorCode, c.place.code);

        // The view's paint puts the cursor on the error mark.
        SimpleLadderCellPainter cells(1.0);
        LadderViewPainter painter(cells);
        test::RecordingDrawContext dc;
        LadderPaintInput input;
        input.visible = {0, 0, 800, 580};
        input.client = {800, 580};
        EXPECT_TRUE(painter.Paint(dc, &program, input, 1.0));
        EXPECT_EQ(program.cursorRow, c.place.row);
        EXPECT_EQ(program.cursorColumn, c.place.column);
        EXPECT_EQ(TokenAtCursorColumn(program, program.cursorRow, program.cursorColumn), c.place.cell);
        // The view's own jump to the compile's error goes to the same cell.
        EXPECT_EQ(LocateCompileError(program, program.compileErrorRow, program.compileErrorColumn),
                  (LadderCursorPlace{c.place.row, c.place.column, RowNormal}));
    }
}

// The place of an error on a comment row is the row as a whole; a row that
// is gone has none.
TEST(LadderCompileErrorCursor, CommentRowsAndMissingRows) {
    CLadderProgram program;
    test::BuildRows(program, {"*note", ". X:X0 - (:Y0"});
    EXPECT_EQ(LocateCompileError(program, 0, 3), (LadderCursorPlace{0, -2, RowBlockComment}));
    EXPECT_EQ(LocateCompileError(program, 1, 9), (LadderCursorPlace{1, 2, RowNormal}));
    EXPECT_EQ(LocateCompileError(program, 2, 1), std::nullopt);
}

} // namespace
} // namespace qv
