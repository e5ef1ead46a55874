// The mouse side of the ladder editor on a small program: what a press, a
// double click, a right press and a drag do with each tool, the refusals
// that leave the program as it was, and the marks a drag puts on the cells.
#include "editors/ladder/LadderMouseEditing.h"

#include "core/services/ResourceStrings.h"
#include "editors/ladder/InstructionInput.h"
#include "editors/ladder/LadderClipboard.h"
#include "editors/ladder/LadderClipboardFile.h"
#include "editors/ladder/LadderClipboardSelection.h"
#include "editors/ladder/LadderDragMarking.h"
#include "editors/ladder/LadderKeyHandler.h"
#include "editors/ladder/LadderSelection.h"
#include "editors/ladder/LadderSetValueRequest.h"
#include "support/LadderEditHarness.h"
#include "support/LadderRowText.h"
#include "support/TempDir.h"

#include "RecordingEditorHost.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The recording host with the mouse's own calls: pointer shape, follow
// scrolling, popup menu, set-value dialog and the shown selection.
class MouseHost : public test::RecordingEditorHost {
public:
    MouseHost() : RecordingEditorHost(ProgramSfcBlock) {}

    // Keeps just the latest resource and logs nothing, so pointer changes never show up in the
    // call strings that the tests compare.
    void SetPointerCursor(int32_t resource) override { pointer = resource; }
    // Logged with its target, so a test can check both where the view scrolls and whether that
    // comes before or after a redraw.
    void FollowCursor(int32_t row, int32_t column) override {
        Log("scroll to " + std::to_string(row) + " " + std::to_string(column));
    }
    void ShowPopupMenu(const LadderPopupStates& states) override {
        Log("menu");
        popup = states;
    }
    bool ProjectOpen() override { return projectOpen; }
    bool CanUndo() override { return canUndo; }
    bool CanRedo() override { return canRedo; }
    void OpenSetValueDialog(const SetValueRequest& request) override {
        Log("set value");
        setValue = request;
    }
    int32_t InsertMode() override { return insertMode; }
    void SetSelectionShown() override { selection = true; }
    // Clears the marks on the cells through the list before dropping the flag, so that marks,
    // records and flag agree afterwards. The list is null until the fixture binds it; a host
    // without one just drops the flag.
    void ClearSelection() override {
        if (list) list->Clear(program);
        selection = false;
    }

    // -1 stands for "no pointer set yet". 0 would not do, since it is a value the mouse code
    // really passes for the select tool.
    int32_t pointer = -1;
    LadderPopupStates popup;
    bool projectOpen = true;
    bool canUndo = true;
    bool canRedo = true;
    SetValueRequest setValue;
    int32_t insertMode = 0;
    // Not owned. Points at the selection of the Mouse fixture that holds this host.
    LadderSelection* list = nullptr;
};

// Wires the mouse code to a recording host and a real selection list. The member order matters:
// input and mouse are built from references to host and selection, so those two are declared first
// and destroyed after them.
struct Mouse {
    MouseHost host;
    LadderSelection selection;
    InstructionInput input{host};
    LadderMouseEditing mouse{host, input, selection};
    test::RecordingEditListener listener;

    explicit Mouse(const std::vector<std::string>& rows) {
        // The program is built before the listener is attached, so the listener hears just the
        // edits a test makes and not the construction of the rows.
        test::BuildEditableProgram(host.program, rows);
        host.list = &selection;
        host.program.SetEditListener(&listener);
    }
    // The listener is declared last and therefore destroyed first. Detaching it here keeps the
    // program in the host from holding a pointer to a dead object while the remaining members go.
    ~Mouse() { host.program.SetEditListener(nullptr); }
    // A copy would still refer to the host and selection of the original through the references
    // and the list pointer.
    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;

    // The place of a cell (a comment row is hit as a whole).
    LadderPointerPlace At(int32_t row, int32_t column) const {
        LadderPointerPlace place;
        place.hit.row = row;
        place.hit.column = column;
        // The row may be null for an index without a row; the given column is then used as it is.
        // On a comment row the given column is replaced, so tests can pass any value there.
        const CLadderRow* r = host.program.GetRow(row);
        if (r && r->IsComment()) {
            place.hit.column = kHitCommentRow;
            place.hit.kind = r->kind;
        }
        place.onCell = true;
        return place;
    }
    static LadderPointerPlace OffCells() {
        LadderPointerPlace place;
        place.hit.row = -1;
        place.hit.column = kHitOutsideRows;
        return place;
    }
    // The empty area under the program's last row.
    static LadderPointerPlace BelowRows() {
        // Differs from a place off the cells in the one flag alone, so whatever a press does
        // differently here hangs on that flag.
        LadderPointerPlace place = OffCells();
        place.belowRows = true;
        return place;
    }
    // A press with a tool, the calls of the setup forgotten.
    void Press(int32_t row, int32_t column, int32_t tool = 0) {
        // Sets the tool directly instead of through ToggleTool, so pressing twice with the same
        // tool does not switch it off. Clearing the calls first means host.Calls() describes the
        // last press alone.
        host.tool = tool;
        host.calls.clear();
        mouse.OnLButtonDown(At(row, column));
    }
    void DoubleClick(int32_t row, int32_t column, int32_t tool = 0) {
        // Plays the sequence of a real double click: press, release, then the double-click
        // message. The calls of the first press are dropped, but host.requests is not, so a dialog
        // request made by that press would still be counted.
        Press(row, column, tool);
        mouse.OnLButtonUp();
        host.calls.clear();
        mouse.OnLButtonDblClk(At(row, column));
    }
    // Moves with the left button reported as down. It needs an earlier Press without a release;
    // several calls in a row form one continuous drag from that same press.
    void Drag(int32_t row, int32_t column) { mouse.OnMouseMove(At(row, column), true); }
    std::vector<std::string> Rows() const { return test::DescribeRows(host.program); }
    // The marked cells of a row as the columns, e.g. "0 1 2".
    std::string Marks(int32_t row) const {
        // Lists the columns in the order the row stores its cells, with -1 for the step-number
        // cell. The row must exist, as the pointer is not checked.
        std::string text;
        for (const auto& cell : host.program.GetRow(row)->cells)
            if (cell->selected) text += (text.empty() ? "" : " ") + std::to_string(cell->column);
        return text;
    }
};

