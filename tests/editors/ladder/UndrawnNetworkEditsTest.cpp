// A network the ladder cannot draw (the MATH family) shows as an empty row
// whose compiled record holds its statements: no edit may reach that row, or
// the compile would read the empty cells instead of the statements.
#include "compile/CBooleanToLadder.h"
#include "compile/InstallCompileHooks.h"
#include "editors/ladder/InstructionInput.h"
#include "editors/ladder/LadderClipboard.h"
#include "editors/ladder/LadderClipboardFile.h"
#include "editors/ladder/LadderCommentEditing.h"
#include "editors/ladder/LadderRowRelayout.h"
#include "editors/ladder/LadderSelection.h"
#include "editors/ladder/RowColumnCommands.h"
#include "support/FakeVorbix.h"
#include "support/IlCorpus.h"
#include "support/LadderEditHarness.h"
#include "support/LadderInvariants.h"
#include "support/ScriptedUiServices.h"
#include "support/StepTexts.h"
#include "support/TempDir.h"

#include "RecordingEditorHost.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// A drawn rung, the MATH rung (row 1, not drawable) and a drawn rung.
const test::Texts kUndrawnProgramLines{"LD X010",        "OUT Y010", "LD X000",
                                       "MATH D0= D1+D2", "LD X011",  "OUT Y011"};
constexpr int32_t kUndrawnRow = 1;

// The lines drawn as the ladder view shows them after the conversion, the
// drawn networks stored as edited so that the compile reads their cells.
void DrawUndrawnProgram(CLadderProgram& program) {
    std::vector<TextEntry> rows = test::IlRows(kUndrawnProgramLines);
    CBooleanToLadder converter;
    converter.statements = &rows;
    converter.program = &program;
    ASSERT_EQ(converter.Convert(), 1);
    std::vector<CompiledNetwork> kept;
    for (CompiledNetwork& network : program.compiledNetworks) {
        if (network.compileWordB)
            kept.push_back(std::move(network));
        else
            program.networkRanges.push_back(network.Range());
    }
    program.compiledNetworks = std::move(kept);
    ASSERT_TRUE(program.IsUndrawnNetworkRow(kUndrawnRow));
}

test::Texts CompiledLines(const CLadderProgram& program) {
    CLadderProgram copy;
    copy.CopyFrom(program);
    EXPECT_EQ(copy.Compile(), 1);
    return test::TextsOf(copy.m_steps);
}

class UndrawnNetworkEdits : public ::testing::Test {
protected:
    void SetUp() override {
        InstallCompileHooks();
        DrawUndrawnProgram(host.program);
        host.program.SetEditListener(&listener);
        before = test::ProgramState(host.program);
    }
    void TearDown() override { host.program.SetEditListener(nullptr); }
    void PutCursor(int32_t row, int32_t column) {
        host.program.cursorRow = row;
        host.program.cursorColumn = column;
        host.program.cursorRowKind = host.program.rows[size_t(row)]->kind;
    }
    // Refused with ladder error 31 (by the editor or by the operation), the
    // program as it was and its statements all there.
    void ExpectRefusedAndKept() {
        const bool shown = host.Called("error 31");
        const bool reported = listener.refusals == std::vector<int32_t>{31};
        EXPECT_TRUE(shown != reported) << host.Calls() << " / " << listener.refusals.size() << " refusals";
        EXPECT_EQ(test::ProgramState(host.program), before);
        EXPECT_EQ(CompiledLines(host.program), kUndrawnProgramLines);
    }

    test::ScopedFakeVorbix fake;
    test::ScriptedUiServices ui;
    test::RecordingEditorHost host;
    test::RecordingEditListener listener;
    std::string before;
};

TEST_F(UndrawnNetworkEdits, RowColumnCommandsOnItsRowAreRefused) {
    for (int32_t command : {RowColumnCommand::InsertColumn, RowColumnCommand::InsertColumnPopup,
                            RowColumnCommand::DeleteColumn, RowColumnCommand::DeleteColumnPopup}) {
        for (int32_t column : {0, 3}) {
            SCOPED_TRACE(std::to_string(command) + " at column " + std::to_string(column));
            host.calls.clear();
            listener.refusals.clear();
            PutCursor(kUndrawnRow, column);
            before = test::ProgramState(host.program);
            EXPECT_TRUE(RunRowColumnCommand(host, command));
            ExpectRefusedAndKept();
        }
    }
}

TEST_F(UndrawnNetworkEdits, InsertColumnOfTheInstructionInputIsRefused) {
    PutCursor(kUndrawnRow, 2);
    before = test::ProgramState(host.program);
    LadderSelection selection;
    EXPECT_FALSE(InsertColumnAtCursor(host.program, selection));
    ExpectRefusedAndKept();
}

