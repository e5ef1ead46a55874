// The chart view's rules without a window: cursor, keys, drag selection,
// tools, the block commit on leaving an element, and the editing commands.
#include "editors/sfc/SfcChartEditor.h"
#include "compile/SFCProgramCompile.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCProgram.h"
#include "editors/sfc/SfcChartViewHost.h"
#include "editors/sfc/SfcElementDialogRules.h"
#include "editors/sfc/SfcUndoHistory.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"
#include "support/sfc/SfcTestPrograms.h"
#include "support/sfc/SfcTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace qv {
namespace {

// Records what the rules ask of the window; the element dialog answers at
// once with the number it is given, or with the one it proposes when that
// is empty. With a history the snapshots go into it.
class RecordingSfcHost : public SfcChartViewHost {
public:
    SfcChartEditor* editor = nullptr;
    SfcUndoHistory* history = nullptr;
    std::vector<std::string> proposed;
    std::vector<int32_t> sfcErrors;
    std::vector<int32_t> messages;
    std::vector<int32_t> panes;
    std::vector<int32_t> dialogs;
    std::string dialogNumber = "0";
    int32_t activations = 0;
    int32_t snapshots = 0;
    int32_t modified = 0;
    int32_t refreshes = 0;
    bool monitoring = false;

    void ShowSfcError(int32_t code) override { sfcErrors.push_back(code); }
    void ShowMessage(int32_t id, bool) override { messages.push_back(id); }
    void ActivateBlockPane() override { ++activations; }
    void ShowBlock(int32_t pane, const SFCBlockNotice&) override { panes.push_back(pane); }
    bool IsMonitoring() const override { return monitoring; }
    bool IsSimulating() const override { return false; }
    bool ProgramVisible() const override { return true; }
    void RefreshMonitor() override { ++refreshes; }
    void Repaint() override {}
    void ResetLadderTool() override {}
    void DeselectLadderPane() override {}
    void ShowOverwriteMode() override {}
    void TakeSnapshot() override {
        ++snapshots;
        if (history) history->TakeSnapshot(*editor->Program());
    }
    void DiscardSnapshot() override {
        --snapshots;
        if (history) history->DiscardSnapshot();
    }
    void MarkModified() override { ++modified; }
    void OpenElementDialog(int32_t tool) override {
        dialogs.push_back(tool);
        SfcElementDialogSetup setup;
        if (PrepareSfcElementDialog(*editor->Chart(), editor->cursorRow, editor->cursorColumn, tool, setup) ==
            1)
            proposed.push_back(setup.number);
        // The dialog shows the proposal as a number.
        const std::string shown = std::to_string(std::atoi(setup.number.c_str()));
        if (tool >= 0) editor->ApplyElementDialog(tool, dialogNumber.empty() ? shown : dialogNumber, "");
    }
    void EnsureCellVisible() override {}
};

class SfcChartEditorTest : public test::SfcTestBase {
protected:
    SfcChartEditorTest() : program(nullptr, &converter), editor(host) {
        host.editor = &editor;
        editor.SetProgram(&program);
    }
    CSFCChart& Chart() { return *program.GetChart(); }
    CSFCProgram program;
    RecordingSfcHost host;
    SfcChartEditor editor;
};

TEST_F(SfcChartEditorTest, F5OnAnEmptyChartPlacesTheInitialStepAndMovesDown) {
    editor.Reinitialise();
    editor.UpdateToolFlags();
    EXPECT_TRUE(editor.ToolEnabled(SfcTool::InitialStep));
    editor.Key(SfcKey::F5);
    EXPECT_EQ(host.dialogs, std::vector<int32_t>{SfcTool::InitialStep});
    ASSERT_NE(Chart().GetElement(1, 1), nullptr);
    EXPECT_EQ(Chart().GetElement(1, 1)->GetType(), SfcKind::InitialStep);
    EXPECT_EQ(Chart().GetElement(1, 1)->GetText(), "0");
    EXPECT_EQ(editor.cursorRow, 2);
    EXPECT_EQ(editor.cursorColumn, 1);
    EXPECT_EQ(Chart().cursorRow, 2);
    EXPECT_TRUE(host.sfcErrors.empty());
    EXPECT_EQ(host.snapshots, 1);
    // Row 2 offers the transition and the branch tools, never while monitoring.
    EXPECT_TRUE(editor.ToolEnabled(SfcTool::Transition));
    EXPECT_FALSE(editor.ToolEnabled(SfcTool::Step));
    host.monitoring = true;
    EXPECT_FALSE(editor.ToolEnabled(SfcTool::Transition));
    editor.Key(SfcKey::F5);
    EXPECT_EQ(host.dialogs.size(), 1u);
}

TEST_F(SfcChartEditorTest, ArrowKeysStayWithinRowsOneToHundredAndColumnsOneToTen) {
    struct Case {
        int32_t row, column;
        SfcKey key;
        int32_t toRow, toColumn;
    };
    const Case cases[] = {
        {1, 1, SfcKey::Up, 1, 1},      {1, 1, SfcKey::Left, 1, 1},    {100, 3, SfcKey::Down, 100, 3},
        {99, 3, SfcKey::Down, 100, 3}, {5, 10, SfcKey::Right, 5, 10}, {5, 9, SfcKey::Right, 5, 10},
        {5, 5, SfcKey::Up, 4, 5},      {5, 5, SfcKey::Left, 5, 4},
    };
    for (const Case& c : cases) {
        editor.SetCursorCell(c.row, c.column);
        editor.Key(c.key);
        EXPECT_EQ(editor.cursorRow, c.toRow) << c.row << "," << c.column;
        EXPECT_EQ(editor.cursorColumn, c.toColumn) << c.row << "," << c.column;
    }
}

TEST_F(SfcChartEditorTest, DragFromFourTwoToTwoOneSelectsSixCellsRowByRow) {
    ASSERT_TRUE(BuildChart(Chart(), "1: I0\n2: T0\n3: |\n4: S10\n"));
    const SfcChartLayout layout = ApplySfcChartLayout(Chart(), 16, 306);
    const auto centre = [&](int32_t row, int32_t column) {
        const Rect cell = layout.CellRect(row, column);
        return Point{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    };
    editor.LeftPress(layout, centre(4, 2));
    editor.MouseMove(layout, centre(3, 2)); // starts the drag
    editor.MouseMove(layout, centre(2, 1));
    editor.LeftRelease();
    ASSERT_EQ(editor.selection.size(), 6u);
    const int32_t expected[6][2] = {{2, 1}, {2, 2}, {3, 1}, {3, 2}, {4, 1}, {4, 2}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(editor.selection[i].row, expected[i][0]);
        EXPECT_EQ(editor.selection[i].column, expected[i][1]);
    }
    EXPECT_EQ(editor.selection[0].element, Chart().GetElement(2, 1));
    EXPECT_EQ(Chart().GetElement(2, 1)->selected, 1);
    EXPECT_EQ(editor.selection[1].element, nullptr);
    // A point on a grid line belongs to the cell left of or above it.
    editor.LeftPress(layout,
                     {layout.leftMargin + layout.cellPitchX, layout.topMargin + 3 * layout.cellPitchY});
    EXPECT_EQ(editor.cursorRow, 3);
    EXPECT_EQ(editor.cursorColumn, 1);
    EXPECT_TRUE(editor.selection.empty());
    EXPECT_EQ(Chart().GetElement(2, 1)->selected, 0);
}

TEST_F(SfcChartEditorTest, LeavingAStepWhoseBlockDoesNotCompileIsRefused) {
    ASSERT_TRUE(BuildChart(Chart(), "1: I0\n2: T0\n3: |\n4: S10\n"));
    BreakBlock(*Chart().GetLadderBlockAt(4, 1));
    editor.SetCursorCell(4, 1);
    editor.Key(SfcKey::Down);
    EXPECT_EQ(editor.cursorRow, 4);
    EXPECT_EQ(host.sfcErrors, std::vector<int32_t>{SfcViewError::BlockDoesNotCompile});
    EXPECT_EQ(host.activations, 1);
    EXPECT_EQ(Chart().GetElement(4, 1)->questionMark, 1);
    // A compiling block lets the cursor go and clears the mark.
    SetBlock(Chart(), 4, 1, {"OUT M1010"});
    editor.Key(SfcKey::Down);
    EXPECT_EQ(editor.cursorRow, 5);
    EXPECT_EQ(Chart().GetElement(4, 1)->questionMark, 0);
}

TEST_F(SfcChartEditorTest, ATransitionBlockGetsTranAppendedWhenItCommits) {
    ASSERT_TRUE(BuildChart(Chart(), "1: I0\n2: T0\n3: |\n4: S10\n"));
    SetBlock(Chart(), 2, 1, {"LD M3"});
    editor.SetCursorCell(2, 1);
    ASSERT_EQ(editor.CommitCursorBlock(), 1);
    const std::vector<TextEntry>& steps = Chart().GetLadderBlockAt(2, 1)->m_steps;
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().text, "TRAN");
    EXPECT_EQ(steps.front().text, "LD M3");
}

TEST_F(SfcChartEditorTest, TwoByTwoCopyPastesCellForCellOncePerCopy) {
    ASSERT_TRUE(BuildChart(Chart(), "1: I0\n2: T0\n3: |\n4: S10\n7: . S20\n"));
    // Rows 6-7, columns 1-2: the only element sits in the bottom-right cell.
    editor.anchorRow = 7, editor.anchorColumn = 2, editor.endRow = 6, editor.endColumn = 1;
    editor.BuildSelection();
    editor.Copy();
    ASSERT_EQ(editor.clipboard.size(), 4u);
    EXPECT_EQ(editor.clipboardRows, 2);
    ASSERT_TRUE(editor.CanPaste());
    Chart().PlaceElementRaw(SfcKind::VerticalLine, SfcFlow::Other, "", "", 10, 3);
    Chart().PlaceElementRaw(SfcKind::VerticalLine, SfcFlow::Other, "", "", 11, 3);
    editor.SetCursorCell(10, 3);
    editor.Paste();
    EXPECT_TRUE(host.sfcErrors.empty());
    EXPECT_EQ(Chart().GetElement(10, 3), nullptr);
    EXPECT_EQ(Chart().GetElement(10, 4), nullptr);
    EXPECT_EQ(Chart().GetElement(11, 3), nullptr);
    ASSERT_NE(Chart().GetElement(11, 4), nullptr);
    EXPECT_EQ(Chart().GetElement(11, 4)->GetType(), SfcKind::Step);
    EXPECT_NE(Chart().GetElement(11, 4)->GetText(), "20"); // renumbered: 20 is in use
    EXPECT_FALSE(editor.CanPaste());
    // Another row phase is refused and keeps the clipboard.
    editor.SetCursorCell(7, 2);
    editor.Copy();
    editor.SetCursorCell(5, 5);
    editor.Paste();
    EXPECT_EQ(host.sfcErrors, std::vector<int32_t>{SfcViewError::PasteRefused});
    EXPECT_TRUE(editor.CanPaste());
}

TEST_F(SfcChartEditorTest, RowAndColumnCommandsRefuseTheFirstRowAndColumn) {
    ASSERT_TRUE(BuildChart(Chart(), "1: I0\n2: T0\n3: |\n4: S10 S11\n"));
    editor.SetCursorCell(1, 1);
    editor.InsertRow();
    editor.InsertColumn();
    editor.DeleteColumn();
    EXPECT_EQ(host.messages,
              (std::vector<int32_t>{SfcMessage::CannotInsertRow, SfcMessage::CannotInsertColumn,
                                    SfcMessage::CannotDeleteFirstColumn}));
    EXPECT_NE(Chart().GetElement(1, 1), nullptr);
    editor.SetCursorCell(4, 2);
    editor.DeleteColumn();
    EXPECT_EQ(Chart().GetElement(4, 2), nullptr);
    EXPECT_NE(Chart().GetElement(4, 1), nullptr);
    editor.InsertRow();
    ASSERT_NE(Chart().GetElement(7, 1), nullptr);
    EXPECT_EQ(Chart().GetElement(7, 1)->GetText(), "10");
}

// The row and column commands act on the cell the cursor frame shows,
// however the cursor came there: moved by keys after a click elsewhere, or
// brought by the right click that opens the menu.
TEST_F(SfcChartEditorTest, RowAndColumnCommandsActOnTheCursorCell) {
    enum class Move { KeysDown, KeysUp, RightClick };
    struct Case {
        Move move;
        int32_t clickRow;    // the left click before the move
        int32_t row, column; // where the cursor ends
        void (SfcChartEditor::*command)();
        const char* chart; // the chart after the command
    };
    const Case cases[] = {
        {Move::KeysDown, 4, 7, 1, &SfcChartEditor::InsertRow,
         "1: I0\n2: T0\n3: |\n4: S10 S12\n5: T1\n6: |\n7: |\n8: |\n9: |\n10: S11\n"},
        {Move::KeysUp, 7, 4, 1, &SfcChartEditor::InsertRow,
         "1: I0\n2: T0\n3: |\n4: |\n5: |\n6: |\n7: S10 S12\n8: T1\n9: |\n10: S11\n"},
        {Move::RightClick, 7, 4, 1, &SfcChartEditor::InsertRow,
         "1: I0\n2: T0\n3: |\n4: |\n5: |\n6: |\n7: S10 S12\n8: T1\n9: |\n10: S11\n"},
        {Move::RightClick, 4, 4, 2, &SfcChartEditor::InsertColumn,
         "1: I0\n2: T0\n3: |\n4: S10 . S12\n5: T1\n6: |\n7: S11\n"},
        {Move::KeysDown, 1, 4, 2, &SfcChartEditor::DeleteColumn,
         "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n7: S11\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        CSFCProgram local(nullptr, &converter);
        RecordingSfcHost localHost;
        SfcChartEditor localEditor(localHost);
        localHost.editor = &localEditor;
        localEditor.SetProgram(&local);
        CSFCChart& chart = *local.GetChart();
        ASSERT_TRUE(BuildChart(chart, "1: I0\n2: T0\n3: |\n4: S10 S12\n5: T1\n6: |\n7: S11\n"));
        const SfcChartLayout layout = ApplySfcChartLayout(chart, 16, 306);
        const auto centre = [&](int32_t row, int32_t column) {
            const Rect cell = layout.CellRect(row, column);
            return Point{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        };
        localEditor.LeftPress(layout, centre(c.clickRow, 1));
        localEditor.LeftRelease();
        switch (c.move) {
        case Move::KeysDown:
        case Move::KeysUp:
            for (int32_t row = c.clickRow; row != c.row; row += c.move == Move::KeysDown ? 1 : -1)
                localEditor.Key(c.move == Move::KeysDown ? SfcKey::Down : SfcKey::Up);
            for (int32_t column = 1; column < c.column; ++column)
                localEditor.Key(SfcKey::Right);
            break;
        case Move::RightClick:
            ASSERT_TRUE(localEditor.RightPress(layout, centre(c.row, c.column), centre(c.row, c.column)));
            break;
        }
        ASSERT_EQ(localEditor.cursorRow, c.row);
        ASSERT_EQ(localEditor.cursorColumn, c.column);
        (localEditor.*c.command)();
        EXPECT_TRUE(localHost.messages.empty());
        EXPECT_EQ(test::ChartToText(chart), c.chart);
    }
}

TEST_F(SfcChartEditorTest, DeletingASelectionDropsEntriesOfDeletedElements) {
    ASSERT_TRUE(BuildChart(Chart(), "1: I0\n2: T0 s>v\n3: | .\n4: S10\n"));
    editor.anchorRow = 2, editor.anchorColumn = 1, editor.endRow = 2, editor.endColumn = 2;
    editor.BuildSelection();
    editor.Key(SfcKey::Delete);
    EXPECT_EQ(Chart().GetElement(2, 2), nullptr);
    for (const SFCSelectionEntry& entry : editor.selection)
        EXPECT_EQ(entry.element, nullptr);
}

// The element dialog proposes the number of the transition the tool sets
// (on either of its rows) or a number no transition holds, also after an
// undo has put the cursor back; the proposal is placed without a refusal.
TEST_F(SfcChartEditorTest, TheElementDialogProposesAFreeNumberAfterUndo) {
    SfcUndoHistory history;
    host.history = &history;
    host.dialogNumber.clear();
    ASSERT_TRUE(BuildChart(Chart(), "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n7: S11\n"));
    const std::string before = test::ChartToText(Chart());
    editor.Reinitialise();
    editor.MoveCursor(5, 1);
    editor.Key(SfcKey::F5); // the transition tool on T1, the cursor then below it
    ASSERT_EQ(editor.cursorRow, 6);
    editor.Key(SfcKey::F5); // on the line below T1
    ASSERT_TRUE(history.Undo(program));
    editor.Reinitialise();
    ASSERT_EQ(editor.cursorRow, 6);
    editor.Key(SfcKey::F5);
    EXPECT_EQ(host.proposed, (std::vector<std::string>{"1", "1", "1"}));
    EXPECT_EQ(host.sfcErrors, std::vector<int32_t>{});
    EXPECT_EQ(test::ChartToText(Chart()), before);

    // A new transition takes the first free number, again after its undo.
    host.proposed.clear();
    editor.MoveCursor(8, 1);
    editor.Key(SfcKey::F5);
    ASSERT_TRUE(history.Undo(program));
    editor.Reinitialise();
    ASSERT_EQ(editor.cursorRow, 8);
    editor.Key(SfcKey::F5);
    EXPECT_EQ(host.proposed, (std::vector<std::string>{"2", "2"}));
    EXPECT_TRUE(host.sfcErrors.empty());
    ASSERT_NE(Chart().GetElement(8, 1), nullptr);
    EXPECT_EQ(Chart().GetElement(8, 1)->GetText(), "2");
}

// A step's name is the project's comment of its relay: undo and redo give it
// back and forth, a copy carries it to the step it is pasted as, and a chart
// of no project keeps the step's own copy when drawn.
TEST_F(SfcChartEditorTest, StepNamesFollowUndoAndPaste) {
    test::FakeSfcProject project;
    program.SetOwner(&project);
    SfcUndoHistory history;
    host.history = &history;
    ASSERT_TRUE(BuildChart(Chart(), "1: I0\n2: T0\n3: |\n4: S50\n5: T1\n6: |\n7: J0\n"));
    project.comments["S50"] = "FILL";
    editor.Reinitialise();
    editor.MoveCursor(4, 1);
    ASSERT_EQ(editor.ApplyElementDialog(SfcTool::Step, "50", "ABC"), 1);
    EXPECT_EQ(project.comments["S50"], "ABC");
    ASSERT_TRUE(history.Undo(program));
    EXPECT_EQ(project.comments["S50"], "FILL");
    EXPECT_EQ(Chart().GetElement(4, 1)->comment, "FILL");
    ASSERT_TRUE(history.Redo(program));
    EXPECT_EQ(project.comments["S50"], "ABC");

    // The branch holding the step, pasted beside it: the new step has the name.
    editor.anchorRow = 4, editor.anchorColumn = 1, editor.endRow = 5, editor.endColumn = 1;
    editor.BuildSelection();
    editor.Copy();
    editor.SetCursorCell(4, 3);
    editor.Paste();
    ASSERT_TRUE(host.sfcErrors.empty());
    const CSFCElement* pasted = Chart().GetElement(4, 3);
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(pasted->number, "50");
    EXPECT_EQ(project.comments["S" + pasted->number], "ABC");
    EXPECT_EQ(project.comments["S50"], "ABC");
}

// A step named with 25 Chinese characters (50 bytes once written), copied
// and pasted with the project's code page changed in between (either way):
// the pasted step's name holds every character, and undo and redo of the
// paste keep both names.
TEST_F(SfcChartEditorTest, ChineseStepNamesFollowPasteUndoAndRedoInEitherCodePage) {
    const CodePage saved = SystemCodePage();
    std::string name;
    for (int i = 0; i < 5; ++i)
        name += "输送带马达";
    for (const CodePage from : {CodePage::Gbk936, CodePage::Big5_950}) {
        SCOPED_TRACE(int(from));
        SetSystemCodePage(from);
        test::FakeSfcProject project;
        CSFCProgram chartProgram(nullptr, &converter);
        chartProgram.SetOwner(&project);
        RecordingSfcHost chartHost;
        SfcChartEditor chartEditor(chartHost);
        chartHost.editor = &chartEditor;
        chartEditor.SetProgram(&chartProgram);
        SfcUndoHistory history;
        chartHost.history = &history;
        ASSERT_TRUE(BuildChart(*chartProgram.GetChart(), "1: I0\n2: T0\n3: |\n4: S50\n5: T1\n6: |\n7: J0\n"));
        project.comments["S50"] = name;
        chartEditor.Reinitialise();
        chartEditor.anchorRow = 4, chartEditor.anchorColumn = 1, chartEditor.endRow = 5,
        chartEditor.endColumn = 1;
        chartEditor.BuildSelection();
        chartEditor.Copy();
        SetSystemCodePage(OtherCodePage(from));
        chartEditor.SetCursorCell(4, 3);
        chartEditor.Paste();
        ASSERT_TRUE(chartHost.sfcErrors.empty());
        const CSFCElement* pasted = chartProgram.GetChart()->GetElement(4, 3);
        ASSERT_NE(pasted, nullptr);
        const std::string relay = "S" + pasted->number;
        ASSERT_NE(relay, "S50");
        EXPECT_EQ(project.comments[relay], name);
        ASSERT_TRUE(history.Undo(chartProgram));
        EXPECT_EQ(chartProgram.GetChart()->GetElement(4, 3), nullptr);
        ASSERT_TRUE(history.Redo(chartProgram));
        ASSERT_NE(chartProgram.GetChart()->GetElement(4, 3), nullptr);
        EXPECT_EQ(chartProgram.GetChart()->GetElement(4, 3)->comment, name);
        EXPECT_EQ(project.comments[relay], name);
        EXPECT_EQ(project.comments["S50"], name);
    }
    SetSystemCodePage(saved);
}

// A step placed with a number whose relay already has a comment (typed as a
// device comment, or left by an earlier step of that number), or a step given
// that number, writes its name over the comment: undo gives the comment back,
// redo the name again.
TEST_F(SfcChartEditorTest, UndoOfANewStepGivesItsRelayTheCommentItHadBefore) {
    const struct {
        const char* name;
        bool earlierStep; // the comment is the name of a step 20 placed and deleted before
        int32_t row;      // 7: a new step; 4: step 50 renumbered
        const char* newName;
    } cases[] = {
        {"device comment, new name", false, 7, "Y"},
        {"device comment, no name", false, 7, ""},
        {"earlier step's name, new name", true, 7, "Y"},
        {"step 50 renumbered to 20", false, 4, "Y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeSfcProject project;
        program.SetOwner(&project);
        SfcUndoHistory history;
        host.history = &history;
        ASSERT_TRUE(BuildChart(Chart(), "1: I0\n2: T0\n3: |\n4: S50\n5: T1\n6: |\n"));
        project.comments["S50"] = "FILL";
        editor.Reinitialise();
        if (c.earlierStep) {
            editor.MoveCursor(7, 1);
            ASSERT_EQ(editor.ApplyElementDialog(SfcTool::Step, "20", "X"), 1);
            editor.MoveCursor(7, 1);
            editor.DeleteCursorElement();
            ASSERT_EQ(Chart().GetElement(7, 1), nullptr);
        } else {
            project.comments["S20"] = "X";
        }
        ASSERT_EQ(project.comments["S20"], "X");
        const std::string before = test::ChartToText(Chart());
        editor.MoveCursor(c.row, 1);
        ASSERT_EQ(editor.ApplyElementDialog(SfcTool::Step, "20", c.newName), 1);
        ASSERT_NE(Chart().GetElement(c.row, 1), nullptr);
        ASSERT_EQ(Chart().GetElement(c.row, 1)->number, "20");
        EXPECT_EQ(project.comments["S20"], c.newName);
        ASSERT_TRUE(history.Undo(program));
        EXPECT_EQ(test::ChartToText(Chart()), before);
        EXPECT_EQ(project.comments["S20"], "X");
        EXPECT_EQ(project.comments["S50"], "FILL");
        ASSERT_TRUE(history.Redo(program));
        ASSERT_NE(Chart().GetElement(c.row, 1), nullptr);
        EXPECT_EQ(project.comments["S20"], c.newName);
        ASSERT_TRUE(history.Undo(program));
        EXPECT_EQ(project.comments["S20"], "X");
        EXPECT_EQ(project.comments["S50"], "FILL");
        program.SetOwner(nullptr);
    }
}

// Only an edit that changes the chart is an undo step: a cancelled or refused
// element dialog and a refused paste leave the undo list as it was.
TEST_F(SfcChartEditorTest, EditsThatChangeNothingRecordNoUndoStep) {
    SfcUndoHistory history;
    host.history = &history;
    ASSERT_TRUE(BuildChart(Chart(), "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n7: J0\n"));
    editor.Reinitialise();
    editor.MoveCursor(4, 1);
    editor.DoubleClick(); // the dialog is cancelled
    EXPECT_EQ(history.UndoCount(), 0u);
    host.dialogNumber = "5"; // no step number below 10
    editor.Key(SfcKey::F5);
    ASSERT_EQ(host.dialogs, (std::vector<int32_t>{-1, SfcTool::Step}));
    EXPECT_EQ(host.sfcErrors.size(), 1u);
    EXPECT_EQ(history.UndoCount(), 0u);
    editor.MoveCursor(4, 1);
    editor.Copy();
    editor.SetCursorCell(5, 5); // another row phase
    editor.Paste();
    EXPECT_EQ(host.sfcErrors.back(), SfcViewError::PasteRefused);
    EXPECT_EQ(history.UndoCount(), 0u);
    // An edit that goes in is one step, and a refused one after it keeps it.
    editor.SetCursorCell(4, 1);
    ASSERT_EQ(editor.ApplyElementDialog(SfcTool::Step, "12", ""), 1);
    ASSERT_TRUE(history.Undo(program));
    ASSERT_TRUE(history.CanRedo());
    EXPECT_EQ(editor.ApplyElementDialog(SfcTool::Step, "5", ""), 0);
    EXPECT_EQ(history.UndoCount(), 0u);
    EXPECT_TRUE(history.CanRedo());
}

// A sequence that ends in a jump, with a block node three rows below it.
constexpr const char* kChartAboveANode = "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n7: J0\n";

TEST_F(SfcChartEditorTest, APasteIntoTheRowsOfABlockNodeIsRefused) {
    ASSERT_TRUE(BuildChart(Chart(), (std::string(kChartAboveANode) + "10: LAD\n").c_str()));
    SetStatements(*Chart().GetLadderBlockAt(10, 1), {"LD X001", "OUT Y001"});
    const std::string before = test::ChartToText(Chart());
    const struct {
        int32_t fromRow, toRow, toColumn;
    } refused[] = {
        {4, 10, 2}, // the step beside the node, in its row
        {5, 11, 3}, // the transition in the row below the node
        {7, 10, 1}, // the jump over the node itself
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.toRow * 100 + c.toColumn);
        host.sfcErrors.clear();
        editor.SetCursorCell(c.fromRow, 1);
        editor.Copy();
        editor.SetCursorCell(c.toRow, c.toColumn);
        editor.Paste();
        EXPECT_EQ(host.sfcErrors, std::vector<int32_t>{SfcViewError::PasteRefused});
        EXPECT_TRUE(editor.CanPaste());
        EXPECT_EQ(test::ChartToText(Chart()), before);
    }
    // Below the node's rows the step goes in, and the program keeps both.
    editor.SetCursorCell(4, 1);
    editor.Copy();
    editor.SetCursorCell(13, 2);
    editor.Paste();
    ASSERT_NE(Chart().GetElement(13, 2), nullptr);
    EXPECT_EQ(Chart().GetElement(13, 2)->GetType(), SfcKind::Step);
    CSFCProgram reopened(nullptr, &converter);
    ASSERT_TRUE(test::ReadBytes(reopened, test::WrittenBytes(program)));
    EXPECT_EQ(test::ChartToText(*reopened.GetChart()), test::ChartToText(Chart()));
}

TEST_F(SfcChartEditorTest, CutAndPasteOfAnIlNodeKeepsItsStatements) {
    ASSERT_TRUE(BuildChart(Chart(), (std::string(kChartAboveANode) + "10: IL\n").c_str()));
    test::FillILBlock(*Chart().GetElement(10, 1)->GetILBlock(), {"LD X003", "OUT Y003"});
    editor.anchorRow = 7, editor.anchorColumn = 1, editor.endRow = 10, editor.endColumn = 1;
    editor.BuildSelection();
    editor.Cut();
    ASSERT_EQ(Chart().GetElement(10, 1), nullptr);
    editor.SetCursorCell(7, 1);
    editor.Paste();
    EXPECT_TRUE(host.sfcErrors.empty());
    ASSERT_NE(Chart().GetElement(10, 1), nullptr);
    ASSERT_NE(Chart().GetElement(10, 1)->GetILBlock(), nullptr);
    EXPECT_EQ(test::TextsOf(Chart().GetElement(10, 1)->GetILBlock()->Rows()),
              (std::vector<std::string>{"LD X003", "OUT Y003"}));

    test::RecordingReport report;
    editor.SetCursorCell(1, 1);
    ASSERT_EQ(CompileSFCProgram(program, report.Report(0)), 1);
    const std::vector<std::string> texts = test::TextsOf(program.m_steps);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(texts.end() - 2, texts.end()),
              (std::vector<std::string>{"LD X003", "OUT Y003"}));
    CSFCProgram reopened(nullptr, &converter);
    ASSERT_TRUE(test::ReadBytes(reopened, test::WrittenBytes(program)));
    const CSFCElement* node = reopened.GetChart()->GetElement(10, 1);
    ASSERT_TRUE(node && node->GetILBlock());
    EXPECT_EQ(test::TextsOf(node->GetILBlock()->Rows()), (std::vector<std::string>{"LD X003", "OUT Y003"}));
}

TEST_F(SfcChartEditorTest, CopiedBlockNodesKeepTheirBlocks) {
    ASSERT_TRUE(BuildChart(Chart(), (std::string(kChartAboveANode) + "10: LAD\n13: IL\n").c_str()));
    SetStatements(*Chart().GetLadderBlockAt(10, 1), {"LD X001", "OUT Y001"});
    test::FillILBlock(*Chart().GetElement(13, 1)->GetILBlock(), {"LD X003", "OUT Y003"});
    editor.anchorRow = 7, editor.anchorColumn = 1, editor.endRow = 13, editor.endColumn = 1;
    editor.BuildSelection();
    editor.Copy();
    editor.SetCursorCell(16, 1);
    editor.Paste();
    EXPECT_TRUE(host.sfcErrors.empty());
    const CSFCElement* ladderNode = Chart().GetElement(19, 1);
    const CSFCElement* ilNode = Chart().GetElement(22, 1);
    ASSERT_TRUE(ladderNode && ladderNode->GetLadderBlock() && ilNode && ilNode->GetILBlock());
    EXPECT_EQ(ladderNode->GetLadderBlock()->programKind, ProgramStandalone);
    EXPECT_EQ(ladderNode->GetLadderBlock()->rowCount, Chart().GetLadderBlockAt(10, 1)->rowCount);
    EXPECT_EQ(test::TextsOf(ilNode->GetILBlock()->Rows()), (std::vector<std::string>{"LD X003", "OUT Y003"}));
    // Pasted where they were copied, the nodes overwrite themselves and
    // keep their blocks.
    const std::string before = test::ChartToText(Chart());
    editor.BuildSelection();
    editor.Copy();
    editor.SetCursorCell(7, 1);
    editor.Paste();
    EXPECT_TRUE(host.sfcErrors.empty());
    EXPECT_EQ(test::ChartToText(Chart()), before);
    EXPECT_EQ(Chart().GetElement(10, 1)->GetLadderBlock()->programKind, ProgramStandalone);
    EXPECT_EQ(test::TextsOf(Chart().GetElement(13, 1)->GetILBlock()->Rows()),
              (std::vector<std::string>{"LD X003", "OUT Y003"}));
}

// A cut of rows 7-10 takes the jump and leaves the ladder node, whose
// deletion is refused; pasted back at (7, 1) the rectangle overwrites the
// node with its copy and the chart is as it was. Any other paste that
// empties or overwrites the node's rows with something else stays refused.
TEST_F(SfcChartEditorTest, ACutRectangleHoldingANodePastesBackInPlace) {
    ASSERT_TRUE(BuildChart(Chart(), (std::string(kChartAboveANode) + "10: LAD\n").c_str()));
    SetStatements(*Chart().GetLadderBlockAt(10, 1), {"LD X001", "OUT Y001"});
    const std::string before = test::ChartToText(Chart());
    test::RecordingReport report;
    ASSERT_EQ(CompileSFCProgram(program, report.Report(0)), 1);
    const std::vector<std::string> statements = test::TextsOf(program.m_steps);
    const std::string bytes = test::WrittenBytes(program);

    editor.anchorRow = 7, editor.anchorColumn = 1, editor.endRow = 10, editor.endColumn = 1;
    editor.BuildSelection();
    editor.Cut();
    EXPECT_EQ(host.messages, std::vector<int32_t>{SfcMessage::CannotDeleteElement});
    EXPECT_EQ(Chart().GetElement(7, 1), nullptr);
    ASSERT_NE(Chart().GetElement(10, 1), nullptr);

    // One row lower the node would land on its own lower rows.
    editor.SetCursorCell(8, 1);
    editor.Paste();
    EXPECT_EQ(host.sfcErrors, std::vector<int32_t>{SfcViewError::PasteRefused});
    ASSERT_TRUE(editor.CanPaste());

    host.sfcErrors.clear();
    editor.SetCursorCell(7, 1);
    editor.Paste();
    EXPECT_TRUE(host.sfcErrors.empty());
    EXPECT_FALSE(editor.CanPaste());
    EXPECT_EQ(test::ChartToText(Chart()), before);
    ASSERT_EQ(CompileSFCProgram(program, report.Report(0)), 1);
    EXPECT_EQ(test::TextsOf(program.m_steps), statements);
    EXPECT_EQ(test::WrittenBytes(program), bytes);
}

// The same cut and paste with a node whose block came from IL: the block
// keeps the header words it is written with (the converted cell count and
// its cursor), so the program is written as before the cut.
TEST_F(SfcChartEditorTest, ACutNodeBlockConvertedFromIlPastesBackWordForWord) {
    ASSERT_TRUE(BuildChart(Chart(), (std::string(kChartAboveANode) + "10: LAD\n").c_str()));
    CLadderProgram& block = *Chart().GetLadderBlockAt(10, 1);
    SetStatements(block, {"LD X001", "OUT Y001"});
    block.convertedRowCells = 11;
    block.cursorRow = 1;
    block.cursorColumn = 2;
    test::RecordingReport report;
    ASSERT_EQ(CompileSFCProgram(program, report.Report(0)), 1);
    const std::string bytes = test::WrittenBytes(program);

    editor.anchorRow = 7, editor.anchorColumn = 1, editor.endRow = 10, editor.endColumn = 1;
    editor.BuildSelection();
    editor.Cut();
    editor.SetCursorCell(7, 1);
    editor.Paste();
    EXPECT_TRUE(host.sfcErrors.empty());
    const CLadderProgram* pasted = Chart().GetLadderBlockAt(10, 1);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->convertedRowCells, 11);
    EXPECT_EQ(test::WrittenBytes(program), bytes);
    CSFCProgram reopened(nullptr, &converter);
    ASSERT_TRUE(test::ReadBytes(reopened, bytes));
    const CLadderProgram* read = reopened.GetChart()->GetLadderBlockAt(10, 1);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->convertedRowCells, 11);
}

TEST_F(SfcChartEditorTest, CursorNoticeNamesTheBlockPane) {
    ASSERT_TRUE(BuildChart(Chart(), "1: I0\n2: T0\n3: |\n4: IL\n"));
    host.panes.clear();
    editor.SetCursorCell(1, 1);
    editor.SetCursorCell(3, 1);
    editor.SetCursorCell(4, 1);
    editor.SetCursorCell(9, 9);
    EXPECT_EQ(host.panes, (std::vector<int32_t>{SfcBlockPane::Ladder, SfcBlockPane::None, SfcBlockPane::IL,
                                                SfcBlockPane::None}));
}

} // namespace
} // namespace qv