// Six blank cells, the unused last row. The first cell of a row text is the step-number column -1,
// the other five are columns 0 to 4. In the texts below, "*" begins a block comment row, "<" an
// output comment row, and "|" after a cell a link down to the next row. A comparison such as
// "=:>#3 c:D0 C:K1" takes three cells.
const char* const kLadderMouseEditingTrailing = ". . . . . .";

TEST(LadderMouseTools, CommandsCursorsAndToggling) {
    // Each row ties a menu command to its tool number and that tool's cursor resource. The numbers
    // follow no formula, so the three columns have to be kept in step by hand.
    const struct {
        uint32_t command;
        int32_t tool;
        int32_t cursor;
    } cases[] = {
        {32874, 0, 0},    {32841, 1, 165},  {32843, 2, 166},  {32869, 3, 167},
        {32870, 4, 168},  {32875, 5, 176},  {32876, 6, 177},  {32877, 7, 179},
        {32878, 8, 180},  {32844, 9, 171},  {32873, 10, 172}, {32871, 18, 175},
        {32872, 11, 174}, {32857, 12, 173}, {32856, 13, 169}, {32859, 14, 170},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(ToolOfCommand(c.command), c.tool);
        EXPECT_EQ(ToolCursorResource(c.tool), c.cursor);
    }
    EXPECT_EQ(ToolOfCommand(32746), -1); // a comment tool has its own command handler
    EXPECT_EQ(ToolCursorResource(15), 158);
    // An unknown tool gives 0, the same answer as the select tool, and not an error.
    EXPECT_EQ(ToolCursorResource(99), 0);
}

TEST(LadderMouseTools, ChoosingAToolTwiceReturnsToTheSelectTool) {
    Mouse m({"L:P0 X:X0 - - - (:Y0", kLadderMouseEditingTrailing});
    // All five flags start at 1, so the zero sum checked below can come about only if changing the
    // tool has reset them.
    m.host.program.SetEditFlags(1, 1, 1, 1, 1);
    m.mouse.ToggleTool(9);
    EXPECT_EQ(m.host.tool, 9);
    EXPECT_EQ(m.mouse.ToolCursor(), 171);
    m.mouse.ToggleTool(9);
    EXPECT_EQ(m.host.tool, 0);
    EXPECT_EQ(m.mouse.ToolCursor(), 0);
    const CLadderProgram& p = m.host.program;
    EXPECT_EQ(p.linkAdded + p.linkRemoved + p.cellChanged + p.connectorRead + p.textCellCleared, 0);
    // Another tool replaces the current one.
    m.mouse.ToggleTool(1);
    // Choosing a different tool must switch straight to it; the return to 0 is kept for choosing
    // the current tool again.
    m.mouse.ToggleTool(12);
    EXPECT_EQ(m.host.tool, 12);
}

TEST(LadderMouseTools, CommandStatesFollowTheToolAndTheSimulator) {
    Mouse m({kLadderMouseEditingTrailing});
    CommandMap map;
    m.mouse.RegisterToolCommands(map);
    // Runs the update handler of a command and returns its state as (checked, enabled). The id
    // must be registered, since the looked-up handler is called without a check.
    auto state = [&map](uint32_t id) {
        CommandUi ui(id);
        (*map.FindUpdate(id))(ui);
        return std::make_pair(ui.Checked(), ui.Enabled());
    };
    EXPECT_EQ(state(32874), std::make_pair(true, true));
    EXPECT_EQ(state(32844), std::make_pair(false, true));
    (*map.FindHandler(32844))(32844);
    EXPECT_EQ(m.host.tool, 9);
    EXPECT_EQ(state(32844), std::make_pair(true, true));
    EXPECT_EQ(state(32874), std::make_pair(false, true));
    // Simulation disables the tool command but leaves its check mark: the tool is still the
    // current one, it just cannot be changed from the menu.
    m.host.simulating = true;
    EXPECT_EQ(state(32844), std::make_pair(true, false));
    m.host.simulating = false;
    (*map.FindHandler(32874))(32874);
    EXPECT_EQ(m.host.tool, 0);
}

TEST(LadderMouseTools, SelectToolClearsAShownSelection) {
    Mouse m({"L:P0 X:X0 X:X1 - - (:Y0", kLadderMouseEditingTrailing});
    // A real press and drag fill the marks, the records and the shown flag together, so the
    // clearing below has all three to undo.
    m.Press(0, 0);
    m.Drag(0, 2);
    ASSERT_TRUE(m.host.selection);
    // Set directly, because going through a command here could already clear the selection that
    // OnSelectTool is meant to clear.
    m.host.tool = 9;
    m.host.calls.clear();
    m.mouse.OnSelectTool();
    EXPECT_FALSE(m.host.selection);
    EXPECT_EQ(m.Marks(0), "");
    EXPECT_EQ(m.host.tool, 0);
    EXPECT_EQ(m.host.Calls(), "redraw");
}