// A row inserted at the network's row goes above it; deleting its row takes
// the whole network, statements and all, as deleting any rung does.
TEST_F(UndrawnNetworkEdits, RowsAroundItKeepOrTakeTheWholeNetwork) {
    PutCursor(kUndrawnRow, 0);
    RunRowColumnCommand(host, RowColumnCommand::InsertRow);
    EXPECT_EQ(CompiledLines(host.program), kUndrawnProgramLines);
    EXPECT_TRUE(host.program.IsUndrawnNetworkRow(kUndrawnRow + 1));
    EXPECT_LADDER_CONSISTENT(host.program);

    PutCursor(kUndrawnRow + 1, 0);
    RunRowColumnCommand(host, RowColumnCommand::DeleteRow);
    EXPECT_EQ(CompiledLines(host.program), (test::Texts{"LD X010", "OUT Y010", "LD X011", "OUT Y011"}));
    EXPECT_LADDER_CONSISTENT(host.program);
}

TEST_F(UndrawnNetworkEdits, ElementEditsOnItsRowAreRefused) {
    const struct {
        const char* statement;
        int32_t row, column;
    } cases[] = {
        {"LD X5", kUndrawnRow, 0},
        {"OR X5", kUndrawnRow, 1},
        {"ORTOOL X5", kUndrawnRow, 0},
        {"LD= D0 K1", kUndrawnRow, 0},
        {"MOV K1 D0", kUndrawnRow, 0},
        {"OUT Y7", kUndrawnRow, 2},
        {"-", kUndrawnRow, 2},
        {"INV", kUndrawnRow, 1},
        {"CLEAR", kUndrawnRow, 0},
        {"LABEL P0", kUndrawnRow, -1},
        {"CONNECTOR 001", kUndrawnRow, 0},
        {"LINK", kUndrawnRow, 0},
        // A link down from the rung above would join the two networks.
        {"LINK", kUndrawnRow - 1, 0},
        {"LINK", kUndrawnRow - 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.statement) + " at row " + std::to_string(c.row) + " column " +
                     std::to_string(c.column));
        listener.refusals.clear();
        PutCursor(c.row, c.column);
        before = test::ProgramState(host.program);
        test::ApplyStatement(host.program, c.statement);
        ExpectRefusedAndKept();
    }
}

TEST_F(UndrawnNetworkEdits, BlockCommentOnItIsRefused) {
    bool asked = false;
    const CommentDialogRunner answer = [&asked](const CommentDialogRequest&) {
        asked = true;
        return std::optional<std::string>("note");
    };
    EXPECT_EQ(EditBlockComment(host.program, kUndrawnRow, false, nullptr, answer), 0);
    EXPECT_FALSE(asked) << "the dialog opened for a comment that cannot be kept";
    ExpectRefusedAndKept();

    listener.refusals.clear();
    EXPECT_EQ(host.program.InsertBlockCommentAtRow(kUndrawnRow, "note"), 0);
    ExpectRefusedAndKept();
}

TEST_F(UndrawnNetworkEdits, InstructionInputOnItsRowIsRefusedBeforeTheDialog) {
    PutCursor(kUndrawnRow, 0);
    before = test::ProgramState(host.program);
    host.answers.push_back(std::nullopt);
    InstructionInput input(host);
    InputOpening opening;
    EXPECT_EQ(
        input.Run(*host.program.rows[kUndrawnRow], host.program.rows[kUndrawnRow]->GetCellAt(0), 0, opening),
        0);
    EXPECT_TRUE(host.requests.empty()) << "the entry dialog opened";
    ExpectRefusedAndKept();
}

// A whole rung pasted: onto the row it is refused; in insert mode it goes
// into a new row above, and the network moves down whole.
TEST_F(UndrawnNetworkEdits, PasteOntoItsRow) {
    test::TempDir dir;
    LadderClipboard clipboard{dir.File(kLadderClipboardFileName)};
    CLadderProgram source;
    test::BuildEditableProgram(source, {". X:X005 - - - - - - - - (:Y005", ". . . . . . . . . . ."});
    LadderSelectionItems rung;
    for (int32_t column = -1; column <= 9; ++column) {
        CLadderCell* cell = source.GetRow(0)->GetCellAt(column);
        cell->selected = 1;
        rung.push_back({0, column, cell, RowNormal, {}});
    }
    ASSERT_TRUE(clipboard.CopySelection(source, rung));

    PutCursor(kUndrawnRow, -1);
    before = test::ProgramState(host.program);
    EXPECT_FALSE(clipboard.PasteClipboard(host.program, false));
    ExpectRefusedAndKept();

    listener.refusals.clear();
    PutCursor(kUndrawnRow, -1);
    EXPECT_TRUE(clipboard.PasteClipboard(host.program, true));
    EXPECT_TRUE(listener.refusals.empty());
    test::Texts lines = kUndrawnProgramLines;
    lines.insert(lines.begin() + 2, {"LD X005", "OUT Y005"});
    EXPECT_EQ(CompiledLines(host.program), lines);
}

} // namespace
} // namespace qv
