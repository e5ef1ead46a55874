// The IL editor's comment commands over a fake view: device comments across
// the program, output and line comments with their undo, showing and hiding
// comment rows, and editing comment items.
#include "editors/il/ILComments.h"

#include "compile/InstallCompileHooks.h"
#include "core/il/CBooleanProgram.h"
#include "core/il/ILNetworkSplitter.h"
#include "core/services/CResTextService.h"
#include "document/CDeviceCommentStore.h"
#include "editors/il/ILCommentsHost.h"
#include "editors/il/ILEditor.h"
#include "support/IlCorpus.h"
#include "support/ScriptedUiServices.h"
#include "tests/editors/il/FakeILEditorHost.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv {
namespace {

using Lines = std::vector<std::string>;

// DeleteSelectedRows() only counts its calls, so a test that empties a comment sees the request
// while the rows stay in the program.
class RecordingCommentsHost : public ILCommentsHost {
public:
    void ShowAllComments(int32_t shown) override { allComments.push_back(shown); }
    void DeleteSelectedRows() override { ++deletes; }

    std::vector<int32_t> allComments;
    int32_t deletes = 0;
};

// An item as ILCommentsTest::Describe shows it, without comment colours.
std::string Cells(std::initializer_list<const char*> texts) {
    std::string item;
    for (const char* text : texts)
        item += std::string(text) + "|";
    // Every cell ends in a bar, even an empty one, so each column not given adds one more. The
    // list must not be longer than kILGridColumns, because the subtraction is unsigned.
    return item + std::string(size_t(kILGridColumns) - texts.size(), '|');
}

// Looks the message up as the program does, so the tests compare error codes and not wording.
std::string ErrorText(int32_t code) {
    return CResTextService::Instance()->FindBooleanErrStr(code);
}

class ILCommentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallCompileHooks();
        // The host and the program get the same store: a command writes comments through the one,
        // and rebuilding the comment rows reads them through the other. With two stores the
        // rebuild checks would compare unrelated texts.
        host.comments = &store;
        host.program.projectComments = &store;
    }
    // Leaves an empty splitter behind so that none carries over into the next test.
    void TearDown() override { SetILNetworkSplitter({}); }

    // The program's rows from their texts with the device-comment rows of
    // the store, shown with or without comments.
    void Load(const Lines& lines, int32_t commentsShown = 1) {
        // The order matters: statements first, then the display flag, then the device-comment rows
        // derived from the store, and the grid last because it is built from all of these.
        // Comments a test wants in the rows must be in the store before this call.
        host.program.Rows() = test::IlRows(lines);
        host.program.commentsShown = commentsShown;
        host.program.RebuildRows();
        editor.RefreshList(0, 0);
    }
    void Select(int32_t item) {
        // Clears the old selection first, so that FirstSelected() is this item and not an earlier
        // one left over.
        editor.Selection().DeselectAll();
        editor.Selection().Select(item);
    }
    Lines Rows() const {
        Lines texts;
        for (const TextEntry& row : host.program.Rows())
            texts.push_back(row.text);
        return texts;
    }
    // Every item as "cell|cell|..." with the comment colour marked.
    static Lines Describe(const ILGridModel& grid) {
        Lines items;
        for (const ILGridItem& item : grid.Items()) {
            std::string text;
            for (const ILGridCell& cell : item) {
                text += cell.text;
                if (!cell.text.empty() && cell.colour == kILCommentColour) text += "~";
                text += "|";
            }
            items.push_back(text);
        }
        return items;
    }
    // The grid as it is, and as a fresh rebuild of the same rows makes it.
    void ExpectGridAsRebuilt() {
        // The comparison refreshes the editor's own grid, so a check on what the command itself
        // left selected belongs before this call.
        const Lines now = Describe(editor.Grid());
        editor.RefreshList(0, 0);
        EXPECT_EQ(now, Describe(editor.Grid()));
    }
    // The rows as rebuilding every device-comment row from the store makes them.
    void ExpectDeviceRowsAsRebuilt() {
        // Rebuilds the live rows too. A comment row that a command put in the wrong place, left
        // out or added twice shows up as a difference between the two lists.
        const Lines now = Rows();
        host.program.RebuildRows();
        EXPECT_EQ(now, Rows());
    }

    test::ScriptedUiServices ui;
    CDeviceCommentStore store;
    test::FakeILEditorHost host;
    // Declared after the host it refers to, and before the comment commands that refer to it;
    // members are built in this order.
    ILEditor editor{host};
    RecordingCommentsHost commentsHost;
    ILComments comments{editor, commentsHost};
};