TEST(LadderMousePress, OffTheCellsNothingMovesOrRedraws) {
    Mouse m({"L:P0 X:X0 - - - (:Y0", kLadderMouseEditingTrailing});
    // Column 1 differs from the column the cursor is built with, so a press that wrongly reset the
    // cursor would be noticed.
    m.host.program.cursorColumn = 1;
    m.host.calls.clear();
    m.mouse.OnLButtonDown(Mouse::OffCells());
    EXPECT_EQ(m.host.Calls(), "");
    EXPECT_EQ(m.host.program.cursorRow, 0);
    EXPECT_EQ(m.host.program.cursorColumn, 1);
    // The button counts as down even when the press hit nothing; the release alone ends it.
    EXPECT_TRUE(m.mouse.LeftButtonDown());
    m.mouse.OnLButtonUp();
    EXPECT_FALSE(m.mouse.LeftButtonDown());
}

TEST(LadderMousePress, APressOffTheCellsStillRedrawsAClearedSelectionAway) {
    Mouse m({"L:P0 X:X0 X:X1 - - (:Y0", kLadderMouseEditingTrailing});
    m.Press(0, 0);
    m.Drag(0, 1);
    ASSERT_TRUE(m.host.selection);
    m.host.calls.clear();
    m.mouse.OnLButtonDown(Mouse::OffCells());
    EXPECT_FALSE(m.host.selection);
    EXPECT_EQ(m.Marks(0), "");
    // The press alone logs nothing off the cells, as the test above shows, so this redraw comes
    // from the cleared selection. There is no scroll because the cursor does not move.
    EXPECT_EQ(m.host.Calls(), "redraw");
}

// Under the program the cursor goes to the last row's step number,
// whatever the tool, and no tool acts there.
TEST(LadderMousePress, BelowTheProgramTheCursorGoesToTheLastRowsStepNumber) {
    for (const int32_t tool : {0, 1, 9, 12, 13}) {
        SCOPED_TRACE(tool);
        Mouse m({". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", kLadderMouseEditingTrailing});
        // Starts on the step number and ends in the next row, which selects whole rows. The press
        // below must then clear this selection as well as move the cursor.
        m.Press(0, -1);
        m.Drag(1, 0);
        ASSERT_TRUE(m.host.selection);
        const std::vector<std::string> before = m.Rows();
        m.host.tool = tool;
        m.host.calls.clear();
        m.mouse.OnLButtonDown(Mouse::BelowRows());
        EXPECT_FALSE(m.host.selection);
        EXPECT_EQ(m.Marks(1), "");
        // Row 2 is the blank last row of the three, and -1 is its step-number column.
        EXPECT_EQ(m.host.program.cursorRow, 2);
        EXPECT_EQ(m.host.program.cursorColumn, -1);
        // The first redraw removes the old selection, then the view follows the cursor. Unlike a
        // press on a cell, there is no closing redraw, and no "modified" since no tool acted.
        EXPECT_EQ(m.host.Calls(), "redraw, scroll to 2 -1");
        EXPECT_TRUE(m.host.requests.empty());
        EXPECT_EQ(m.Rows(), before);
    }
}

// Rows copied down the step-number column and pasted after a click under
// the program are added after the last network; none is written over.
TEST(LadderMousePress, RowsPastedAfterAClickBelowTheProgramAreAddedAtTheEnd) {
    // Overwrite and insert must give the same rows here: with the cursor on the blank last row
    // there is no network to write over.
    for (const int32_t insertMode : {0, 1}) {
        SCOPED_TRACE(insertMode);
        Mouse m({". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", ". X:X2 - - - (:Y2", kLadderMouseEditingTrailing});
        // Declared before the clipboard so that the directory outlives the object that keeps its
        // file there.
        test::TempDir dir;
        LadderClipboard clipboard(dir.File(kLadderClipboardFileName));
        m.Press(0, -1);
        m.Drag(1, 0);
        // The copy has to come before the press below the program, because that press clears the
        // selection the items are taken from.
        ASSERT_TRUE(clipboard.CopySelection(m.host.program, ClipboardItemsOf(m.selection.Records())));
        m.mouse.OnLButtonDown(Mouse::BelowRows());
        m.mouse.OnLButtonUp();
        ASSERT_TRUE(clipboard.PasteClipboard(m.host.program, insertMode != 0));
        // The click puts the cursor on row 3, the blank last row. The two copied rows land there
        // and push the blank row down to 5, so the program still ends with it.
        EXPECT_EQ(m.Rows(), (std::vector<std::string>{". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1",
                                                      ". X:X2 - - - (:Y2", ". X:X0 - - - (:Y0",
                                                      ". X:X1 - - - (:Y1", kLadderMouseEditingTrailing}));
    }
}

