// Keys of the ladder editor: cursor moves, deleting, the insert switch, the
// element keys of the hot-key table, typing and Enter, and the keys that
// act while the program runs.
#include "editors/ladder/LadderKeyHandler.h"

#include "core/services/ResourceStrings.h"
#include "editors/ladder/InstructionInput.h"
#include "support/LadderEditHarness.h"
#include "support/LadderInvariants.h"
#include "support/LadderRowText.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"

#include "RecordingEditorHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

using test::RecordingEditorHost;

// The empty last row that closes the test programs: a label cell and five cells. Together they
// give the columns -1 (label) to 4.
const char* const kLadderKeyHandlerTrailing = ". . . . . .";
// Rows 0 and 1 are rungs and row 2 is the empty last row. In each rung the contact is at column 0,
// the lines at 1 to 3 and the coil at 4; the cursor positions in the cases are read against this
// layout.
const std::vector<std::string> kLadderKeyHandlerTwoRungs{". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1",
                                                         kLadderKeyHandlerTrailing};

// The function keys are counted from Vk::F1, so F(1) is Vk::F1 itself and F(5) is four codes
// further on. This relies on the codes of the function keys being consecutive.
constexpr int32_t F(int32_t n) {
    return int32_t(Vk::F1) + n - 1;
}

// A handler with its input and host, new for each case. The order of the members matters: input
// takes the host by reference, and handler takes both, so each has to be declared after what it
// refers to.
struct Keys {
    RecordingEditorHost host{ProgramSfcBlock};
    InstructionInput input{host};
    LadderKeyHandler handler{host, input};

    // Writes the cursor straight into the program instead of moving it there with keys. The row
    // must be one of the given rows, because it is used unchecked as an index. The rows must be
    // built first, since hiding rows and reading the row's kind both need them.
    Keys(const std::vector<std::string>& rows, int32_t row, int32_t column,
         const std::vector<int32_t>& hidden = {}) {
        test::BuildEditableProgram(host.program, rows);
        test::ShowRows(host.program, hidden);
        host.program.cursorRow = row;
        host.program.cursorColumn = column;
        // The program keeps the kind of the cursor's row beside its number. Setting the number
        // alone could leave a case that begins on a comment row with the kind of some other row.
        host.program.cursorRowKind = host.program.rows[size_t(row)]->kind;
    }
};

// One key press with the state before and after it. The last three fields have defaults so that
// most cases can stop at the calls; a case that needs a setup must still write an empty list for
// absent in front of it.
struct KeyCase {
    const char* name;
    std::vector<std::string> rows;
    int32_t row;
    int32_t column;
    // Either a virtual key code or a plain capital letter such as 'A', as both go through the same
    // OnKeyDown.
    int32_t key;
    KeyModifiers modifiers;
    // Empty: the rows stay as they were.
    std::vector<std::string> expected;
    // Where the cursor must be afterwards. Column -1 is the label column, -2 is the column the
    // cursor has on a comment row, and 0 to 4 are the cells.
    int32_t rowAfter;
    int32_t columnAfter;
    // Calls the host must have heard, each of them.
    std::vector<std::string> calls;
    // Calls it must not have heard.
    std::vector<std::string> absent = {};
    // Runs after the rows and the cursor are in place and before the key, to set host states such
    // as monitoring, a selection or the client height.
    std::function<void(RecordingEditorHost&)> setup = nullptr;
    // Indexes of the rows to hide before the key; a hidden row keeps its index, so rowAfter still
    // counts it.
    std::vector<int32_t> hidden = {};
};

const KeyModifiers kNone{};
// Control is the first flag and Shift the second.
const KeyModifiers kCtrl{true, false};
const KeyModifiers kShift{false, true};

