// The ladder view's editing commands driven by id through a command router,
// over a fake view that owns the real selection, undo history, clipboard,
// key handler and search commands: what each command does to the program,
// what the view does around it, and when each command is offered.
#include "editors/ladder/LadderEditCommands.h"

#include "core/ladder/CLadderProgram.h"
#include "core/services/ResourceStrings.h"
#include "document/CDeviceCommentStore.h"
#include "editors/ladder/InstructionInput.h"
#include "editors/ladder/LadderClipboard.h"
#include "editors/ladder/LadderClipboardFile.h"
#include "editors/ladder/LadderCommentTools.h"
#include "editors/ladder/LadderKeyHandler.h"
#include "editors/ladder/LadderRowRelayout.h"
#include "editors/ladder/LadderSearchCommands.h"
#include "editors/ladder/LadderSelection.h"
#include "editors/ladder/LadderUndoHistory.h"
#include "editors/ladder/RowColumnCommands.h"
#include "support/LadderEditHarness.h"
#include "support/LadderInvariants.h"
#include "support/LadderRowText.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"

#include "RecordingEditorHost.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <utility>

namespace qv {
namespace {

using Rows = std::vector<std::string>;
using namespace LadderEditCommand;
// The empty last row in row-text form: one token for the step-number column (-1) and five for
// columns 0 to 4. Edits keep such a row at the end, so the expected rows end with it as well.
const char* const kLadderEditCommandsTrailing = ". . . . . .";

// The view as the commands see it: its selection list, its undo history
// (the snapshot records the program) and the pointer cursor.
class FakeView : public test::RecordingEditorHost {
public:
    FakeView() : RecordingEditorHost(ProgramSfcBlock) {}

    // Logs the call, then records the program as it stands. The commands ask for this after
    // changing the rows, so a snapshot holds the state after an edit and undo needs the earlier
    // one beneath it.
    void TakeUndoSnapshot() override {
        Log("snapshot");
        undo.TakeSnapshot(program);
    }
    bool HasSelection() override { return !selection.Empty(); }
    // The selection lives in two places, the list and the selected mark on each cell. Clear gets
    // the program so that it can reset the marks along with the list.
    void ClearSelection() override { selection.Clear(program); }
    void SetPointerCursor(int32_t resource) override { cursor = resource; }
    bool ProjectOpen() override { return projectOpen; }
    // Does the one part of a compile that these tests need: the pending column count becomes the
    // count in use. A command that sets pendingColumns without compiling leaves maxColumns as it
    // was.
    void RunCompileCommand() override {
        Log("compile");
        program.maxColumns = program.pendingColumns;
    }
    void RelayoutRow(int32_t row, int32_t outputFlag) override {
        Log("relayout");
        // The qualifier is needed. Inside the class the plain name finds the two-argument member,
        // which hides the free function, and the three-argument call would not compile.
        qv::RelayoutRow(program, row, outputFlag != 0);
    }

    LadderSelection selection;
    LadderUndoHistory undo;
    // Starts at -1, which differs from the values the tests expect (0, 158 and 159), so a cursor
    // that was never set cannot pass for one that was.
    int32_t cursor = -1;
    bool projectOpen = true;
};

// A search host reduced to the shown program and the find window. The remaining calls do nothing
// or return empty data, and opening the window only records its preset text. It holds a reference
// to the program, so it must not outlive the view that owns it.
class FindHost : public LadderSearchHost {
public:
    explicit FindHost(CLadderProgram& shown) : shown(shown) {}
    std::vector<ProgramEntry>* Programs() override { return &programs; }
    int32_t ShownProgramIndex() override { return -1; }
    CLadderProgram* ShownProgram() override { return &shown; }
    CDeviceCommentStore& DeviceComments() override { return comments; }
    void RedrawShownProgram() override {}
    void ActivateProgram(int32_t) override {}
    void ShowHit(const LadderFindResult&) override {}
    void TakeUndoSnapshot(DeviceCommentChanges, std::shared_ptr<ProgramReplaceUndo>) override {}
    void OpenFindAllWindow(const std::string& preset) override { opened.push_back(preset); }

    CLadderProgram& shown;
    std::vector<ProgramEntry> programs;
    CDeviceCommentStore comments;
    std::vector<std::string> opened;
};

// Wires the real command handlers to the fake view. Run goes through the router to the map and on
// to the handler, which works on the view, selection, history, clipboard and keys through parts.
// Members are built in the order they are declared, so view, clipboard, keys and search have to
// stay above parts, which is built from them.
class LadderEditCommandsTest : public ::testing::Test {
protected:
    LadderEditCommandsTest() {
        view.program.SetEditListener(&listener);
        RegisterLadderEditCommands(map, parts);
        router.SetTarget(CommandLevel::View, &map);
    }