TEST(LadderMousePress, EveryPressShowsTheInsertOrOverwriteMode) {
    // The text depends on the insert mode alone; the two rows with onCell false check that a press
    // which hits nothing still updates it.
    const struct {
        int32_t insertMode;
        bool onCell;
        const char* text;
    } cases[] = {
        {0, true, "改写"},
        {1, true, "插入"},
        {0, false, "改写"},
        {1, false, "插入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Mouse m({"L:P0 X:X0 - - - (:Y0", kLadderMouseEditingTrailing});
        m.host.insertMode = c.insertMode;
        m.mouse.OnLButtonDown(c.onCell ? m.At(0, 1) : Mouse::OffCells());
        EXPECT_EQ(m.host.modeText, std::string(c.text));
    }
}

TEST(LadderMousePress, MovesTheCursorAndFollowsIt) {
    Mouse m({"L:P0 X:X0 - - - (:Y0", kLadderMouseEditingTrailing});
    m.Press(1, 2);
    EXPECT_EQ(m.host.program.cursorRow, 1);
    EXPECT_EQ(m.host.program.cursorColumn, 2);
    // The cursor stood on row 0, so the press first redraws for the move, then scrolls to the new
    // cell, and redraws again at the end.
    EXPECT_EQ(m.host.Calls(), "redraw, scroll to 1 2, redraw");
    // A press on the cursor cell redraws without erasing first.
    m.Press(1, 2);
    EXPECT_EQ(m.host.Calls(), "invalidate, scroll to 1 2, redraw");
}

TEST(LadderMousePress, StatementToolsOpenTheEntryDialogWithTheirPicture) {
    // Tools share pictures: 1 and 5 both open with picture 1, and 4 and 8 both with picture 4.
    // Tool 18 opens with picture 0, the one a double click with the select tool also uses.
    const struct {
        int32_t tool;
        int32_t picture;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 1}, {8, 4}, {9, 5}, {10, 6}, {18, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        Mouse m({"L:P0 X:X0 - - - (:Y0", kLadderMouseEditingTrailing});
        m.Press(0, 2, c.tool);
        ASSERT_EQ(m.host.requests.size(), 1u);
        EXPECT_EQ(m.host.requests[0].pictureIndex, c.picture);
        // The tool stays until it is chosen again.
        EXPECT_EQ(m.host.tool, c.tool);
    }
}

TEST(LadderMousePress, ToolRefusals) {
    const struct {
        const char* name;
        int32_t row;
        int32_t column;
        int32_t tool;
    } cases[] = {
        {"contact on the last cell of the last row", 1, 4, 1},
        {"parallel contact on the last cell of the last row", 1, 4, 6},
        {"coil on the last cell of the last row", 1, 4, 9},
        {"line in the label column", 0, -1, 12},
        {"inverter in the label column", 0, -1, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mouse m({"L:P0 X:X0 - - - (:Y0", kLadderMouseEditingTrailing});
        // The cursor is put on the cell beforehand, so the press does not move it. Otherwise the
        // state compared below could differ because of the cursor and not because of the tool.
        m.host.program.cursorRow = c.row;
        m.host.program.cursorColumn = c.column;
        const std::string before = test::ProgramState(m.host.program);
        m.Press(c.row, c.column, c.tool);
        // A refusal reports its error and stops there: no dialog request, no "modified" and an
        // unchanged program state.
        EXPECT_TRUE(m.host.Called("error 31"));
        EXPECT_TRUE(m.host.requests.empty());
        EXPECT_FALSE(m.host.Called("modified"));
        EXPECT_EQ(test::ProgramState(m.host.program), before);
    }
}

TEST(LadderMousePress, LineAndInverterToolsPlaceTheirCell) {
    Mouse m({"L:P0 X:X0 . . - (:Y0", kLadderMouseEditingTrailing});
    m.Press(0, 1, 12);
    m.Press(0, 2, 11);
    EXPECT_EQ(m.Rows()[0], "L:P0 X:X0 - I - (:Y0");
    // Covers the second press alone, since Press clears the log. The edit is announced first, then
    // the undo snapshot is taken, and the redraw comes last.
    EXPECT_EQ(m.host.Calls(), "invalidate, scroll to 0 2, modified, snapshot, redraw");
}

TEST(LadderMousePress, ALineOnTheOutputColumnWidensTheRowAndLaysItOutAgain) {
    // The output column 4 is still blank. A line has to lead on to a further cell, so the row
    // grows beyond its six cells (-1 to 4) and only row 0 is laid out again.
    Mouse m({"L:P0 X:X0 - - - .", kLadderMouseEditingTrailing});
    m.Press(0, 4, 12);
    EXPECT_GT(m.host.program.GetRow(0)->CellCount(), 6);
    EXPECT_TRUE(m.host.Called("relayout 0 0"));
}

TEST(LadderMousePress, LinkToolAddsALinkAndTheRowRefusesOneOnTheLastRow) {
    Mouse m({". X:X0 - - - (:Y0", ". X:X1 . . . .", kLadderMouseEditingTrailing});
    m.Press(0, 0, 13);
    // LinkAt is not indexed by the pressed column: the link added at column 0 is read at index 2.
    EXPECT_EQ(m.host.program.GetRow(0)->LinkAt(2), 1);
    EXPECT_EQ(m.host.Calls(), "invalidate, scroll to 0 0, modified, snapshot, redraw");

    // Row 2 is the last row, with nothing below to link to. This refusal reaches the edit listener
    // from the row itself, so it is looked for there and not among the host's errors. The list
    // holds one entry, so the first press was accepted.
    m.Press(2, 1, 13);
    EXPECT_EQ(m.listener.refusals, std::vector<int32_t>{31});
    // Refused or not, the project counts as changed.
    EXPECT_TRUE(m.host.Called("snapshot"));
}

TEST(LadderMousePress, RemovingALinkDropsTheCommentRowsBelowTheLastUsedRow) {
    Mouse m({". X:X0| - - - (:Y0", ". X:X1 . . . .", "*note", "<out", kLadderMouseEditingTrailing});
    m.Press(0, 0, 14);
    // Five rows shrink to three: both comment rows go, while the contact on row 1 and the blank
    // last row stay.
    EXPECT_EQ(m.Rows(),
              (std::vector<std::string>{". X:X0 - - - (:Y0", ". X:X1 . . . .", kLadderMouseEditingTrailing}));
    EXPECT_EQ(m.host.program.cursorRow, 0);
    EXPECT_TRUE(m.host.Called("modified"));
    EXPECT_TRUE(m.host.Called("snapshot"));
}

TEST(LadderMousePress, RemovingALinkOnTheTrailingRowKeepsTheCursorOnIt) {
    Mouse m({". X:X0 - - - (:Y0", "*note", kLadderMouseEditingTrailing});
    m.Press(2, 0, 14);
    // The comment on row 1 is dropped, so the blank row moves from 2 to 1. The cursor has to move
    // with it, or it would stand at row 2 of a program with just two rows.
    ASSERT_EQ(m.host.program.rowCount, 2);
    EXPECT_EQ(m.host.program.cursorRow, 1);
}

TEST(LadderMousePress, RemovingTheLinkOfAComparisonContactClearsBothEnds) {
    Mouse m({". =:>#3| c:D0 C:K1| - (:Y0", ". X:X1 . . . .", kLadderMouseEditingTrailing});
    // The comparison covers columns 0 to 2 and carries a link at its first and its last cell.
    // Pressing the first cell must clear the pair, as one remaining link would join only half of
    // the contact.
    m.Press(0, 0, 14);
    EXPECT_EQ(m.Rows()[0], ". =:>#3 c:D0 C:K1 - (:Y0");
}

TEST(LadderMousePress, ACommentRowEndsThePressWhateverTheTool) {
    Mouse m({"*note", ". X:X0 - - - (:Y0", kLadderMouseEditingTrailing});
    m.Press(0, -2, 12);
    // The cursor moves and the view follows as on a cell, but the line tool is never applied:
    // neither "modified" nor "snapshot" is logged.
    EXPECT_EQ(m.host.Calls(), "redraw, scroll to 0 -2, redraw");
    EXPECT_EQ(m.host.program.cursorRowKind, RowBlockComment);
}

TEST(LadderMouseDoubleClick, SelectToolOpensTheEntryDialogExceptOnATextCell) {
    Mouse m({"L:P0 . - - - >:001", kLadderMouseEditingTrailing});
    m.DoubleClick(0, 0);
    ASSERT_EQ(m.host.requests.size(), 1u);
    EXPECT_EQ(m.host.requests[0].pictureIndex, 0);
    EXPECT_FALSE(m.host.Called("modified")) << "the dialog was cancelled";

    m.DoubleClick(0, 4);
    // Requests add up over the test, so a count still at 1 means that the text cell in column 4
    // opened no second dialog.
    EXPECT_EQ(m.host.requests.size(), 1u);
}

TEST(LadderMouseDoubleClick, NothingWhenLockedClosedOrOffTheRows) {
    Mouse m({"L:P0 X:X0 - - - (:Y0", kLadderMouseEditingTrailing});
    m.Press(0, 1);
    // Each obstacle is lifted before the next is set, so each double click is stopped by one
    // condition alone.
    m.host.editingAllowed = false;
    m.mouse.OnLButtonDblClk(m.At(0, 1));
    m.host.editingAllowed = true;
    m.host.projectOpen = false;
    m.mouse.OnLButtonDblClk(m.At(0, 1));
    m.host.projectOpen = true;
    m.mouse.OnLButtonDblClk(Mouse::OffCells());
    EXPECT_TRUE(m.host.requests.empty());
    EXPECT_FALSE(m.host.Called("modified"));
}

TEST(LadderMouseDoubleClick, WhileTheProgramRunsItOpensTheSetValueDialog) {
    // Monitoring or simulating leads to the set-value dialog, but online synchronous edits win
    // over monitoring: there the program can be edited, so the entry dialog opens as it does
    // offline.
    const struct {
        const char* name;
        bool monitoring;
        bool sync;
        bool simulating;
        bool setValue;
    } cases[] = {
        {"monitoring", true, false, false, true},
        {"simulating", false, false, true, true},
        {"monitoring in online synchronous update edits", true, true, false, false},
        {"offline edits", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mouse m({"L:P0 X:X0 - - - (:Y000", kLadderMouseEditingTrailing});
        m.host.monitoring = c.monitoring;
        m.host.onlineSync = c.sync;
        m.host.simulating = c.simulating;
        m.DoubleClick(0, 4);
        EXPECT_EQ(m.host.Called("set value"), c.setValue);
        // Exactly one of the two dialogs opens: the request list is empty just when the set-value
        // dialog was called.
        EXPECT_EQ(m.host.requests.empty(), c.setValue);
        if (c.setValue) {
            EXPECT_EQ(m.host.setValue.bitDevice, "Y000");
            EXPECT_EQ(m.host.setValue.wordDevice, "");
        }
    }
}

TEST(LadderMouseDoubleClick, SetValueRequestOfEachElement) {
    // What the request holds for each kind of element and where the cursor ends. For "=:>#3 c:D0
    // C:K10" asked at column 2, the cursor goes back to the head at column 0, the mnemonic is
    // "LD>" and the word device is D0, as the constant K10 is no device. D= and DMOV set the width
    // flag to 1. A timer coil fills both devices. The FEND row gives no request at any column
    // tried, not even on its blank cells.
    const struct {
        const char* row;
        int32_t column;
        bool opens;
        const char* mnemonic;
        int32_t widthFlag;
        const char* bit;
        const char* word;
        int32_t headColumn;
    } cases[] = {
        {". X:M5 - - - (:T0", 4, true, "", 0, "T0", "T0", 4},
        {". X:M5 - - - (:T0", 0, true, "", 0, "M5", "", 0},
        {". /:D100 - - - .", 0, true, "", 0, "D100", "", 0},
        {"L:P3 X:M5 - - - .", -1, true, "", 0, "", "", -1},
        {". . - I - S:FEND", 0, false, "", 0, "", "", 0},
        {". . - I - S:FEND", 1, false, "", 0, "", "", 1},
        {". . - I - S:FEND", 2, false, "", 0, "", "", 2},
        {". . - I - S:FEND", 4, false, "", 0, "", "", 4},
        {". =:>#3 c:D0 C:K10 - (:Y0", 2, true, "LD>", 0, "", "D0", 0},
        {". =:D=#3 c:D0 C:C1 - (:Y0", 1, true, "DLD=", 1, "", "D0", 0},
        {". =:<#3 c:C0 C:D2 - (:Y0", 0, true, "LD<", 0, "C0", "C0", 0},
        {". - B:DMOV#3 b:D0 E:D10", 3, true, "DMOV", 1, "", "D0", 1},
        {". - B:MOV#3 b:K1 E:Y0", 1, true, "MOV", 0, "Y0", "", 1},
        {". - - B:CJ#2 E:P1 .", 3, true, "CJ", 0, "", "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " at " + std::to_string(c.column));
        CLadderProgram program(ProgramSfcBlock);
        test::BuildRows(program, {c.row, kLadderMouseEditingTrailing});
        // A timer coil shows its preset after the timer.
        if (CLadderCell* coil = program.GetRow(0)->GetCellAt(4); coil && coil->text == "T0")
            coil->text = "T0 K10";
        // SetValueRequestAt moves the program's cursor to the head of the instruction, so it
        // starts at the asked column to make a move visible.
        program.cursorColumn = c.column;
        const std::optional<SetValueRequest> request =
            SetValueRequestAt(program, *program.GetRow(0), c.column);
        ASSERT_EQ(request.has_value(), c.opens);
        // Checked before the early continue, so that a refused element is also shown to leave the
        // cursor where it was.
        EXPECT_EQ(program.cursorColumn, c.headColumn);
        if (!request) continue;
        EXPECT_EQ(request->mnemonic, c.mnemonic);
        EXPECT_EQ(request->widthFlag, c.widthFlag);
        EXPECT_EQ(request->bitDevice, c.bit);
        EXPECT_EQ(request->wordDevice, c.word);
    }
}

TEST(LadderMouseDoubleClick, CommentToolsEditTheirCommentOrRefuse) {
    // The program below has a block comment on row 0, a contact row, a comparison row and the
    // blank last row 3. "modified" is expected in each case, even after an error or when no edit
    // opened. A comparison is asked twice, once for each operand at columns 1 and 2, although the
    // double click hits its head at column 0.
    const struct {
        const char* name;
        int32_t tool;
        int32_t row;
        int32_t column;
        const char* calls;
    } cases[] = {
        {"element comment of a contact", 15, 1, 0, "element comment 1 0, modified"},
        {"element comment of each operand of a comparison", 15, 2, 0,
         "element comment 2 1, element comment 2 2, modified"},
        {"no element comment on a line", 15, 1, 1, "modified"},
        {"block comment of a network", 16, 1, 0, "block comment 1 Enter, modified"},
        {"block comment on the last row", 16, 3, 0, "error 31, modified"},
        {"output comment of a coil", 17, 1, 4, "output comment 1 Enter, modified"},
        {"output comment where no output stands", 17, 1, 0, "error 31, modified"},
        {"a block comment row with the select tool", 0, 0, -2, "block comment 0 Enter, modified"},
        {"a block comment row with the output comment tool", 17, 0, -2, "modified"},
        {"a block comment row with the block comment tool", 16, 0, -2, "block comment 0 Enter, modified"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mouse m({"*note", ". X:X0 - - - (:Y0", ". =:>#3 c:D0 C:K1 - (:Y1", kLadderMouseEditingTrailing});
        m.DoubleClick(c.row, c.column, c.tool);
        EXPECT_EQ(m.host.Calls(), c.calls);
    }
}

TEST(LadderMouseDoubleClick, AnOutputCommentRowOpensItsEditButNotWithTheBlockTool) {
    for (int32_t tool : {0, 16}) {
        SCOPED_TRACE(tool);
        Mouse m({". X:X0 - - - .", "<out", ". X:X1 - - - (:Y0", kLadderMouseEditingTrailing});
        m.DoubleClick(1, -2, tool);
        // The output comment row answers to the select tool; with tool 16, which edits block
        // comments, it must stay closed.
        EXPECT_EQ(m.host.Called("output comment 1 Enter"), tool == 0);
    }
}

TEST(LadderMouseRightPress, MenuOnlyInsideAShownSelection) {
    Mouse m({"L:P0 X:X0 X:X1 X:X2 - (:Y0", ". X:X3 - - - (:Y1", kLadderMouseEditingTrailing});
    m.Press(0, 0);
    m.Drag(0, 1);
    ASSERT_TRUE(m.host.selection);
    m.host.calls.clear();

    // A right press outside the shown selection is ignored: no menu, and the cursor stays on row 0
    // instead of moving to row 1.
    m.mouse.OnRButtonDown(m.At(1, 0));
    EXPECT_FALSE(m.host.Called("menu"));
    EXPECT_EQ(m.host.program.cursorRow, 0);

    m.mouse.OnRButtonDown(m.At(0, 1));
    EXPECT_TRUE(m.host.Called("menu"));
    EXPECT_TRUE(m.host.selection);
    // One record for each of the two marked cells: opening the menu must leave the selection
    // whole, since its commands are to work on it.
    EXPECT_EQ(m.selection.Records().size(), 2u);
    EXPECT_EQ(m.Marks(0), "0 1");
}

TEST(LadderMouseRightPress, ASelectedCommentRowIsInsideTheSelection) {
    Mouse m({". X:X0 - - - (:Y0", "*note", ". X:X1 - - - (:Y1", kLadderMouseEditingTrailing});
    // The drag starts on the comment row and ends on a cell, so the selection includes a row that
    // has no marked cell to test the pointer against.
    m.Press(1, -2);
    m.Drag(2, 0);
    ASSERT_TRUE(m.host.selection);
    m.host.calls.clear();
    m.mouse.OnRButtonDown(m.At(1, -2));
    EXPECT_EQ(m.host.Calls(), "menu");
    m.host.calls.clear();
    m.mouse.OnRButtonDown(m.At(0, 0));
    EXPECT_EQ(m.host.Calls(), "");
}

TEST(LadderMouseRightPress, DropsTheToolAndSetsTheMenuStates) {
    // The expected states are undo, redo, delete row and comments checked, in this order. Online
    // synchronous edits disable the first three even though the host could undo and redo, as the
    // last case shows. The comments mark follows commentDisplayFlags[3] and does not depend on the
    // mode.
    const struct {
        bool sync;
        bool canUndo;
        bool canRedo;
        int32_t showAll;
        LadderPopupStates expected;
    } cases[] = {
        {false, true, false, 1, {true, false, true, true}},
        {false, false, true, 0, {false, true, true, false}},
        {true, true, true, 0, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        Mouse m({"L:P0 X:X0 - - - (:Y0", kLadderMouseEditingTrailing});
        m.host.tool = 9;
        m.host.onlineSync = c.sync;
        m.host.canUndo = c.canUndo;
        m.host.canRedo = c.canRedo;
        m.host.program.commentDisplayFlags[3] = c.showAll;
        // Flags left set by an earlier edit; dropping the tool has to reset them, which the zero
        // sum below confirms.
        m.host.program.SetEditFlags(1, 0, 1, 0, 0);
        m.mouse.OnRButtonDown(m.At(0, 1));
        EXPECT_EQ(m.host.tool, 0);
        EXPECT_EQ(m.host.pointer, 0);
        EXPECT_EQ(m.host.program.linkAdded + m.host.program.cellChanged, 0);
        EXPECT_EQ(m.host.popup.undoEnabled, c.expected.undoEnabled);
        EXPECT_EQ(m.host.popup.redoEnabled, c.expected.redoEnabled);
        EXPECT_EQ(m.host.popup.deleteRowEnabled, c.expected.deleteRowEnabled);
        EXPECT_EQ(m.host.popup.commentsChecked, c.expected.commentsChecked);
    }
}

TEST(LadderMouseRightPress, NothingWhileSimulatingOrOffTheCells) {
    Mouse m({"L:P0 X:X0 - - - (:Y0", kLadderMouseEditingTrailing});
    m.host.tool = 9;
    m.host.simulating = true;
    m.mouse.OnRButtonDown(m.At(0, 1));
    // While simulating, the right press does not even drop the tool. Off the cells it does drop
    // it, but no menu opens.
    EXPECT_EQ(m.host.tool, 9);
    m.host.simulating = false;
    m.mouse.OnRButtonDown(Mouse::OffCells());
    EXPECT_EQ(m.host.tool, 0);
    EXPECT_FALSE(m.host.Called("menu"));
}

TEST(LadderMouseDrag, OverCellsMarksABlockAndComparisonsWhole) {
    // Each case continues one drag from the press at row 0, column 1, over row 1, column 2. The
    // comparison on row 1 covers columns 1 to 3, so a block of columns 1 to 2 marks "1 2" on row 0
    // but "1 2 3" there. Over the comment row the last column, 2, stays in force. At row 3, column
    // 0 the block becomes columns 0 to 1, widened to "0 1 2 3" on row 1.
    const struct {
        const char* name;
        int32_t row;
        int32_t column;
        std::vector<std::string> marks;
    } cases[] = {
        {"back along the row", 0, 0, {"0 1", "", ""}},
        {"into a comparison contact", 1, 2, {"1 2", "1 2 3", ""}},
        {"over a comment row keeps the column", 2, -2, {"1 2", "1 2 3", ""}},
        {"past the comment row", 3, 0, {"0 1", "0 1 2 3", "0 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mouse m({"L:P0 X:X0 - - - (:Y0", ". X:X1 =:>#3 c:D0 C:K1 (:Y1", "*note", ". . - - - (:Y2",
                 kLadderMouseEditingTrailing});
        m.Press(0, 1);
        m.Drag(1, 2);
        m.Drag(c.row, c.column);
        EXPECT_EQ((std::vector<std::string>{m.Marks(0), m.Marks(1), m.Marks(3)}), c.marks);
        EXPECT_TRUE(m.host.selection);
        EXPECT_EQ(m.host.program.cursorRow, c.row);
        // The records must match the marks one to one. In the last case that is 2 + 4 + 2 = 8, so
        // the comment row crossed by a block drag adds no record, unlike in a drag over whole
        // rows.
        size_t marked = 0;
        for (int32_t r : {0, 1, 3})
            for (const auto& cell : m.host.program.GetRow(r)->cells)
                marked += size_t(cell->selected);
        EXPECT_EQ(m.selection.Records().size(), marked);
    }
}

TEST(LadderMouseDrag, InsideThePressedComparisonTheSelectionWaits) {
    Mouse m({". X:X1 =:>#3 c:D0 C:K1 (:Y1", kLadderMouseEditingTrailing});
    m.Press(0, 1);
    // Columns 1 to 3 are one contact, so this move has not left the pressed element and nothing is
    // selected yet.
    m.Drag(0, 3);
    EXPECT_FALSE(m.host.selection);
    EXPECT_EQ(m.Marks(0), "");
    // Column 4 is the first cell outside the contact. The selection starts here and takes in the
    // whole contact, not just its last cell.
    m.Drag(0, 4);
    EXPECT_TRUE(m.host.selection);
    EXPECT_EQ(m.Marks(0), "1 2 3 4");
    // Once started, the block follows the pointer back into the contact.
    m.Drag(0, 2);
    EXPECT_EQ(m.Marks(0), "1 2 3");
}

TEST(LadderMouseDrag, OnlyTheSelectToolWithTheLeftButtonAloneDrags) {
    Mouse m({"L:P0 X:X0 X:X1 - - (:Y0", ". X:X2 - - - (:Y1", kLadderMouseEditingTrailing});
    // Four ways a move must not select: another tool, the button not reported as down, a move
    // after the release, and a running simulation.
    m.Press(0, 0, 1);
    m.mouse.OnMouseMove(m.At(1, 0), true);
    EXPECT_FALSE(m.host.selection);
    m.Press(0, 0);
    m.mouse.OnMouseMove(m.At(1, 0), false);
    EXPECT_FALSE(m.host.selection);
    m.mouse.OnLButtonUp();
    // The move claims that the button is down, but the release has already ended the press; the
    // remembered press counts, not the flag alone.
    m.Drag(1, 0);
    EXPECT_FALSE(m.host.selection);
    m.host.simulating = true;
    m.Press(0, 0);
    m.Drag(1, 0);
    EXPECT_FALSE(m.host.selection);
}

TEST(LadderMouseDrag, OverWholeRowsTakesTheNetworkWithItsComment) {
    Mouse m({". X:X0 - - - (:Y0", "*first", "*second", "<out", ". X:X1 - - - (:Y1", ". X:X2 - - - (:Y2",
             kLadderMouseEditingTrailing});
    // A press on the step number, column -1, makes this a drag over whole rows: the column of the
    // later moves no longer limits what is marked.
    m.Press(4, -1);
    m.Drag(5, 0);
    EXPECT_EQ(m.Marks(4), "-1 0 1 2 3 4");
    EXPECT_EQ(m.Marks(5), "-1 0 1 2 3 4");
    EXPECT_EQ(m.Marks(0), "");
    std::vector<int32_t> commentRows;
    for (const SelectionRecord& record : m.selection.Records())
        if (record.kind != RowNormal) commentRows.push_back(record.row);
    // Both block comments above the network go with it; the output comment
    // through the coil below it.
    EXPECT_EQ(commentRows, (std::vector<int32_t>{1, 2, 3}));

    // Back on the row pressed, the rows below are no longer selected.
    m.Drag(4, 2);
    EXPECT_EQ(m.Marks(5), "");
    // Row 4 stays marked as a whole although the pointer is at column 2; a drag that has selected
    // rows does not turn into a block of cells.
    EXPECT_EQ(m.Marks(4), "-1 0 1 2 3 4");
}

TEST(LadderMouseDrag, TheAnchorOfAWholeRowDragMovesUpToTheBlockComment) {
    // Anchor 6 climbs over the comment rows 5, 4 and 3 to 2 and stops there, because row 1 holds a
    // network. Anchor 4 is itself a block comment and stays, although more comments stand above
    // it. Anchor 9 is the last row and stays despite the comment on row 8. With skip set, the
    // anchor is returned unchanged.
    CLadderProgram program(ProgramSfcBlock);
    test::BuildRows(program, {"*top", ". X:X0 - - - (:Y0", "*first", "<out", "*second", "<more",
                              ". X:X1 - - - (:Y1", ". X:X2 - - - (:Y2", "*end", kLadderMouseEditingTrailing});
    const struct {
        const char* name;
        int32_t anchor;
        bool skip;
        int32_t expected;
    } cases[] = {
        {"over the comment rows above", 6, false, 2}, {"an output comment row moves too", 5, false, 2},
        {"a block comment stays", 4, false, 4},       {"a comment on the first row", 1, false, 0},
        {"no comment directly above", 7, false, 7},   {"the first row stays", 0, false, 0},
        {"the last row stays", 9, false, 9},          {"the program keeps the anchor", 6, true, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RowDragAnchor(program, c.anchor, c.skip), c.expected);
    }
}

// A press on a step number that stays in its row, on the step number or
// over the row's cells, selects nothing and shows no selection.
TEST(LadderMouseDrag, ADragWithinTheRowOfItsStepNumberSelectsNothing) {
    Mouse m({". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", kLadderMouseEditingTrailing});
    m.Press(1, -1);
    // The way back to -1 is included, so that leaving the step number and returning to it does not
    // start a selection either.
    for (const int32_t column : {-1, 2, -1}) {
        m.Drag(1, column);
        EXPECT_EQ(m.Marks(1), "") << column;
    }
    EXPECT_TRUE(m.selection.Empty());
    EXPECT_FALSE(m.host.selection);
}

TEST(LadderMouseDrag, WholeRowsStopAtARowWithoutCells) {
    Mouse m({". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", "", ". X:X2 - - - (:Y2", kLadderMouseEditingTrailing});
    // Row 2 is built without cells. The rows are taken from the press downwards, so the selection
    // reaches row 1 and ends there, although the pointer is already on row 3.
    m.Press(0, -1);
    m.Drag(3, 0);
    EXPECT_EQ(m.Marks(1), "-1 0 1 2 3 4");
    EXPECT_EQ(m.Marks(3), "");
}

TEST(LadderMouseMove, ThePointerShowsTheToolWithoutASelection) {
    Mouse m({"L:P0 X:X0 - - - (:Y0", kLadderMouseEditingTrailing});
    m.host.tool = 13;
    m.mouse.OnMouseMove(m.At(0, 1), false);
    EXPECT_EQ(m.host.pointer, 169);
    // Reset to the "not set" value, so that a second call, even with the same cursor, would show.
    m.host.pointer = -1;
    // The flag alone is set, without marks or records: a shown selection is enough to leave the
    // pointer as it is.
    m.host.selection = true;
    m.mouse.OnMouseMove(m.At(0, 1), false);
    EXPECT_EQ(m.host.pointer, -1);
}

} // namespace
} // namespace qv