TEST(ILCommentTexts, DeviceOfCommentRowAndLineBreaks) {
    // The device is what stands between the semicolon and the first equals sign, with outer blanks
    // ignored, so "  ;X000=a=b " gives X000 although the comment itself contains an equals sign.
    // Without an equals sign the rest of the row is the device.
    EXPECT_EQ(DeviceOfCommentRow(";D0=speed"), "D0");
    EXPECT_EQ(DeviceOfCommentRow("  ;X000=a=b "), "X000");
    EXPECT_EQ(DeviceOfCommentRow(";M5"), "M5");
    EXPECT_EQ(DeviceOfCommentRow(""), "");

    // Counts as two towards the limit of 70. After 69 letters it ends the line at 71, after 68 at
    // exactly 70; in both cases the "b" opens the next line.
    const std::string gbk = "中"; // two bytes written
    struct Case {
        std::string text;
        std::string broken;
    };
    // A break is added only when more text follows, so 70 letters stay unbroken and 71 leave one
    // for a second line. The leading star counts as well: with 149 letters it makes 150, split
    // into 70, 70 and 10.
    const Case cases[] = {
        {"*", "*"},
        {std::string(70, 'a'), std::string(70, 'a')},
        {std::string(71, 'a'), std::string(70, 'a') + "\r\n" + "a"},
        {"*" + std::string(149, 'a'),
         "*" + std::string(69, 'a') + "\r\n" + std::string(70, 'a') + "\r\n" + std::string(10, 'a')},
        // A typed line break starts the count again.
        {std::string(40, 'a') + "\r\n" + std::string(70, 'b'),
         std::string(40, 'a') + "\r\n" + std::string(70, 'b')},
        // A double-byte character across the limit stays whole on a 71-byte line.
        {std::string(69, 'a') + gbk + "b", std::string(69, 'a') + gbk + "\r\nb"},
        {std::string(68, 'a') + gbk + "b", std::string(68, 'a') + gbk + "\r\nb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BreakLineComment(c.text), c.broken) << c.text.size();
}

TEST_F(ILCommentsTest, FirstDeviceCommentGoesAfterEveryUseBehindEarlierDevicesComments) {
    store.SetComment("X000", "start");
    store.SetComment("D1", "count");
    Load({"LD X000", "MOV D0 D1", "LD X000", "OUT Y000", "MOV D1 D0", "DMOV D0 D0", "END"});
    // The loaded program has 11 rows, since X000 and D1 already bring four comment rows: X000's in
    // rows 1 and 5, D1's in rows 3 and 8.
    Select(2); // MOV D0 D1 (after LD X000 and its comment)
    // One dialog opens for each device of the statement, in operand order. D0 receives the text,
    // and the Cancel for D1 leaves its "count" in place.
    host.deviceCommentAnswers = {"speed", std::nullopt};
    comments.OnDeviceComment();

    EXPECT_EQ(host.deviceCommentCaptions, (Lines{std::string("元件[D0]注释"), std::string("元件[D1]注释")}));
    EXPECT_EQ(store.GetComment("D0"), "speed");
    // Comment rows follow the operands of their statement: D0 before D1 under MOV D0 D1, the
    // reverse under MOV D1 D0, and two equal rows under DMOV D0 D0. The four new rows bring the
    // program from 11 to 15, which puts END at item 14.
    EXPECT_EQ(Rows(), (Lines{"LD X000", ";X000=start", "MOV D0 D1", ";D0=speed", ";D1=count", "LD X000",
                             ";X000=start", "OUT Y000", "MOV D1 D0", ";D1=count", ";D0=speed", "DMOV D0 D0",
                             ";D0=speed", ";D0=speed", "END"}));
    ExpectDeviceRowsAsRebuilt();
    // Read now because the grid check that follows refreshes the list.
    const int32_t selected = editor.FirstSelected();
    ExpectGridAsRebuilt();
    EXPECT_EQ(selected, 14) << "the item after the last inserted comment";
    EXPECT_GT(host.modified, 0);
}

TEST_F(ILCommentsTest, DeviceCommentDialogOutcomes) {
    struct Case {
        const char* name;
        int32_t item;        // selected item
        const char* answer;  // nullptr: Cancel
        const char* comment; // D0's comment afterwards
        Lines rows;
    };
    const Lines withComment = {"LD X000", "OUT D0", ";D0=old", "LD X001", "MOV K1 D0", ";D0=old"};
    const Lines withoutComment = {"LD X000", "OUT D0", "LD X001", "MOV K1 D0"};
    // What an empty answer does depends on the selected item: on the row ";D0=old" it removes the
    // comment from the store and from both uses, 6 rows becoming 4, while on the statement it
    // changes nothing. A new text reaches both uses from either item.
    const Case cases[] = {
        {"emptied through its device-comment item", 2, "", "", withoutComment},
        {"emptied through the statement item", 1, "", "old", withComment},
        {"cancelled", 2, nullptr, "old", withComment},
        {"changed through the statement item",
         1,
         "new",
         "new",
         {"LD X000", "OUT D0", ";D0=new", "LD X001", "MOV K1 D0", ";D0=new"}},
        {"changed through the device-comment item",
         5,
         "new",
         "new",
         {"LD X000", "OUT D0", ";D0=new", "LD X001", "MOV K1 D0", ";D0=new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have changed or removed the comment, so it is set again, and before
        // Load(), which builds the comment rows from it.
        store.SetComment("D0", "old");
        Load({"LD X000", "OUT D0", "LD X001", "MOV K1 D0"});
        Select(c.item);
        host.deviceCommentAnswers = {c.answer ? std::optional<std::string>(c.answer) : std::nullopt};
        comments.OnDeviceComment();
        EXPECT_EQ(store.GetComment("D0"), c.comment);
        EXPECT_EQ(Rows(), c.rows);
        ExpectGridAsRebuilt();
    }
    // None of the outcomes, Cancel included, puts up a message.
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ILCommentsTest, FirstProjectCommentOfANotedDeviceTakesOverItsNoteRow) {
    CDeviceCommentStore notes;
    notes.SetComment("D8000", "watchdog");
    host.program.specialNotes = &notes;
    Load({"MOV K1 D8000", "END"});
    // The project store has no comment for D8000 yet, so the row shows the text of the special
    // note.
    ASSERT_EQ(Rows(), (Lines{"MOV K1 D8000", ";D8000=watchdog", "END"}));
    Select(0);
    host.deviceCommentAnswers = {"mine"};
    comments.OnDeviceComment();
    // Still three rows: the project comment replaces the note's text in place. Inserting a row, as
    // for a device without any comment row, would leave D8000 described twice.
    EXPECT_EQ(Rows(), (Lines{"MOV K1 D8000", ";D8000=mine", "END"}));
    ExpectDeviceRowsAsRebuilt();
    ExpectGridAsRebuilt();
}

TEST_F(ILCommentsTest, DeviceCommentOfTwoNeighbouringRowsOfOneDevice) {
    store.SetComment("D0", "old");
    Load({"DMOV D0 D0", "END"});
    ASSERT_EQ(Rows(), (Lines{"DMOV D0 D0", ";D0=old", ";D0=old", "END"}));
    Select(1);
    // Removing the first of two adjacent rows moves the second into its index, so a loop that
    // steps on after a removal would leave one ";D0=old" behind.
    host.deviceCommentAnswers = {""};
    comments.OnDeviceComment();
    EXPECT_EQ(Rows(), (Lines{"DMOV D0 D0", "END"}));
}

TEST_F(ILCommentsTest, DeviceCommentCommandRefusesOtherItems) {
    Load({"LD X000", "OUT Y000", "<lamp", "END"});
    // The output comment is neither a statement nor a device comment. The command answers with
    // error 0 before any dialog opens.
    Select(2);
    comments.OnDeviceComment();
    EXPECT_EQ(ui.shown, (Lines{ErrorText(0)}));
    EXPECT_TRUE(host.deviceCommentCaptions.empty());
}

TEST_F(ILCommentsTest, LineCommentOfOneLongLineIsStoredBrokenAndShownAsThreeItems) {
    Load({"LD X000", "OUT Y000", "LD X001", "OUT Y001", "END"});
    Select(0);
    // The answer has no star; the command puts it in front, which makes 151 characters and so
    // lines of 70, 70 and 11.
    host.lineCommentAnswers = {std::string(150, 'a')};
    comments.OnLineComment();

    ASSERT_EQ(host.program.Rows()[0].kind, BoolRowBlockComment);
    EXPECT_EQ(host.program.Rows()[0].text,
              "*" + std::string(69, 'a') + "\r\n" + std::string(70, 'a') + "\r\n" + std::string(11, 'a'));
    // One program row fills three items, so item and row numbers part here: LD X000 is row 1 but
    // item 3. The selection ends on item 1, the second line of the comment.
    EXPECT_EQ(editor.CellText(0, 0), "*" + std::string(69, 'a'));
    EXPECT_EQ(editor.CellText(1, 0), std::string(70, 'a'));
    EXPECT_EQ(editor.CellText(2, 0), std::string(11, 'a'));
    EXPECT_EQ(editor.CellText(3, 1), "LD");
    EXPECT_EQ(editor.FirstSelected(), 1);
    ExpectGridAsRebuilt();

    // A single undo takes back the whole insertion, with all three display lines.
    editor.UndoOfProgram().Undo();
    EXPECT_EQ(Rows(), (Lines{"LD X000", "OUT Y000", "LD X001", "OUT Y001", "END"}));
    ExpectGridAsRebuilt();
}

TEST_F(ILCommentsTest, LineCommentOnlyAboveTheFirstStatementOfANetwork) {
    store.SetComment("X001", "sensor");
    const Lines program = {"LD X000", "OUT Y000", "<lamp", "LD X001", "AND X002", "OUT Y001", "END"};
    struct Case {
        const char* name;
        int32_t item;
        // When accepted, this is the index the statement had before: the comment takes its place
        // and the statement moves down by one.
        int32_t commentRow; // -1: refused with error 0
    };
    // Items: 0 LD X000, 1 OUT Y000, 2 <lamp, 3 LD X001, 4 ;X001=sensor,
    // 5 AND X002, 6 OUT Y001, 7 END, 8 end item.
    const Case cases[] = {
        {"first statement of the program", 0, 0},
        {"first statement of the second network", 3, 3},
        {"its device comment walks up to it", 4, 3},
        {"a statement in the middle of a network", 5, -1},
        {"an output comment walks up to a statement inside a network", 2, -1},
        {"the end item", 8, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.shown.clear();
        Load(program);
        Select(c.item);
        // Assigned anew for each case because a refused command opens no dialog and leaves its
        // answer in the queue.
        host.lineCommentAnswers = {"note"};
        comments.OnLineComment();
        if (c.commentRow < 0) {
            EXPECT_EQ(ui.shown, (Lines{ErrorText(0)}));
            // Seven lines plus the one device comment of X001: nothing was added.
            EXPECT_EQ(host.program.RowCount(), 8);
            continue;
        }
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_EQ(Rows()[size_t(c.commentRow)], "*note");
        EXPECT_EQ(Rows()[size_t(c.commentRow) + 1], c.commentRow == 0 ? "LD X000" : "LD X001");
        ExpectGridAsRebuilt();
    }
}

TEST_F(ILCommentsTest, LineCommentCancelledChangesNothing) {
    Load({"LD X000", "OUT Y000"});
    Select(0);
    // No answer is queued, which the fake host treats as Cancel.
    comments.OnLineComment();
    EXPECT_EQ(Rows(), (Lines{"LD X000", "OUT Y000"}));
    EXPECT_FALSE(editor.UndoOfProgram().CanUndo());
}

TEST_F(ILCommentsTest, OutputCommentCommand) {
    store.SetComment("Y000", "lamp");
    struct Case {
        const char* name;
        Lines program;
        int32_t item;
        int32_t error; // -1: none
        Lines rows;
        const char* opened; // the dialog's starting text; nullptr: not opened
    };
    // There are two refusals: error 1 for a statement that is no output, error 0 for an item that
    // is neither a statement nor an output comment. Only Y000 has a device comment, so only the
    // cases using it show where a new output comment goes relative to that row.
    const Case cases[] = {
        {"LD is no output", {"LD X000", "OUT Y001"}, 0, 1, {"LD X000", "OUT Y001"}, nullptr},
        {"a device-comment item",
         {"LD X000", "OUT Y000"},
         2,
         0,
         {"LD X000", "OUT Y000", ";Y000=lamp"},
         nullptr},
        {"OUT with one edits it",
         {"LD X000", "OUT Y001", "<old", "END"},
         1,
         -1,
         {"LD X000", "OUT Y001", "<new", "END"},
         "old"},
        {"its output-comment item edits it",
         {"LD X000", "OUT Y001", "<old", "END"},
         2,
         -1,
         {"LD X000", "OUT Y001", "<new", "END"},
         "old"},
        {"a new one goes after the device comments",
         {"LD X000", "OUT Y000", "END"},
         1,
         -1,
         {"LD X000", "OUT Y000", ";Y000=lamp", "<new", "END"},
         ""},
        {"a new one after the last statement",
         {"LD X000", "SET Y001"},
         1,
         -1,
         {"LD X000", "SET Y001", "<new"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.shown.clear();
        host.outputCommentOpenings.clear();
        // Drops the records of the previous case, so that the undo below can only take back this
        // one.
        host.program.undoRecords.clear();
        Load(c.program);
        // Taken after loading, so it includes the device-comment rows that the undo must leave in
        // place.
        const Lines before = Rows();
        Select(c.item);
        host.outputCommentAnswers = {"new"};
        comments.OnOutputComment();
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(ui.shown, c.error >= 0 ? Lines{ErrorText(c.error)} : Lines{});
        EXPECT_EQ(host.outputCommentOpenings, c.opened ? Lines{c.opened} : Lines{});
        // A refused command has changed nothing, so there is nothing to undo.
        if (!c.opened) continue;
        ExpectGridAsRebuilt();
        editor.UndoOfProgram().Undo();
        EXPECT_EQ(Rows(), before);
        ExpectGridAsRebuilt();
    }
}

TEST_F(ILCommentsTest, HidingAndShowingGivesTheGridOfAFreshRebuild) {
    store.SetComment("X000", "start");
    // The second display line of the line comment begins with ";": it is
    // still a line of the comment, not a device comment.
    const std::string lineComment = "*" + std::string(69, 'c') + ";not a device";
    // An invalid statement is shown whole in column 1, which may begin with
    // "(" like a value item's.
    Load({lineComment, "LD X000", "OUT Y000", "<lamp", "*two\r\nlines", "LD X001", "(oops", "<after", "END"});
    // Row 7 is "(oops", counted with the row ";X000=start" that loading inserted. The mark makes
    // it an invalid statement, and the grid has to be refreshed because it was built before the
    // mark was set.
    host.program.Rows()[7].extra = 1;
    editor.RefreshList(0, 0);
    Select(4); // OUT Y000
    ASSERT_EQ(editor.CellText(4, 1), "OUT");

    comments.OnToggleComments();
    EXPECT_EQ(host.program.commentsShown, 0);
    // Three comment items stood above OUT Y000, two from the line comment and one from X000, so
    // item 4 becomes item 1. The view is scrolled to the same item.
    EXPECT_EQ(editor.FirstSelected(), 1) << "the same statement stays selected";
    EXPECT_EQ(editor.CellText(1, 1), "OUT");
    EXPECT_EQ(host.topItem, 1);
    ExpectGridAsRebuilt();

    Select(2); // LD X001
    comments.OnToggleComments();
    EXPECT_EQ(host.program.commentsShown, 1);
    // Checked by content, since the comments that return above LD X001 shift its item number.
    EXPECT_EQ(editor.CellText(editor.FirstSelected(), 2), "X001");
    ExpectGridAsRebuilt();
    // The ten rows give twelve items, because two line comments take two lines each, and the end
    // item makes thirteen.
    EXPECT_EQ(editor.ItemCount(), 13);
}

TEST_F(ILCommentsTest, ShowingRebuildsDeviceCommentsChangedMeanwhile) {
    Load({"LD X000", "OUT Y000"}, 0);
    // Changed while the comments are hidden, so the loaded rows do not have it yet. Switching the
    // display on has to bring the rows up to date with the store.
    store.SetComment("Y000", "lamp");
    comments.OnShowAllComments();
    EXPECT_EQ(Rows(), (Lines{"LD X000", "OUT Y000", ";Y000=lamp"}));
    EXPECT_EQ(commentsHost.allComments, (std::vector<int32_t>{1}));
    // The command is a switch: the second call turns the comments off and passes 0 on to the host.
    comments.OnShowAllComments();
    EXPECT_EQ(commentsHost.allComments, (std::vector<int32_t>{1, 0}));
}

TEST_F(ILCommentsTest, CommentCommandSwitchesTheDisplayOnFirst) {
    Load({"LD X000", "OUT Y001", "END"}, 0);
    Select(1); // OUT Y001
    host.outputCommentAnswers = {"lamp"};
    // A comment command run while comments are hidden turns the display on itself, so that the new
    // comment is visible at once.
    comments.OnOutputComment();
    EXPECT_EQ(host.program.commentsShown, 1);
    EXPECT_EQ(Rows(), (Lines{"LD X000", "OUT Y001", "<lamp", "END"}));
    EXPECT_EQ(editor.CellText(2, 1), "<lamp");
}

TEST_F(ILCommentsTest, HidingWhileMonitoringClearsTheDeviceCommentsOfValueItems) {
    store.SetComment("X000", "start");
    host.monitoring = true;
    Load({"LD X000", "OUT Y000", "<lamp", "END"});
    // The value display shares the device-comment item of X000 and puts a
    // value item under OUT Y000.
    ILGridModel& grid = editor.Grid();
    grid.SetCell(1, 1, "        (X000       =", kILValueColour);
    grid.SetCell(1, 3, ";X000=start", kILCommentColour);
    grid.SetCell(1, 2, "1", kILValueColour);
    // Pushes "<lamp" from item 3 to item 4, which is the item selected below.
    grid.InsertItem(3);
    grid.SetCell(3, 1, "        (Y000       =", kILValueColour);
    Select(4); // <lamp

    comments.OnToggleComments();
    // The shared item loses only its comment in column 3 and keeps the value in columns 1 and 2.
    // The pure value item under OUT Y000 stays whole, and only "<lamp" disappears as an item.
    EXPECT_EQ(Describe(grid), (Lines{Cells({"0", "LD", "X000"}), Cells({"", "        (X000       =", "1"}),
                                     Cells({"1", "OUT", "Y000"}), Cells({"", "        (Y000       ="}),
                                     Cells({"2", "END"}), Cells({"3"})}));
    EXPECT_TRUE(editor.Selection().Selected().empty()) << "the hidden comment was selected";
}

TEST_F(ILCommentsTest, DisplaySwitchFollowsTheLock) {
    Load({"LD X000"});
    EXPECT_EQ(comments.OnUpdateToggleComments(), (CommandState{true, true, true}));
    host.program.m_passwordState = 1;
    EXPECT_EQ(comments.OnUpdateShowAllComments(), (CommandState{false, true, true}));
    // With the password state set, the command itself also refuses, not only its menu state: the
    // comments stay shown as loaded.
    comments.OnToggleComments();
    EXPECT_EQ(host.program.commentsShown, 1);
}

TEST_F(ILCommentsTest, EditingALineCommentItem) {
    // 100 characters stored without a line break; the grid still shows them as two items of 70 and
    // 30, so item 1 belongs to row 0.
    const std::string longText = "*" + std::string(69, 'a') + std::string(30, 'b');
    struct Case {
        const char* name;
        const char* answer; // nullptr: Cancel
        Lines rows;
        int32_t deletes;
    };
    const Case cases[] = {
        {"shortened to one line", "short", {"*short", "LD X000", "OUT Y000"}, 0},
        {"lengthened", "x\r\ny\r\nz", {"*x\r\ny\r\nz", "LD X000", "OUT Y000"}, 0},
        {"cancelled", nullptr, {longText, "LD X000", "OUT Y000"}, 0},
        {"emptied: deleted as a row", "", {longText, "LD X000", "OUT Y000"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        commentsHost.deletes = 0;
        host.program.undoRecords.clear();
        host.lineCommentOpenings.clear();
        Load({longText, "LD X000", "OUT Y000"});
        host.lineCommentAnswers = {c.answer ? std::optional<std::string>(c.answer) : std::nullopt};
        comments.EditTextRow(BoolRowBlockComment, 1); // its second display line
        // The dialog gets the whole comment without its star, although only its second display
        // line was picked.
        EXPECT_EQ(host.lineCommentOpenings, (Lines{longText.substr(1)}));
        EXPECT_EQ(Rows(), c.rows);
        // An emptied comment is handed to the view's row deletion with the picked item selected.
        // The fake only counts that call, which is why the expected rows still hold the old text.
        EXPECT_EQ(commentsHost.deletes, c.deletes);
        if (c.deletes) {
            EXPECT_EQ(editor.Selection().Selected(), (std::set<int32_t>{1}));
        }
        ExpectGridAsRebuilt();
        // Neither Cancel nor an empty answer leaves an undo record from the comment editing
        // itself.
        if (!c.answer || !*c.answer) {
            EXPECT_FALSE(editor.UndoOfProgram().CanUndo());
            continue;
        }
        editor.UndoOfProgram().Undo();
        EXPECT_EQ(Rows(), (Lines{longText, "LD X000", "OUT Y000"}));
    }
}

TEST_F(ILCommentsTest, EditingALineCommentInTheLastRowKeepsTheEndItem) {
    Load({"LD X000", "OUT Y000", "*two\r\nlines"});
    host.lineCommentAnswers = {"one"};
    // The comment shrinks from items 2 and 3 to item 2 alone, so the end item must move up from 4
    // to 3 without being removed as a leftover comment line.
    comments.EditTextRow(BoolRowBlockComment, 2);
    EXPECT_EQ(Rows(), (Lines{"LD X000", "OUT Y000", "*one"}));
    ExpectGridAsRebuilt();
}

TEST_F(ILCommentsTest, EditingAnOutputCommentItemIsNotRecorded) {
    Load({"LD X000", "OUT Y000", "<old"});
    Select(2);
    host.outputCommentAnswers = {"new"};
    // Unlike the output-comment command, which can be undone, this way of editing leaves no undo
    // record, yet it still marks the project as modified.
    comments.EditTextRow(BoolRowOutputComment, 2);
    EXPECT_EQ(Rows(), (Lines{"LD X000", "OUT Y000", "<new"}));
    EXPECT_EQ(editor.CellText(2, 1), "<new");
    EXPECT_EQ(editor.FirstSelected(), 2);
    EXPECT_FALSE(editor.UndoOfProgram().CanUndo());
    EXPECT_GT(host.modified, 0);

    // An item of another kind is left alone.
    comments.EditTextRow(BoolRowOutputComment, 1);
    EXPECT_EQ(Rows(), (Lines{"LD X000", "OUT Y000", "<new"}));
    // The kind passed in does not match OUT Y000 at item 1, so no second dialog opens.
    EXPECT_EQ(host.outputCommentOpenings.size(), 1u);
}

TEST_F(ILCommentsTest, CommentCommandsDoNothingWhileMonitoringOrWithoutSelection) {
    Load({"LD X000", "OUT Y000"});
    editor.Selection().DeselectAll();
    comments.OnOutputComment();
    comments.OnLineComment();
    comments.OnDeviceComment();
    Select(1);
    // Now a statement that could take an output comment is selected, so simulation alone stops the
    // command.
    host.simulating = true;
    comments.OnOutputComment();
    EXPECT_TRUE(host.outputCommentOpenings.empty());
    EXPECT_TRUE(host.lineCommentOpenings.empty());
    EXPECT_TRUE(host.deviceCommentCaptions.empty());
    // Unlike a refused item, which gives an error, these calls end silently.
    EXPECT_TRUE(ui.shown.empty());
}

} // namespace
} // namespace qv