    // The program as opened: its rows, the cursor, the first undo state.
    void Open(const Rows& rows, int32_t row = 0, int32_t column = 0) {
        // The loops below call Open once per case, so whatever a case may have switched is set
        // back here. The selection list, the clipboard, insert mode and the recorded refusals are
        // not reset, and tests that change them see to that themselves.
        view.editingAllowed = true;
        view.simulating = view.onlineSync = false;
        view.projectOpen = true;
        test::BuildEditableProgram(view.program, rows);
        Cursor(row, column);
        view.undo.ClearAll();
        // The first state gives the first edit something to undo to. It is taken on the history
        // directly rather than through the view, and the call log is emptied afterwards, so a
        // "snapshot" in the log comes from the command under test.
        view.undo.TakeSnapshot(view.program);
        view.calls.clear();
    }
    // Moves the cursor without going through the view. The row must exist, as it is indexed
    // unchecked, and the row kind is updated too so that the three cursor fields agree.
    void Cursor(int32_t row, int32_t column) {
        view.program.cursorRow = row;
        view.program.cursorColumn = column;
        view.program.cursorRowKind = view.program.rows[size_t(row)]->kind;
    }
    // Marks the cells of rows first..last, columns from..to, as a drag does,
    // and lists them.
    void Select(int32_t first, int32_t last, int32_t from, int32_t to) {
        for (int32_t r = first; r <= last; ++r)
            for (int32_t c = from; c <= to; ++c)
                view.program.GetRow(r)->GetCellAt(c)->selected = 1;
        // Build is given no last column, so the right edge of the range shows only in the marks
        // set above. They have to be in place before this call.
        view.selection.Build(view.program, first, from, last);
    }
    // True says that the command was carried out, not that the program changed. A paste that is
    // refused and a cut that finds nothing also return true.
    bool Run(uint32_t id) { return router.Execute(id); }
    bool Enabled(uint32_t id) const { return router.Query(id).enabled; }
    Rows RowsNow() const { return test::DescribeRows(view.program); }