// Runs one key per case on a fresh program and compares the rows, the cursor, the calls the host
// heard and the tool left behind. The cases also pin what must not happen, such as a redraw on a
// locked program.
TEST(LadderKeyHandler, KeysEditAndMoveTheCursor) {
    // The comparison takes columns 0 to 2 (head, operand, end). Right from its head at 0 therefore
    // lands on 3, and Backspace from 3 empties that line cell, then goes back to the head at 0
    // without touching the comparison.
    const std::vector<std::string> comparison{". =:=#3 c:D0 C:K1 - (:Y0", ". X:X1 - - - (:Y1",
                                              kLadderKeyHandlerTrailing};
    // The box begins at column 2 and ends at 4, the last column. Right from its head finds no cell
    // after the end, so the cursor goes on to the label column of row 1.
    const std::vector<std::string> box{". X:X1 . B:MOV#3 b:D0 E:D1", ". X:X0 - - - (:Y0",
                                       kLadderKeyHandlerTrailing};
    // The comment is row 1, between two rungs. Hidden, Up from row 2 reaches row 0 and keeps
    // column 2; shown, the cursor stops on it at column -2.
    const std::vector<std::string> comment{". X:X0 - - - (:Y0", "*note", ". X:X1 - - - (:Y1",
                                           kLadderKeyHandlerTrailing};
    // A change to the rows is written out in full, while an empty list stands for no change. Some
    // pairs differ in one value only: Page Down from row 0 reaches row 2 with a client height of
    // 100, but only row 1 with 60. F7 from column 3 skips the last column and lands on row 1,
    // column 0, while on column 4 it leaves rows and cursor alone and keeps no undo step.
    const KeyCase cases[] = {
        // clang-format off
        {"left moves one column", kLadderKeyHandlerTwoRungs, 0, 1, Vk::Left, kNone, {}, 0, 0, {"follow", "redraw"}},
        {"left from the label column goes to the row above's last column", kLadderKeyHandlerTwoRungs, 1, -1, Vk::Left, kNone,
         {}, 0, 4, {}, {"follow"}},
        {"left on row 0's label column stays", kLadderKeyHandlerTwoRungs, 0, -1, Vk::Left, kNone, {}, 0, -1, {}, {"follow"}},
        {"right on the last column goes to the next row's label column", kLadderKeyHandlerTwoRungs, 0, 4, Vk::Right, kNone,
         {}, 1, -1, {}},
        {"right on the last column never enters the program's last row", kLadderKeyHandlerTwoRungs, 1, 4, Vk::Right, kNone,
         {}, 1, 4, {}},
        {"right into a comparison lands after its end cell", comparison, 0, 0, Vk::Right, kNone, {}, 0, 3, {}},
        {"right into a box goes on to the next row", box, 0, 2, Vk::Right, kNone, {}, 1, -1, {}},
        {"up skips a hidden comment row", comment, 2, 2, Vk::Up, kNone, {}, 0, 2, {}, {}, nullptr, {1}},
        {"up onto a shown comment row", comment, 2, 2, Vk::Up, kNone, {}, 1, -2, {}},
        {"down from a comment row keeps column 0", comment, 1, -2, Vk::Down, kNone, {}, 2, 0, {}},
        {"down on the last row stays", kLadderKeyHandlerTwoRungs, 2, 1, Vk::Down, kNone, {}, 2, 1, {}},
        {"ctrl+home goes to the first row", kLadderKeyHandlerTwoRungs, 2, 3, Vk::Home, kCtrl, {}, 0, -1, {}},
        {"ctrl+end goes to the last row", kLadderKeyHandlerTwoRungs, 0, 0, Vk::End, kCtrl, {}, 2, 4, {}},
        {"end goes to the row's last column", kLadderKeyHandlerTwoRungs, 0, 0, Vk::End, kNone, {}, 0, 4, {}},
        {"home goes to the label column", kLadderKeyHandlerTwoRungs, 1, 3, Vk::Home, kNone, {}, 1, -1, {}},
        {"ctrl+arrow is no key of the table", kLadderKeyHandlerTwoRungs, 0, 1, Vk::Left, kCtrl, {}, 0, 1, {}, {"redraw"}},
        {"page down walks the rows within the client height", kLadderKeyHandlerTwoRungs, 0, 2, Vk::Next, kNone, {}, 2, 2, {},
         {}, [](RecordingEditorHost& h) { h.clientHeight = 100; }},
        {"page down stops at the rows beyond it", kLadderKeyHandlerTwoRungs, 0, 2, Vk::Next, kNone, {}, 1, 2, {},
         {}, [](RecordingEditorHost& h) { h.clientHeight = 60; }},
        {"page up from the last row", kLadderKeyHandlerTwoRungs, 2, -1, Vk::Prior, kNone, {}, 0, 0, {}},
        {"delete empties the element and keeps the cursor", kLadderKeyHandlerTwoRungs, 0, 0, Vk::Delete, kNone,
         {". . - - - (:Y0", ". X:X1 - - - (:Y1", kLadderKeyHandlerTrailing}, 0, 0, {"modified", "snapshot", "redraw"}},
        {"delete on a block comment row removes it", comment, 1, -2, Vk::Delete, kNone,
         {". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", kLadderKeyHandlerTrailing}, 1, 0, {"snapshot"}},
        {"delete with a selection deletes the selection only", kLadderKeyHandlerTwoRungs, 0, 0, Vk::Delete, kNone, {}, 0, 0,
         {"delete selection", "snapshot"}, {}, [](RecordingEditorHost& h) { h.selection = true; }},
        {"backspace on column 0 deletes there and moves to the label column", kLadderKeyHandlerTwoRungs, 0, 0, Vk::Back, kNone,
         {". . - - - (:Y0", ". X:X1 - - - (:Y1", kLadderKeyHandlerTrailing}, 0, -1, {"follow", "modified", "snapshot"}},
        {"backspace on a label column goes to the row above's last column", kLadderKeyHandlerTwoRungs, 1, -1, Vk::Back, kNone,
         {}, 0, 4, {"snapshot"}},
        {"backspace after a comparison lands on its head", comparison, 0, 3, Vk::Back, kNone,
         {". =:=#3 c:D0 C:K1 . (:Y0", ". X:X1 - - - (:Y1", kLadderKeyHandlerTrailing}, 0, 0, {}},
        {"backspace removing trailing comment rows keeps the cursor on row 0",
         {". X:X0 - - - (:Y0", "<out", kLadderKeyHandlerTrailing}, 0, -1, Vk::Back, kNone,
         {". X:X0 - - - (:Y0", kLadderKeyHandlerTrailing}, 0, -1, {"snapshot"}},
        {"escape drops the tool", kLadderKeyHandlerTwoRungs, 0, 0, Vk::Escape, kNone, {}, 0, 0, {"redraw"}},
        {"F5 puts a line at the cursor", {". X:X0 . . - (:Y0", kLadderKeyHandlerTrailing}, 0, 1, F(5), kNone,
         {". X:X0 - . - (:Y0", kLadderKeyHandlerTrailing}, 0, 2, {"modified", "snapshot", "redraw"}, {"dialog"}},
        {"F6 puts an inverter at the cursor", {". X:X0 . . - (:Y0", kLadderKeyHandlerTrailing}, 0, 1, F(6), kNone,
         {". X:X0 I . - (:Y0", kLadderKeyHandlerTrailing}, 0, 2, {"modified", "snapshot"}},
        {"F5 in the label column does nothing", kLadderKeyHandlerTwoRungs, 0, -1, F(5), kNone, {}, 0, -1, {}, {"modified"}},
        {"F7 links down and moves right", kLadderKeyHandlerTwoRungs, 0, 0, F(7), kNone,
         {". X:X0| - - - (:Y0", ". X:X1 - - - (:Y1", kLadderKeyHandlerTrailing}, 0, 1, {"modified", "snapshot", "redraw"}},
        {"F7 before the last column goes on to the next row", kLadderKeyHandlerTwoRungs, 0, 3, F(7), kNone,
         {". X:X0 - - -| (:Y0", ". X:X1 - - - (:Y1", kLadderKeyHandlerTrailing}, 1, 0, {"snapshot"}},
        {"F7 on the last column keeps the cursor on its cell", kLadderKeyHandlerTwoRungs, 0, 4, F(7), kNone, {}, 0, 4,
         {"redraw"}, {"snapshot"}},
        {"F7 in a one-row program is refused", {kLadderKeyHandlerTrailing}, 0, 1, F(7), kNone, {}, 0, 1, {"error 31"}},
        {"F8 removes the link", {". X:X0| - - - (:Y0", ". X:X1 - - - (:Y1", kLadderKeyHandlerTrailing}, 0, 0, F(8), kNone,
         kLadderKeyHandlerTwoRungs, 0, 0, {"modified", "redraw", "snapshot"}},
        {"F9 opens the input with the open contact picture under tool 1", kLadderKeyHandlerTwoRungs, 0, 1, F(9), kNone, {}, 0,
         1, {"tool 1", "dialog 1 '' tool 1"}, {"modified"}},
        {"shift+F9 does the same under the parallel tool", kLadderKeyHandlerTwoRungs, 0, 1, F(9), kShift, {}, 0, 1,
         {"tool 5", "dialog 1 '' tool 5"}},
        {"ctrl+F11 opens the coil input", kLadderKeyHandlerTwoRungs, 0, 4, F(11), kCtrl, {}, 0, 4, {"dialog 5 'Y0' tool 9"}},
        {"F9 on the last column of the last row is refused", kLadderKeyHandlerTwoRungs, 2, 4, F(9), kNone, {}, 2, 4,
         {"error 31"}, {"dialog 1 '' tool 1"}},
        {"a letter starts the input with it", kLadderKeyHandlerTwoRungs, 0, 1, 'A', kNone, {}, 0, 1, {"dialog 0 'A' tool 0"}},
        {"a keypad digit is no letter", kLadderKeyHandlerTwoRungs, 0, 1, Vk::Numpad0 + 3, kNone, {}, 0, 1, {"invalidate"},
         {"dialog 0 '3' tool 0"}},
        {"a blank opens the input empty", kLadderKeyHandlerTwoRungs, 0, 1, Vk::Space, kNone, {}, 0, 1, {"dialog 0 '' tool 0"}},
        {"shift+letter starts the input with it", kLadderKeyHandlerTwoRungs, 0, 1, 'L', kShift, {}, 0, 1, {"dialog 0 'L' tool 0"}},
        {"ctrl+letter starts nothing", kLadderKeyHandlerTwoRungs, 0, 1, 'L', kCtrl, {}, 0, 1, {}, {"dialog 0 'L' tool 0"}},
        {"enter edits the element at the cursor", kLadderKeyHandlerTwoRungs, 0, 0, Vk::Return, kNone, {}, 0, 0,
         {"dialog 1 'X0' tool 0"}},
        {"a letter on a block comment row edits that comment", comment, 1, -2, 'B', kNone, {}, 1, -2,
         {"block comment 1 B"}},
        {"enter on an output comment row edits it", {". X:X0 - - - (:Y0", "<out", ". X:X1 - - - (:Y1", kLadderKeyHandlerTrailing},
         1, -2, Vk::Return, kNone, {}, 1, -2, {"output comment 1 Enter"}},
        {"ctrl+F finds at the cursor", kLadderKeyHandlerTwoRungs, 0, 0, 'F', kCtrl, {}, 0, 0, {"find"}},
        {"shift+enter while monitoring forces the device", kLadderKeyHandlerTwoRungs, 0, 0, Vk::Return, kShift, {}, 0, 0,
         {"force X0"}, {"dialog 1 'X0' tool 0"}, [](RecordingEditorHost& h) { h.monitoring = true; }},
        {"F3 while monitoring and connected stops the monitor", kLadderKeyHandlerTwoRungs, 0, 0, F(3), kNone, {}, 0, 0,
         {"monitor"}, {}, [](RecordingEditorHost& h) { h.monitoring = h.connected = true; }},
        {"while simulating delete does nothing", kLadderKeyHandlerTwoRungs, 0, 0, Vk::Delete, kNone, {}, 0, 0, {},
         {"modified"}, [](RecordingEditorHost& h) { h.simulating = true; }},
        {"while simulating the arrows still move", kLadderKeyHandlerTwoRungs, 0, 0, Vk::Right, kNone, {}, 0, 1, {},
         {}, [](RecordingEditorHost& h) { h.simulating = true; }},
        {"a locked program takes no key", kLadderKeyHandlerTwoRungs, 0, 0, Vk::Right, kNone, {}, 0, 0, {}, {"redraw"},
         [](RecordingEditorHost& h) { h.editingAllowed = false; }},
        // clang-format on
    };
    // Declared outside the loop so that it is in place for every key press, including those that
    // end in a dialog or an error.
    test::ScriptedUiServices ui;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host and handler per case, so that no call, tool or insert switch carries over
        // from the case before.
        Keys keys(c.rows, c.row, c.column, c.hidden);
        if (c.setup) c.setup(keys.host);
        // Taken after the setup and right before the key, so a difference found later can only
        // come from the key.
        const std::vector<std::string> before = test::DescribeRows(keys.host.program);
        keys.handler.OnKeyDown(c.key, c.modifiers);
        // An empty expected list cannot mean a program without rows; it selects the comparison
        // with the rows described before the key.
        EXPECT_EQ(test::DescribeRows(keys.host.program), c.expected.empty() ? before : c.expected);
        EXPECT_EQ(keys.host.program.cursorRow, c.rowAfter);
        EXPECT_EQ(keys.host.program.cursorColumn, c.columnAfter);
        // Checks that each call was heard, not how often or in which order. A case that depends on
        // a call being missing has to list it in absent.
        for (const std::string& call : c.calls)
            EXPECT_TRUE(keys.host.Called(call)) << call << " not in: " << keys.host.Calls();
        for (const std::string& call : c.absent)
            EXPECT_FALSE(keys.host.Called(call)) << call << " in: " << keys.host.Calls();
        // Holds for the element keys too: F9 makes the host hear "tool 1" and opens the dialog
        // under it, yet the tool is back at 0 when OnKeyDown returns.
        EXPECT_EQ(keys.host.tool, 0) << "the tool is dropped after every key";
        // Checked after keys that change nothing as well, so a refused key cannot leave the
        // program half edited.
        EXPECT_LADDER_CONSISTENT(keys.host.program);
    }
}