    test::ScriptedUiServices ui;
    test::TempDir dir;
    test::RecordingEditListener listener;
    FakeView view;
    // The file lies in the fixture's own temporary directory, so one test's copy is not offered to
    // the next and Paste starts out disabled.
    LadderClipboard clipboard{dir.File(kLadderClipboardFileName)};
    InstructionInput input{view};
    LadderKeyHandler keys{view, input};
    FindHost findHost{view.program};
    LadderSearchCommands search{findHost};
    // What the column-count dialog answers; empty means that it was cancelled.
    std::optional<uint32_t> columnsAnswer;
    std::vector<int32_t> shownInProject;
    // A request that is read once: the callback in parts returns it and sets it back to false in
    // the same step.
    bool toolReset = false;
    LadderEditParts parts{view,
                          view.selection,
                          view.undo,
                          clipboard,
                          keys,
                          search,
                          [this](uint32_t, int32_t) { return columnsAnswer; },
                          [this](int32_t shown) { shownInProject.push_back(shown); },
                          [this] { return std::exchange(toolReset, false); }};
    CommandMap map;
    CommandRouter router;
};

// Row 1 has X1 at column 0, X2 at column 1, lines at columns 2 and 3 and the output at column 4.
// Column -1 is the step number.
const Rows kTwoRungs{". X:X0 - - - (:Y0", ". X:X1 X:X2 - - (:Y1", kLadderEditCommandsTrailing};

// Each edit kind, then undo and redo: undo gives the rows as opened, redo the
// rows after the edit, and the view's upkeep runs around the edit.
TEST_F(LadderEditCommandsTest, UndoAndRedoRestoreEveryEditKind) {
    const struct {
        const char* name;
        uint32_t command;
        int32_t row, column;
        bool selectRow1; // cells 1..2 of row 1 selected
    } cases[] = {
        {"insert row", RowColumnCommand::InsertRow, 1, 0, false},
        {"insert row (popup)", RowColumnCommand::InsertRowPopup, 0, 0, false},
        {"delete row", RowColumnCommand::DeleteRow, 0, 0, false},
        {"delete row (popup)", RowColumnCommand::DeleteRowPopup, 1, 0, false},
        {"insert column", RowColumnCommand::InsertColumn, 1, 1, false},
        {"delete column", RowColumnCommand::DeleteColumnPopup, 1, 2, false},
        {"cut at the cursor", Cut, 1, 1, false},
        {"cut a selection", RowColumnCommand::PopupCut, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(kTwoRungs, c.row, c.column);
        // The cursor stays on row 0 while the cells selected are on row 1, so the cut has to
        // follow the selection and not the cursor.
        if (c.selectRow1) Select(1, 1, 1, 2);
        // The history holds just the state recorded by Open, and there is nothing before it to go
        // back to.
        EXPECT_FALSE(Enabled(Undo));
        EXPECT_FALSE(Enabled(Redo));

        ASSERT_TRUE(Run(c.command));
        const Rows edited = RowsNow();
        EXPECT_NE(edited, kTwoRungs);
        EXPECT_TRUE(view.Called("snapshot"));
        EXPECT_TRUE(view.Called("modified"));
        EXPECT_TRUE(view.Called("scroll"));
        EXPECT_TRUE(view.selection.Empty());
        EXPECT_LADDER_CONSISTENT(view.program);

        EXPECT_TRUE(Enabled(Undo));
        // Emptied so that the "modified" looked for next comes from the undo and not from the edit
        // before it. The same is done ahead of the redo.
        view.calls.clear();
        ASSERT_TRUE(Run(Undo));
        EXPECT_EQ(RowsNow(), kTwoRungs);
        EXPECT_TRUE(view.Called("modified")) << "an undo changes the project";
        EXPECT_FALSE(Enabled(Undo));
        EXPECT_TRUE(Enabled(Redo));
        view.calls.clear();
        ASSERT_TRUE(Run(Redo));
        EXPECT_EQ(RowsNow(), edited);
        EXPECT_TRUE(view.Called("modified")) << "a redo changes the project";
        EXPECT_TRUE(Enabled(Undo));
        EXPECT_FALSE(Enabled(Redo));
    }
}

// The copied contact replaces the line at column 2 of row 1 and the rest of the row stays.
TEST_F(LadderEditCommandsTest, PasteIsUndoneAndRedoneAndFollowsTheCursor) {
    Open(kTwoRungs, 0, 0);
    ASSERT_TRUE(Run(Copy)); // the contact X0
    Cursor(1, 2);
    view.calls.clear();
    ASSERT_TRUE(Run(Paste));
    const Rows pasted{". X:X0 - - - (:Y0", ". X:X1 X:X2 X:X0 - (:Y1", kLadderEditCommandsTrailing};
    EXPECT_EQ(RowsNow(), pasted);
    // The order matters as well as the calls: the snapshot comes after the change, so it records
    // the pasted rows, and the cursor is followed last.
    EXPECT_EQ(view.Calls(), "scroll, redraw, modified, snapshot, follow");
    ASSERT_TRUE(Run(Undo));
    EXPECT_EQ(RowsNow(), kTwoRungs);
    ASSERT_TRUE(Run(Redo));
    EXPECT_EQ(RowsNow(), pasted);
}

// Copy writes the clipboard file; paste reads it, also into another program
// after the view that copied is gone.
TEST_F(LadderEditCommandsTest, CopyAndPasteGoThroughTheClipboardFile) {
    Open(kTwoRungs);
    EXPECT_FALSE(Enabled(Paste));
    EXPECT_FALSE(Enabled(RowColumnCommand::PopupPaste));
    Select(1, 1, 1, 2);
    ASSERT_TRUE(Run(RowColumnCommand::PopupCopy));
    EXPECT_TRUE(LadderClipboardFileExists(dir.File(kLadderClipboardFileName)));
    EXPECT_EQ(RowsNow(), kTwoRungs) << "a copy changes nothing";
    // Not even a redraw or a snapshot, since a copy leaves both the program and the undo history
    // alone.
    EXPECT_EQ(view.Calls(), "");
    EXPECT_FALSE(view.selection.Empty()) << "a copy keeps the selection";
    EXPECT_TRUE(Enabled(Paste));
    EXPECT_TRUE(Enabled(RowColumnCommand::PopupPaste));

    view.ClearSelection();
    // Replaces the whole program while the clipboard stays, so what is pasted next can only come
    // from the earlier copy.
    Open({". X:X5 . . . (:Y5", kLadderEditCommandsTrailing}, 0, 2);
    ASSERT_TRUE(Run(RowColumnCommand::PopupPaste));
    EXPECT_EQ(RowsNow(), (Rows{". X:X5 . X:X2 - (:Y5", kLadderEditCommandsTrailing}));
    // Two cells were copied, X2 and the line after it. Pasted at column 2 they fill columns 2 and
    // 3, and the cursor ends on the last of them.
    EXPECT_EQ(view.program.cursorColumn, 3);
    EXPECT_TRUE(view.Called("snapshot"));
    EXPECT_TRUE(listener.refusals.empty());
}

// One click on a row's step number leaves nothing to copy or cut there: the
// command says so and the clipboard keeps what it held. A drag down the
// step-number column selects the rows, which copy.
TEST_F(LadderEditCommandsTest, CopyAndCutNeedSomethingToTake) {
    Open(kTwoRungs, 0, 1);
    ASSERT_TRUE(Run(Copy)); // the line at column 1
    ASSERT_EQ(clipboard.clipboardRows.size(), 1u);
    // Kept for the end of the test, where the clipboard in memory must still hold this text after
    // the empty copy and cut.
    const std::string held = clipboard.clipboardRows[0].cell->text;
    EXPECT_TRUE(ui.shown.empty());
    Cursor(1, -1);
    const Rows before = RowsNow();
    EXPECT_TRUE(Run(Copy));
    EXPECT_TRUE(Run(Cut));
    const std::string nothing = ResourceString(kLadderNothingToCopyText);
    // One message for the copy and one for the cut, which do not stay silent when there is nothing
    // at the cursor.
    EXPECT_EQ(ui.shown, (std::vector<std::string>{nothing, nothing}));
    EXPECT_EQ(RowsNow(), before);
    ClipRecordList file;
    // The file is read back on its own because it and the list in memory are separate. An empty
    // copy that cleared either of them would lose what the user had copied.
    ASSERT_TRUE(ReadLadderClipboardFile(clipboard.clipboardFilePath, file));
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].column, 1);
    EXPECT_EQ(clipboard.clipboardRows[0].cell->text, held);