// Insert switches between two states, and the host's text has to follow each switch. The second
// press shows that it toggles back instead of only turning the mode on.
TEST(LadderKeyHandler, InsertTogglesTheModeAndItsText) {
    Keys keys(kLadderKeyHandlerTwoRungs, 0, 0);
    // The handler begins in overwrite mode, and the matching text is already there before the
    // first key.
    EXPECT_EQ(keys.handler.InsertMode(), 0);
    EXPECT_EQ(keys.host.modeText, ResourceString(kOverwriteModeText));
    keys.handler.OnKeyDown(Vk::Insert, kNone);
    EXPECT_EQ(keys.handler.InsertMode(), 1);
    EXPECT_EQ(keys.host.modeText, ResourceString(kInsertModeText));
    keys.handler.OnKeyDown(Vk::Insert, kNone);
    EXPECT_EQ(keys.handler.InsertMode(), 0);
    EXPECT_EQ(keys.host.modeText, ResourceString(kOverwriteModeText));
}

// A letter assigned to an action, with or without Shift, runs that action
// alone (one entry dialog, of the contact); the same letter with other
// modifiers is typed as usual.
TEST(LadderKeyHandler, ALetterAssignedToAContactRunsOnlyThatAction) {
    // The two modifier types are ordered differently: the first number of a HotKeyEntry is Shift,
    // while the first flag of KeyModifiers is Control. That is why {1, 0, 'Q'} is matched by
    // kShift.
    struct Case {
        const char* name;
        HotKeyEntry entry;
        KeyModifiers pressed;
        bool action;
    };
    const Case cases[] = {
        {"Q assigned, Q", {0, 0, 'Q'}, kNone, true},
        {"shift+Q assigned, shift+Q", {1, 0, 'Q'}, kShift, true},
        {"shift+Q assigned, Q", {1, 0, 'Q'}, kNone, false},
        {"Q assigned, shift+Q", {0, 0, 'Q'}, kShift, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keys keys(kLadderKeyHandlerTwoRungs, 0, 1);
        // Replaces the key of this one action in the table the handler holds; the other actions
        // keep theirs.
        keys.handler.hotKeys[HotKeyAction::OpenContact] = c.entry;
        keys.handler.OnKeyDown('Q', c.pressed);
        // One request shows that the letter was not both run as an action and typed. It has to be
        // an ASSERT because the checks below index the first request.
        ASSERT_EQ(keys.host.requests.size(), 1u);
        // The two outcomes are told apart by the request: the action brings the picture of the
        // open contact, while typing brings the letter as text. Q typed with Shift gives the same
        // "Q".
        if (c.action)
            EXPECT_EQ(keys.host.requests[0].pictureIndex, 1);
        else
            EXPECT_EQ(keys.host.requests[0].text, "Q");
    }
    // F9 is free again once Q holds the open contact.
    Keys keys(kLadderKeyHandlerTwoRungs, 0, 1);
    keys.handler.hotKeys[HotKeyAction::OpenContact] = {0, 0, 'Q'};
    // An action has one entry in the table, so giving it Q took F9 away from it, and the press
    // opens no dialog.
    keys.handler.OnKeyDown(F(9), kNone);
    EXPECT_TRUE(keys.host.requests.empty());
}

// In this kind of block Enter does not ask for an instruction: it places TRAN in the last column
// and joins it to the cursor by lines.
TEST(LadderKeyHandler, EnterOnATransitionBlockPlacesTran) {
    // Column 0 holds the contact and the cursor is at 2. The empty cell at column 1 lies before
    // the cursor and must stay empty.
    Keys keys({". X:X0 . . . .", kLadderKeyHandlerTrailing}, 0, 2);
    // Set after the program is built and before the key, since Enter opens the input dialog on an
    // ordinary rung.
    keys.host.program.sfcBlockType = 1;
    keys.handler.OnKeyDown(Vk::Return, kNone);
    EXPECT_TRUE(keys.host.requests.empty());
    // Columns 2 and 3 become lines and column 4 the statement, so the filling begins at the cursor
    // and not at the contact.
    EXPECT_EQ(test::DescribeRows(keys.host.program)[0], ". X:X0 . - - S:TRAN");
    // An edit like any placed statement: shown, kept for undo, saved.
    for (const char* call : {"modified", "snapshot", "redraw"})
        EXPECT_TRUE(keys.host.Called(call)) << call << " not in: " << keys.host.Calls();
}

// Goes from a missing file through saving to loading in a second handler, so that the defaults and
// the round trip are both covered.
TEST(LadderKeyHandler, TheHotKeyFileGivesTheTableInForce) {
    test::TempDir dir;
    const std::string path = dir.File("hotkeyfile.hkey");
    Keys keys(kLadderKeyHandlerTwoRungs, 0, 0);
    // The directory is new, so nothing is at the path yet; loading must then leave a usable table
    // instead of an empty one.
    keys.handler.LoadHotKeys(path);
    EXPECT_EQ(keys.handler.hotKeys, keys.handler.DefaultHotKeys()) << "no file: the defaults";
    // Changes one entry before saving. With an unchanged table, a load that just fell back to the
    // defaults would pass as well.
    keys.handler.hotKeys[HotKeyAction::Coil] = {1, 1, 'K'};
    // The rest of the test reads this file, so a failed save ends it here.
    ASSERT_TRUE(keys.handler.SaveHotKeys(path));
    // A second handler starts from its own table, so it can match the first only through what the
    // file holds.
    Keys other(kLadderKeyHandlerTwoRungs, 0, 0);
    other.handler.LoadHotKeys(path);
    EXPECT_EQ(other.handler.hotKeys, keys.handler.hotKeys);
    EXPECT_EQ(other.handler.ReservedKeys().size(), 20u);
}

} // namespace
} // namespace qv