    // The rows a drag down the step-number column marks.
    Cursor(1, -1);
    // Marks each cell of both rows, the step number included. Whole rows are what makes the copy
    // take rows instead of single elements.
    for (int32_t r = 0; r <= 1; ++r)
        for (const auto& cell : view.program.GetRow(r)->cells)
            cell->selected = 1;
    view.selection.Build(view.program, 0, -1, 1);
    EXPECT_TRUE(Enabled(Copy));
    ASSERT_TRUE(Run(Copy));
    view.ClearSelection();
    Cursor(1, -1);
    // Insert mode is off, so the two rows are written from row 1 on: the first takes the place of
    // X1's rung and the second goes in above the trailing row. Pushing down would have left five
    // rows, not four.
    ASSERT_TRUE(Run(Paste));
    EXPECT_EQ(RowsNow(), (Rows{kTwoRungs[0], kTwoRungs[0], kTwoRungs[1], kLadderEditCommandsTrailing}));
}

TEST_F(LadderEditCommandsTest, PasteInInsertModePushesTheRowsDown) {
    Open(kTwoRungs, 0, 0);
    Select(0, 0, 0, 4);
    ASSERT_TRUE(Run(Copy));
    view.ClearSelection();
    // Insert mode starts off, so one toggle turns it on. Row 1 then moves down to make room; in
    // the other mode it would be overwritten.
    keys.ToggleInsertMode();
    Cursor(1, 0);
    ASSERT_TRUE(Run(Paste));
    EXPECT_EQ(RowsNow(), (Rows{kTwoRungs[0], kTwoRungs[0], kTwoRungs[1], kLadderEditCommandsTrailing}));
}

// While rows are selected whole a paste takes the place of exactly those
// rows, in either mode and wherever the drag left the cursor, however many
// whole rows the clipboard holds; undo gives the rows back. A paste that
// would leave part of a network (rows selected or written over that hold
// part of one, or cells that are not whole rows in place of networks) is
// refused, changing nothing.
TEST_F(LadderEditCommandsTest, APasteOverRowsSelectedWholeReplacesExactlyThem) {
    // Three networks of one row each, followed by the trailing row at index 3.
    const Rows rows{". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", ". X:X2 - - - (:Y2",
                    kLadderEditCommandsTrailing};
    // X0, X1, X5, (X2 OR X3), X4: the fourth network takes two rows.
    const Rows branched{". X:X0 - - - (:Y0",        ". X:X1 - - - (:Y1", ". X:X5 - - - (:Y5",
                        ". X:X2| - - - (:Y2",       ". X:X3 . . . .",    ". X:X4 - - - (:Y4",
                        kLadderEditCommandsTrailing};
    // X0 and X1 appear twice, so rows with equal text stand both inside and outside the part
    // replaced. Matching rows by their text instead of their position would go wrong here.
    const Rows twice{". X:X0 - - - (:Y0",        ". X:X1 - - - (:Y1", ". X:X2 - - - (:Y2",
                     ". X:X3 - - - (:Y3",        ". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1",
                     kLadderEditCommandsTrailing};
    const struct {
        const char* name;
        Rows program;
        int32_t copyFirst, copyLast; // rows copied
        int32_t copyFrom, copyTo;    // their columns (-1 to 4: whole rows)
        // Rows marked from column -1 to 4, the step number included. With -1 nothing is selected
        // and the cursor row alone says where the paste goes.
        int32_t first, last;         // rows selected whole for the paste; -1: none
        int32_t cursorRow;           // where the drag ended
        bool insertMode;
        Rows expected; // empty: refused with error 43, nothing changed
    } cases[] = {
        {"rows over themselves, dragged down", rows, 0, 1, -1, 4, 0, 1, 1, false, rows},
        {"rows over themselves, dragged up", rows, 0, 1, -1, 4, 0, 1, 0, false, rows},
        {"rows over the rows below, dragged down",
         rows,
         0,
         1,
         -1,
         4,
         1,
         2,
         2,
         false,
         {rows[0], rows[0], rows[1], rows[3]}},
        {"rows over the rows below, dragged up",
         rows,
         0,
         1,
         -1,
         4,
         1,
         2,
         1,
         false,
         {rows[0], rows[0], rows[1], rows[3]}},
        {"rows over the rows below in insert mode",
         rows,
         0,
         1,
         -1,
         4,
         1,
         2,
         2,
         true,
         {rows[0], rows[0], rows[1], rows[3]}},
        {"contacts in place of the rows selected", rows, 0, 1, 0, 0, 1, 2, 2, false, {}},
        {"three networks over two, a two-row network below",
         branched,
         0,
         2,
         -1,
         4,
         1,
         2,
         2,
         false,
         {branched[0], branched[0], branched[1], branched[2], branched[3], branched[4], branched[5],
          branched[6]}},
        {"three networks over two, the same ones below",
         twice,
         1,
         3,
         -1,
         4,
         0,
         1,
         1,
         false,
         {twice[1], twice[2], twice[3], twice[2], twice[3], twice[4], twice[5], twice[6]}},
        {"one network over three, a two-row one among them",
         branched,
         5,
         5,
         -1,
         4,
         1,
         4,
         4,
         false,
         {branched[0], branched[5], branched[5], branched[6]}},
        {"rows over the rows below down to the trailing row",
         rows,
         0,
         1,
         -1,
         4,
         1,
         3,
         3,
         false,
         {rows[0], rows[0], rows[1], rows[3]}},
        {"rows over the trailing row alone",
         rows,
         0,
         1,
         -1,
         4,
         3,
         3,
         3,
         false,
         {rows[0], rows[1], rows[2], rows[0], rows[1], rows[3]}},
        {"rows selected over part of a network", branched, 0, 1, -1, 4, 2, 3, 3, false, {}},
        {"rows written over part of a network", branched, 0, 1, -1, 4, -1, -1, 2, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.program);
        // The listener belongs to the fixture, and a refusal recorded by an earlier case would
        // otherwise be counted again.
        listener.refusals.clear();
        // Insert mode carries over from case to case, so it is toggled only when it differs from
        // what this case asks for.
        if ((keys.InsertMode() != 0) != c.insertMode) keys.ToggleInsertMode();
        Select(c.copyFirst, c.copyLast, c.copyFrom, c.copyTo);
        ASSERT_TRUE(Run(Copy));
        view.ClearSelection();
        if (c.first >= 0) Select(c.first, c.last, -1, 4);
        // Set after the selection, because the drag may have ended on either the first or the last
        // row. Pairs of cases that differ only in this row expect the same result.
        Cursor(c.cursorRow, -1);
        const std::string before = test::ProgramState(view.program);
        ASSERT_TRUE(Run(Paste));
        EXPECT_TRUE(view.selection.Empty());
        if (c.expected.empty()) {
            // Exactly one refusal is expected. The state is compared as well, since a paste that
            // stopped halfway could report the error and still leave rows changed.
            EXPECT_EQ(listener.refusals, std::vector<int32_t>{kLadderErrorPasteDoesNotFit});
            EXPECT_EQ(test::ProgramState(view.program), before);
            continue;
        }
        // The row count follows from the sizes. Three rows over two turn seven rows into eight,
        // and one row over four leaves four. The trailing row stays at the end even when it was
        // part of the selection.
        EXPECT_EQ(RowsNow(), c.expected);
        EXPECT_TRUE(listener.refusals.empty());
        EXPECT_LADDER_CONSISTENT(view.program);
        EXPECT_EQ(test::CheckGroupsMatchRows(view.program), "");
        ASSERT_TRUE(Run(Undo));
        EXPECT_EQ(RowsNow(), c.program);
    }
}

// A cut deletes exactly what it copied, and nothing when it copied nothing.
TEST_F(LadderEditCommandsTest, ACutDeletesOnlyWhatItCopied) {
    const struct {
        const char* name;
        Rows rows;
        // The cursor when nothing is selected. The comparison fills columns 1 to 3 and the cursor
        // is on 3, its last cell, yet all three go. Column 7 lies past the output column 4, so no
        // cell is there.
        int32_t row, column;
        // The mark for no selection is -9 because -1 is a real column, the step number.
        int32_t selectFrom, selectTo; // cells of row 0 selected; -9 none
        Rows expected;                // empty: the program unchanged
        int32_t refusal;
    } cases[] = {
        {"a comparison at the cursor goes whole",
         {". X:X0 =:>#3 c:D0 C:K1 (:Y0", kLadderEditCommandsTrailing},
         0,
         3,
         -9,
         -9,
         {". X:X0 . . . (:Y0", kLadderEditCommandsTrailing},
         0},
        {"selected cells, the others stay",
         {". X:X0 X:X1 X:X2 - (:Y0", kLadderEditCommandsTrailing},
         0,
         0,
         1,
         2,
         {". X:X0 . . - (:Y0", kLadderEditCommandsTrailing},
         0},
        {"no cell at the cursor: nothing to cut",
         {". X:X0 - - - (:Y0", kLadderEditCommandsTrailing},
         0,
         7,
         -9,
         -9,
         {},
         0},
        {"a selection reaching the last row is refused",
         {". X:X0 - - - (:Y0", kLadderEditCommandsTrailing},
         0,
         0,
         -1,
         -1,
         {},
         kLadderErrorBadSelection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listener.refusals.clear();
        Open(c.rows, c.row, c.column);
        if (c.selectFrom != -9) {
            Select(0, 0, c.selectFrom, c.selectTo);
            // Marks row 1 as well, which is the trailing row here. That is what makes the cut
            // refuse the selection.
            if (c.refusal) Select(1, 1, c.selectFrom, c.selectTo);
        }
        ui.shown.clear();
        ASSERT_TRUE(Run(Cut));
        // Without a selection or an element at the cursor the cut says it
        // found nothing.
        const bool nothing = c.selectFrom == -9 && c.expected.empty();
        // The two ways of cutting nothing are reported differently. With nothing at the cursor a
        // message is shown; a bad selection shows none and goes to the edit listener as an error
        // code.
        EXPECT_EQ(ui.shown.size(), nothing ? 1u : 0u);
        if (c.expected.empty()) {
            EXPECT_EQ(RowsNow(), c.rows);
            EXPECT_FALSE(view.Called("snapshot")) << "nothing changed, nothing to undo";
            EXPECT_FALSE(view.Called("modified"));
            // The view is redrawn although the rows are the same, and the selection is dropped in
            // this case too.
            EXPECT_TRUE(view.Called("redraw"));
        } else {
            EXPECT_EQ(RowsNow(), c.expected);
            EXPECT_TRUE(view.Called("snapshot"));
        }
        EXPECT_TRUE(view.selection.Empty());
        EXPECT_EQ(listener.refusals, c.refusal ? std::vector<int32_t>{c.refusal} : std::vector<int32_t>{});
        EXPECT_LADDER_CONSISTENT(view.program);
    }
}

TEST_F(LadderEditCommandsTest, APasteThatDoesNotFitLeavesNothingToUndo) {
    Open({"*note", ". X:X0 - - - (:Y0", kLadderEditCommandsTrailing}, 1, 1);
    ASSERT_TRUE(Run(Copy));
    Cursor(0, -2); // a comment row
    ASSERT_TRUE(Run(Paste));
    EXPECT_EQ(listener.refusals, std::vector<int32_t>{kLadderErrorPasteDoesNotFit});
    EXPECT_EQ(RowsNow(), (Rows{"*note", ". X:X0 - - - (:Y0", kLadderEditCommandsTrailing}));
    EXPECT_FALSE(view.Called("snapshot"));
    // The history still holds only the state from Open. A snapshot taken for the refused paste
    // would have offered an undo that does nothing.
    EXPECT_FALSE(Enabled(Undo));
}

TEST_F(LadderEditCommandsTest, SelectAllTakesEveryRowButTheLastAndCopiesThem) {
    Open({". X:X0 - - - (:Y0", "*block", ". X:X1 - - - (:Y1", kLadderEditCommandsTrailing});
    ASSERT_TRUE(Run(SelectAll));
    const auto& records = view.selection.Records();
    ASSERT_FALSE(records.empty());
    bool blockListed = false;
    for (const SelectionRecord& record : records) {
        EXPECT_LT(record.row, 3) << "the last row is never selected";
        blockListed = blockListed || record.kind == RowBlockComment;
    }
    EXPECT_TRUE(blockListed);
    // One cell from each end of the row: the output at column 4 and the step number at column -1.
    // The selection therefore covers whole rows and not only the contacts.
    for (const CLadderCell* cell :
         {view.program.GetRow(0)->GetCellAt(4), view.program.GetRow(2)->GetCellAt(-1)})
        EXPECT_EQ(cell->selected, 1);
    for (const auto& cell : view.program.GetRow(3)->cells)
        EXPECT_EQ(cell->selected, 0);

    ASSERT_TRUE(Run(Copy));
    EXPECT_TRUE(listener.refusals.empty());
    // The comment row counts like the two rungs, which gives three.
    EXPECT_EQ(clipboard.selectedRowCount, 3);
    view.ClearSelection();
    for (const auto& row : view.program.rows)
        for (const auto& cell : row->cells)
            EXPECT_EQ(cell->selected, 0);
}

TEST_F(LadderEditCommandsTest, SelectAllThenCutIsUndoneWhole) {
    const Rows rows{". X:X0 - - - (:Y0", "*block", ". X:X1 - - - (:Y1", kLadderEditCommandsTrailing};
    Open(rows);
    ASSERT_TRUE(Run(SelectAll));
    // Works because Select All stops before the trailing row; a selection that reaches it is
    // refused by the cut.
    ASSERT_TRUE(Run(Cut));
    EXPECT_TRUE(listener.refusals.empty());
    const Rows cut = RowsNow();
    EXPECT_NE(cut, rows);
    // Looks for leftover contacts instead of naming exact rows. The rows found here are kept in
    // cut and compared again after the redo.
    for (const std::string& row : cut)
        EXPECT_EQ(row.find("X:"), std::string::npos) << row;
    EXPECT_LADDER_CONSISTENT(view.program);
    ASSERT_TRUE(Run(Undo));
    EXPECT_EQ(RowsNow(), rows);
    ASSERT_TRUE(Run(Redo));
    EXPECT_EQ(RowsNow(), cut);
}

// An edit that removes selected cells leaves the list naming them; dropping
// the selection afterwards must not touch them, and clears the marks of the
// cells still there.
TEST_F(LadderEditCommandsTest, DroppingASelectionAfterItsRowWentIsSafe) {
    Open(kTwoRungs);
    ASSERT_TRUE(Run(SelectAll));
    // Deletes the row of the cursor, not the selected rows, so row 1 and its marks are still there
    // afterwards.
    ASSERT_TRUE(Run(RowColumnCommand::DeleteRow)); // row 0, its cells destroyed
    EXPECT_EQ(RowsNow(), (Rows{kTwoRungs[1], kLadderEditCommandsTrailing}));
    view.ClearSelection();
    // The former row 1 has moved up to row 0, so these are the marks of the cells that survived.
    for (const auto& cell : view.program.GetRow(0)->cells)
        EXPECT_EQ(cell->selected, 0);
}

TEST_F(LadderEditCommandsTest, CommentToolsToggleTheirDisplayAndTheCursor) {
    Open(kTwoRungs);
    auto& flags = view.program.commentDisplayFlags;
    ASSERT_TRUE(Run(ElementCommentTool));
    EXPECT_EQ(view.tool, kToolElementComment);
    EXPECT_EQ(view.cursor, 158);
    EXPECT_EQ(flags[kShowElementComments], 1);
    EXPECT_TRUE(router.Query(ElementCommentTool).checked);
    EXPECT_TRUE(view.Called("redraw"));

    // The alternative id drives the same tool as the main one. Its check mark is read through
    // BlockCommentTool, and running the main id below counts as choosing the tool a second time.
    ASSERT_TRUE(Run(BlockCommentToolAlt)); // another tool: its own switch on
    EXPECT_EQ(view.tool, kToolBlockComment);
    EXPECT_EQ(view.cursor, 159);
    EXPECT_EQ(flags[kShowBlockComments], 1);
    EXPECT_FALSE(router.Query(ElementCommentTool).checked);
    EXPECT_TRUE(router.Query(BlockCommentTool).checked);

    ASSERT_TRUE(Run(BlockCommentTool)); // the same tool again: off with its switch
    EXPECT_EQ(view.tool, kToolSelect);
    EXPECT_EQ(view.cursor, 0);
    EXPECT_EQ(flags[kShowBlockComments], 0);
    // Turning the block comments off leaves the element comments shown, though their tool is no
    // longer the current one.
    EXPECT_EQ(flags[kShowElementComments], 1);
}

TEST_F(LadderEditCommandsTest, ShowAllCommentsSwitchesEverythingAndTellsTheProject) {
    Open(kTwoRungs);
    // A tool is made current by hand so that the test can see the command drop it and restore the
    // pointer cursor.
    view.tool = kToolOutputComment;
    EXPECT_FALSE(router.Query(ShowAllComments).checked);
    ASSERT_TRUE(Run(ShowAllComments));
    EXPECT_EQ(view.program.commentDisplayFlags, (std::array<int32_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(view.tool, kToolSelect);
    EXPECT_EQ(view.cursor, 0);
    EXPECT_TRUE(router.Query(ShowAllComments).checked);
    EXPECT_EQ(shownInProject, std::vector<int32_t>{1});

    // While all are shown a tool changes no switch.
    ASSERT_TRUE(Run(OutputCommentToolAlt));
    // The first run picks the tool and this one drops it again. Outside the all-shown state the
    // pair would have turned the output switch on and then off.
    ASSERT_TRUE(Run(OutputCommentTool));
    EXPECT_EQ(view.program.commentDisplayFlags, (std::array<int32_t, 4>{1, 1, 1, 1}));

    ASSERT_TRUE(Run(ShowAllComments));
    EXPECT_EQ(view.program.commentDisplayFlags, (std::array<int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(shownInProject, (std::vector<int32_t>{1, 0}));
}

TEST_F(LadderEditCommandsTest, ACompileDropsTheOutputCommentToolAtItsNextUpdate) {
    Open(kTwoRungs);
    ASSERT_TRUE(Run(OutputCommentTool));
    EXPECT_TRUE(router.Query(OutputCommentTool).checked);
    toolReset = true;
    // The query itself has an effect: it takes the pending request, drops the tool and only then
    // reports the check mark. The tool and cursor checked next have changed because of this call.
    EXPECT_FALSE(router.Query(OutputCommentTool).checked);
    EXPECT_EQ(view.tool, kToolSelect);
    EXPECT_EQ(view.cursor, 0);
    EXPECT_FALSE(toolReset);
}

TEST_F(LadderEditCommandsTest, MaximumColumnsAppliesTheAcceptedCountThroughTheCompile) {
    const struct {
        const char* name;
        std::optional<uint32_t> answer;
        int32_t columnsAfter;
        const char* calls;
    } cases[] = {
        {"accepted", 8u, 8, "compile, scroll, redraw, modified, snapshot"},
        {"cancelled", std::nullopt, 5, ""},
        {"below the minimum", 4u, 5, ""},
        {"above the maximum", 101u, 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(kTwoRungs);
        // Both counts are set, since the fake compile copies the pending one over the other. A
        // count left pending by the accepted case would otherwise leak into the next.
        view.program.maxColumns = view.program.pendingColumns = 5;
        columnsAnswer = c.answer;
        EXPECT_TRUE(Enabled(MaxColumns));
        ASSERT_TRUE(Run(MaxColumns));
        EXPECT_EQ(view.program.maxColumns, c.columnsAfter);
        // The compile runs first, so the snapshot at the end records the program with its new
        // column count. An answer of 4 or 101 is out of range and ends like a cancel, with no
        // calls at all.
        EXPECT_EQ(view.Calls(), c.calls);
    }
}

TEST_F(LadderEditCommandsTest, ListFindOpensTheFindWindowAtTheCursorDevice) {
    Open(kTwoRungs, 1, 1);
    // The cursor is at row 1, column 1, where X2 stands, and its name becomes the preset of the
    // window.
    ASSERT_TRUE(Run(ListFind));
    EXPECT_EQ(findHost.opened, std::vector<std::string>{"X2"});
}

// When the commands are offered: (command, situation) -> enabled, and for
// the tools their check mark.
TEST_F(LadderEditCommandsTest, CommandStatesFollowTheSituation) {
    // Each situation changes one thing from Normal, so a command's state can be traced to a single
    // condition.
    enum Situation { Normal, Locked, Simulating, OnlineSync, NoProject, AfterEdit, AfterUndo, ToolCurrent };
    const struct {
        uint32_t command;
        Situation situation;
        bool enabled;
        bool checked = false;
    } cases[] = {
        // clang-format off
        {Undo, Normal, false}, {Redo, Normal, false},
        {Undo, AfterEdit, true}, {Redo, AfterEdit, false},
        {Undo, AfterUndo, false}, {Redo, AfterUndo, true},
        {Undo, Locked, false}, {Undo, Simulating, false}, {Undo, OnlineSync, false},
        {Copy, Normal, true}, {Copy, Locked, false}, {Copy, Simulating, false},
        {Cut, Normal, true}, {Cut, Locked, false}, {SelectAll, Simulating, false},
        {Paste, Normal, true}, {Paste, Locked, false}, {Paste, Simulating, false},
        {RowColumnCommand::PopupPaste, Locked, true}, {RowColumnCommand::PopupPaste, Simulating, false},
        {RowColumnCommand::InsertRow, Locked, false}, {RowColumnCommand::DeleteColumn, Simulating, false},
        {RowColumnCommand::DeleteRow, OnlineSync, false}, {RowColumnCommand::DeleteRow, NoProject, true},
        {RowColumnCommand::DeleteRowPopup, Simulating, true}, {RowColumnCommand::DeleteRowPopup, Locked, false},
        {ElementCommentTool, Normal, true, false}, {ElementCommentTool, ToolCurrent, true, true},
        {ElementCommentTool, Locked, false, false}, {ElementCommentTool, Simulating, false, false},
        {BlockCommentTool, ToolCurrent, true, false}, {BlockCommentTool, Locked, false, false},
        {OutputCommentTool, Normal, true, false}, {OutputCommentTool, Locked, false, false},
        {OutputCommentTool, Simulating, false, false},
        {BlockCommentToolAlt, Locked, false}, {OutputCommentToolAlt, Simulating, false},
        {ShowAllComments, Locked, true}, {MaxColumns, Locked, true}, {MaxColumns, Simulating, true},
        {ListFind, Locked, true},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " in situation " << c.situation);
        Open(kTwoRungs, 0, 1);
        // Without a clipboard file Paste would be disabled for that reason alone, and the Locked
        // and Simulating cases would prove nothing.
        ASSERT_TRUE(Run(Copy)); // a clipboard file exists
        // Simulating leaves editingAllowed true, and Locked leaves simulating false. The two are
        // separate conditions, and some commands heed only one of them: the popup paste is still
        // offered while locked but not while simulating.
        view.editingAllowed = c.situation != Locked;
        view.simulating = c.situation == Simulating;
        view.onlineSync = c.situation == OnlineSync;
        view.projectOpen = c.situation != NoProject;
        // AfterUndo needs the edit as well, because there has to be something to undo before a
        // redo can be offered.
        if (c.situation == AfterEdit || c.situation == AfterUndo) {
            ASSERT_TRUE(Run(RowColumnCommand::InsertRow));
        }
        if (c.situation == AfterUndo) {
            ASSERT_TRUE(Run(Undo));
        }
        // The element comment tool is the current one in ToolCurrent, so its own command is
        // checked while BlockCommentTool is not.
        view.tool = c.situation == ToolCurrent ? kToolElementComment : kToolSelect;
        const CommandState state = router.Query(c.command);
        EXPECT_EQ(state.enabled, c.enabled);
        EXPECT_EQ(state.checked, c.checked);
    }
}

// A command that reaches the view while the program is locked or simulated
// (a popup item has no state of its own) changes nothing.
TEST_F(LadderEditCommandsTest, ALockedProgramTakesNoEditByAnyRoute) {
    const uint32_t commands[] = {RowColumnCommand::InsertRowPopup,    RowColumnCommand::DeleteRowPopup,
                                 RowColumnCommand::InsertColumnPopup, RowColumnCommand::DeleteColumnPopup,
                                 RowColumnCommand::PopupCut,          RowColumnCommand::PopupPaste};
    for (const bool simulating : {false, true}) {
        for (const uint32_t id : commands) {
            SCOPED_TRACE(testing::Message() << id << (simulating ? " simulating" : " locked"));
            Open(kTwoRungs, 0, 1);
            ASSERT_TRUE(Run(Copy));
            // One variable sets both flags so that each pass has a single obstacle: first editing
            // is not allowed and nothing is simulated, then editing is allowed during a
            // simulation.
            view.editingAllowed = simulating;
            view.simulating = simulating;
            // Taken after the copy, which ran while editing was still possible, so the paste has
            // something to put in if it is not stopped.
            const std::string before = test::ProgramState(view.program);
            // The handler is fetched from the map and called directly, past the router. The
            // command's enabled state therefore cannot hold the edit back; the handler or what it
            // calls has to.
            const auto* handler = map.FindHandler(id);
            ASSERT_NE(handler, nullptr);
            (*handler)(id);
            EXPECT_EQ(test::ProgramState(view.program), before);
            EXPECT_FALSE(view.Called("snapshot"));
        }
    }
}

} // namespace
} // namespace qv
