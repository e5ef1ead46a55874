// The IL view's row commands over a program with device, output and line
// comments: the unit a statement forms with its comment rows, both
// clipboards, the steps of the rebuilt grid and the undo of each change.
#include "editors/il/ILRowCommands.h"

#include "core/il/CBooleanProgram.h"
#include "core/services/CResTextService.h"
#include "core/services/ResourceStrings.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILUndoCommands.h"
#include "tests/editors/il/FakeILEditorHost.h"
#include "tests/support/FakeVorbix.h"
#include "tests/support/LadderEditHarness.h"
#include "tests/support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

namespace qv {
namespace {

using ILRowCommandsTexts = std::vector<std::string>;
using Items = std::set<int32_t>;

// Builds a statement row whose first value is the number of steps it occupies. The default of 1
// suits LD, OUT and END; the sample passes 5 for its MOV, which is why the END after it shows step
// 7 rather than 3.
TextEntry Stmt(const std::string& text, int32_t steps = 1) {
    return {steps, BoolRowStatement, text, 0};
}
// Comment rows carry -1 instead of a step count. They add nothing to the running step number: in
// the sample, OUT is step 1 although a comment row lies between it and the LD at step 0.
TextEntry Oc(const std::string& text) {
    return {-1, BoolRowOutputComment, text, 0};
}
TextEntry Lc(const std::string& text) {
    return {-1, BoolRowBlockComment, text, 0};
}

// One complete editor per test case. The members are built in declaration order, so `host` has to
// stay above `editor`, and `editor` above the two command objects that are constructed from it.
// `comments` stands above `host` so that it outlives the program that points to it.
struct RowsFixture {
    RowsFixture() {
        // Only these four devices have a comment, so a statement on any other, such as AND X001,
        // gets no comment row. Adding a device here changes the row counts and item numbers
        // expected below.
        comments.comments = {{"X000", "START"}, {"Y000", "LAMP"}, {"D0", "SOURCE"}, {"D1", "TARGET"}};
        host.program.projectComments = &comments;
    }
    // The program's rows with their device-comment rows built, on show.
    void Load(std::vector<TextEntry> rows, bool commentsShown = true) {
        host.program.Rows() = std::move(rows);
        host.program.commentsShown = commentsShown ? 1 : 0;
        // The selected line is reset before the grid is rebuilt, so that each load starts from the
        // top whatever the program held before.
        host.program.selectedLine = 0;
        editor.ShowProgram(true);
    }
    // Replaces the selection instead of adding to it. The items are exactly those given, with no
    // extension to whole units, because that extension is what the commands under test have to do.
    void Select(const Items& items) {
        editor.Selection().DeselectAll();
        for (int32_t item : items)
            editor.Selection().Select(item);
    }
    // Reads the stored rows, not the items on show. A line comment of two lines is one text here
    // but two entries in Grid(), and device comments appear here even while comments are hidden.
    ILRowCommandsTexts Rows() const {
        ILRowCommandsTexts texts;
        for (const TextEntry& row : host.program.Rows())
            texts.push_back(row.text);
        return texts;
    }
    // Column 0 and 1 of every item, "step|mnemonic" or a comment's text.
    ILRowCommandsTexts Grid() const {
        ILRowCommandsTexts texts;
        for (int32_t item = 0; item < editor.ItemCount(); ++item) {
            const std::string step = editor.CellText(item, 0);
            const std::string mnemonic = editor.CellText(item, 1);
            const std::string operand = editor.CellText(item, 2);
            texts.push_back(!step.empty() && !mnemonic.empty() ? step + "|" + mnemonic
                            : !step.empty()                    ? step
                            : !mnemonic.empty()                ? mnemonic
                                                               : operand);
        }
        return texts;
    }
    Items Selected() const { return editor.Selection().Selected(); }
    // Gives the kind of the action that the next undo would revert, or -1 when nothing has been
    // recorded.
    int32_t UndoKind() { return editor.UndoOfProgram().UndoKind(); }

    test::ScriptedUiServices ui;
    test::ScopedFakeVorbix vorbix;
    test::MapComments comments;
    test::FakeILEditorHost host;
    ILEditor editor{host};
    ILRowCommands rows{editor};
    ILUndoCommands undo{editor};
};

// LD X000 / ;X000 / OUT Y000 / ;Y000 / <lamp / *two lines / MOV / ;D0 / ;D1 / END
std::vector<TextEntry> Sample() {
    return {Stmt("LD X000"),        Stmt("OUT Y000"),     Oc("<lamp"),
            Lc("*first\r\nsecond"), Stmt("MOV D0 D1", 5), Stmt("END")};
}
// Items with comments shown: 0 LD, 1 ;X000, 2 OUT, 3 ;Y000, 4 <lamp,
// 5-6 the line comment, 7 MOV, 8 ;D0, 9 ;D1, 10 END, 11 end item.
const ILRowCommandsTexts kSampleGrid = {"0|LD",   ";X000=START", "1|OUT",      ";Y000=LAMP", "<lamp", "*first",
                           "second", "2|MOV",       ";D0=SOURCE", ";D1=TARGET", "7|END", "8"};

// Guards the item numbers that the other cases use. If this fails, look here first, since
// selections such as {8} or {4} would then mean different rows.
TEST(ILRowCommands, SampleShowsTheUnitsItemsAsTheCasesExpect) {
    RowsFixture f;
    f.Load(Sample());
    EXPECT_EQ(f.Grid(), kSampleGrid);
}

// A unit is a statement with the device and output comments below it. Line comments belong to no
// unit, so {3, 4, 5} grows upwards to the OUT at 2 but stops at 5, the first line of the comment.
TEST(ILRowCommands, SelectionExtendsToWholeUnits) {
    const struct Case {
        Items selected;
        Items extended;
    } cases[] = {
        {{2}, {2, 3, 4}},          // a statement takes its device and output comments
        {{1}, {0, 1}},             // a device comment takes its statement
        {{4}, {2, 3, 4}},          // an output comment: up to its statement
        {{8}, {7, 8, 9}},          // the first of two device comments: both ways
        {{6}, {6}},                // a line comment stands alone
        {{10, 11}, {10}},          // the end item is dropped
        {{11}, {}},                //
        {{0, 11}, {0, 1}},         // the unit above a dropped end item
        {{3, 4, 5}, {2, 3, 4, 5}}, //
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps one case's selection and edits out of the next.
        RowsFixture f;
        f.Load(Sample());
        f.Select(c.selected);
        f.rows.ExtendSelectionToStatements();
        EXPECT_EQ(f.Selected(), c.extended) << *c.selected.begin();
    }
}

// The new row never splits a unit: with item 9 selected, the second comment of the MOV, it goes in
// at 7, above the MOV itself. For item 6, the second line of the line comment, it goes in at 5,
// above the whole comment. With the end item selected it is appended after END.
TEST(ILRowCommands, InsertPutsANopBeforeTheSelectedUnit) {
    const struct Case {
        Items selected;
        int32_t insertItem;
        ILRowCommandsTexts rows;
        int32_t selectedAfter;
    } cases[] = {
        {{9},
         7,
         {"LD X000", ";X000=START", "OUT Y000", ";Y000=LAMP", "<lamp", "*first\r\nsecond", "NOP", "MOV D0 D1",
          ";D0=SOURCE", ";D1=TARGET", "END"},
         8},
        {{4},
         2,
         {"LD X000", ";X000=START", "NOP", "OUT Y000", ";Y000=LAMP", "<lamp", "*first\r\nsecond", "MOV D0 D1",
          ";D0=SOURCE", ";D1=TARGET", "END"},
         3},
        {{6},
         5,
         {"LD X000", ";X000=START", "OUT Y000", ";Y000=LAMP", "<lamp", "NOP", "*first\r\nsecond", "MOV D0 D1",
          ";D0=SOURCE", ";D1=TARGET", "END"},
         6},
        {{11},
         11,
         {"LD X000", ";X000=START", "OUT Y000", ";Y000=LAMP", "<lamp", "*first\r\nsecond", "MOV D0 D1",
          ";D0=SOURCE", ";D1=TARGET", "END", "NOP"},
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.selected.begin());
        RowsFixture f;
        f.Load(Sample());
        f.Select(c.selected);
        EXPECT_EQ(f.rows.GetInsertItem(), c.insertItem);
        f.rows.OnInsertRow();
        EXPECT_EQ(f.Rows(), c.rows);
        // The selection ends at the insert item plus one, not at the item first selected.
        // Selecting 9 inserts at 7 and leaves 8, where the MOV now stands.
        EXPECT_EQ(f.Selected(), Items{c.selectedAfter}) << "the selected row, one item lower";
        EXPECT_EQ(f.UndoKind(), int32_t(ILUndoKind::Insert));
        EXPECT_GT(f.host.modified, 0);
        f.undo.OnUndo();
        EXPECT_EQ(f.Grid(), kSampleGrid);
    }
}

// The NOP takes one step, so it gets the MOV's old step 2 and everything from the MOV on moves up
// by one: MOV to 3, END from 7 to 8 and the end item to 9.
TEST(ILRowCommands, InsertedNopTakesTheStepOfTheStatementItPrecedes) {
    RowsFixture f;
    f.Load(Sample());
    f.Select({8});
    f.rows.OnInsertRow();
    EXPECT_EQ(f.Grid(), (ILRowCommandsTexts{"0|LD", ";X000=START", "1|OUT", ";Y000=LAMP", "<lamp", "*first", "second",
                               "2|NOP", "3|MOV", ";D0=SOURCE", ";D1=TARGET", "8|END", "9"}));
}

// Selecting the OUT alone removes three rows, OUT, ;Y000 and <lamp, and leaves seven of the ten.
// Just one step goes with them, so the MOV falls from step 2 to 1 and the END from 7 to 6.
TEST(ILRowCommands, DeletingAStatementTakesItsCommentRowsAndUndoRestoresThem) {
    RowsFixture f;
    f.Load(Sample());
    f.Select({2});
    f.rows.OnDeleteRows();
    EXPECT_EQ(f.Rows(), (ILRowCommandsTexts{"LD X000", ";X000=START", "*first\r\nsecond", "MOV D0 D1", ";D0=SOURCE",
                               ";D1=TARGET", "END"}));
    EXPECT_EQ(f.Grid(), (ILRowCommandsTexts{"0|LD", ";X000=START", "*first", "second", "1|MOV", ";D0=SOURCE", ";D1=TARGET",
                               "6|END", "7"}));
    EXPECT_EQ(f.Selected(), Items{2}) << "what followed the block";
    EXPECT_EQ(f.UndoKind(), int32_t(ILUndoKind::Delete));
    // Cleared after the delete, which counts as a change too, so that the counts of 1 and 2 below
    // belong to the undo and the redo alone.
    f.host.modified = 0;
    f.undo.OnUndo();
    EXPECT_EQ(f.Grid(), kSampleGrid);
    EXPECT_EQ(f.host.modified, 1) << "an undo changes the project";
    f.undo.OnRedo();
    EXPECT_EQ(f.Rows().size(), 7u);
    EXPECT_EQ(f.host.modified, 2) << "a redo changes the project";
}

// Undo and redo reached by any route (Ctrl+Z has no update) leave the
// program alone while it is simulated or monitored.
TEST(ILRowCommands, UndoAndRedoWaitWhileSimulatingOrMonitoring) {
    // Each state is tried without the other, so a check that looks at just one of them fails here.
    for (const bool simulating : {true, false}) {
        SCOPED_TRACE(simulating ? "simulating" : "monitoring");
        RowsFixture f;
        f.Load(Sample());
        f.Select({2});
        f.rows.OnInsertRow();
        const ILRowCommandsTexts inserted = f.Rows();
        f.host.simulating = simulating;
        f.host.monitoring = !simulating;
        EXPECT_FALSE(f.undo.IsUndoEnabled());
        // Calls the command although it reports itself disabled: OnUndo() has to refuse by itself,
        // since a shortcut can reach it without asking IsUndoEnabled() first.
        f.undo.OnUndo();
        EXPECT_EQ(f.Rows(), inserted);
        f.host.simulating = f.host.monitoring = false;
        f.undo.OnUndo();
        const ILRowCommandsTexts undone = f.Rows();
        // Proves that the undo really ran once both states were off. Otherwise there would be
        // nothing to redo, and the redo check below would pass without testing anything.
        ASSERT_NE(undone, inserted);
        f.host.simulating = simulating;
        f.host.monitoring = !simulating;
        EXPECT_FALSE(f.undo.IsRedoEnabled());
        f.undo.OnRedo();
        EXPECT_EQ(f.Rows(), undone);
    }
}

// Deletion works on rows, not on items. Item 6 is the second line of a row that starts at item 5,
// so the whole row goes, and item 7 brings the MOV's two comments with it. Four rows leave, and
// END drops from step 7 to 2.
TEST(ILRowCommands, DeletingFromALineCommentsSecondLineDeletesTheWholeComment) {
    RowsFixture f;
    f.Load(Sample());
    f.Select({6, 7});
    f.rows.OnDeleteRows();
    EXPECT_EQ(f.Rows(), (ILRowCommandsTexts{"LD X000", ";X000=START", "OUT Y000", ";Y000=LAMP", "<lamp", "END"}));
    EXPECT_EQ(f.Grid(), (ILRowCommandsTexts{"0|LD", ";X000=START", "1|OUT", ";Y000=LAMP", "<lamp", "2|END", "3"}));
    EXPECT_EQ(f.Selected(), Items{5});
}

// An exception to the unit rule: ExtendSelectionToStatements() would turn {4} into {2, 3, 4}, but
// deleting a lone output comment must not take its OUT along. No statement goes, so the steps stay
// the same.
TEST(ILRowCommands, ASingleOutputCommentIsDeletedAlone) {
    RowsFixture f;
    f.Load(Sample());
    f.Select({4});
    f.rows.OnDeleteRows();
    EXPECT_EQ(f.Rows(), (ILRowCommandsTexts{"LD X000", ";X000=START", "OUT Y000", ";Y000=LAMP", "*first\r\nsecond",
                               "MOV D0 D1", ";D0=SOURCE", ";D1=TARGET", "END"}));
    EXPECT_EQ(f.Grid(), (ILRowCommandsTexts{"0|LD", ";X000=START", "1|OUT", ";Y000=LAMP", "*first", "second", "2|MOV",
                               ";D0=SOURCE", ";D1=TARGET", "7|END", "8"}));
    EXPECT_EQ(f.Selected(), Items{4}) << "the item now at its place";
    EXPECT_EQ(f.UndoKind(), int32_t(ILUndoKind::Delete));
    f.undo.OnUndo();
    EXPECT_EQ(f.Grid(), kSampleGrid);
}

// For delete, copy and cut, the end item on its own counts as an empty selection and gives the
// same message. Insert and paste differ: they accept the end item as a place to add rows and do
// nothing only when no item at all is selected.
TEST(ILRowCommands, NothingSelectedRefusesDeleteCopyAndCutAndIgnoresInsertAndPaste) {
    RowsFixture f;
    f.Load(Sample());
    f.ui.SetClipboardText("LD X001\r\n");
    const std::string refusal = CResTextService::Instance()->FindBooleanErrStr(2);
    // An empty message would make the comparisons below meaningless, so the test stops here if the
    // text cannot be found.
    ASSERT_FALSE(refusal.empty());
    for (Items selected : {Items{}, Items{11}}) {
        f.Select(selected);
        for (void (ILRowCommands::*command)() :
             {&ILRowCommands::OnDeleteRows, &ILRowCommands::OnCopy, &ILRowCommands::OnCut}) {
            f.ui.shown.clear();
            (f.rows.*command)();
            EXPECT_EQ(f.ui.shown, ILRowCommandsTexts{refusal});
        }
    }
    // The loop leaves the end item selected, and with it an insert would append a NOP. The
    // selection has to be cleared to test the case where nothing is selected.
    f.Select({});
    f.rows.OnInsertRow();
    f.rows.OnPaste();
    EXPECT_EQ(f.Grid(), kSampleGrid);
    EXPECT_EQ(f.ui.clipboard, "LD X001\r\n");
    EXPECT_TRUE(f.host.program.rowClipboard.empty());
    EXPECT_EQ(f.UndoKind(), -1);
}

// The two clipboards get different content. The program's own one takes all seven rows of the
// block, while the desktop one takes its two statements as text, each ended by a line break.
// Copying also leaves the selection extended, here from 7 to 9, but changes no row and records no
// undo.
TEST(ILRowCommands, CopyPutsOnlyTheStatementsOnTheDesktopClipboardAndPasteInsertsThem) {
    RowsFixture f;
    f.Load(Sample());
    f.Select({2, 3, 4, 5, 6, 7});
    f.rows.OnCopy();
    EXPECT_EQ(f.ui.clipboard, "OUT Y000\r\nMOV D0 D1\r\n");
    EXPECT_EQ(f.host.program.rowClipboard.size(), 7u) << "every row of the block, comments included";
    EXPECT_EQ(f.Selected(), (Items{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(f.Grid(), kSampleGrid);
    EXPECT_EQ(f.UndoKind(), -1);

    f.Select({0});
    f.rows.OnPaste();
    // The paste reads the desktop text, so <lamp and the line comment do not come along. The
    // device comments do appear, because they are built anew for each pasted statement.
    EXPECT_EQ(f.Rows(), (ILRowCommandsTexts{"OUT Y000", ";Y000=LAMP", "MOV D0 D1", ";D0=SOURCE", ";D1=TARGET", "LD X000",
                               ";X000=START", "OUT Y000", ";Y000=LAMP", "<lamp", "*first\r\nsecond",
                               "MOV D0 D1", ";D0=SOURCE", ";D1=TARGET", "END"}));
    // Five items went in above the LD, and their statements take 1 + 5 steps, so the LD is now
    // item 5 at step 6.
    EXPECT_EQ(f.Grid()[5], "6|LD");
    // As with an insert, the selection is one item below the insert place, however many rows were
    // pasted. It does not follow the LD, which moved to item 5.
    EXPECT_EQ(f.Selected(), Items{1});
}

// With no statement in the block there is no text to offer, and the user's earlier clipboard text
// must not be replaced by an empty one. The program's own clipboard still takes the comment as one
// row.
TEST(ILRowCommands, CopyOfCommentsAloneLeavesTheDesktopClipboard) {
    RowsFixture f;
    f.Load(Sample());
    f.ui.SetClipboardText("earlier");
    f.Select({5});
    f.rows.OnCopy();
    EXPECT_EQ(f.ui.clipboard, "earlier");
    EXPECT_EQ(f.host.program.rowClipboard.size(), 1u);
}

// Lower-case text is stored in upper case. Three lines make four rows, since X000 has a comment
// and X001 and Y001 have none. The MOV moves from item 7 to 11 and from step 2 to 5.
TEST(ILRowCommands, PastingThreeLinesIsOneUndoableAction) {
    RowsFixture f;
    f.Load(Sample());
    f.ui.SetClipboardText("ld x000\r\nand x001\r\nout y001\r\n");
    f.Select({9}); // the MOV's second device comment: before the MOV
    f.rows.OnPaste();
    EXPECT_EQ(f.Rows(), (ILRowCommandsTexts{"LD X000", ";X000=START", "OUT Y000", ";Y000=LAMP", "<lamp",
                               "*first\r\nsecond", "LD X000", ";X000=START", "AND X001", "OUT Y001",
                               "MOV D0 D1", ";D0=SOURCE", ";D1=TARGET", "END"}));
    EXPECT_EQ(f.Grid()[11], "5|MOV");
    EXPECT_EQ(f.UndoKind(), int32_t(ILUndoKind::Paste));
    EXPECT_FALSE(f.editor.UndoOfProgram().CanRedo());
    f.undo.OnUndo();
    EXPECT_EQ(f.Grid(), kSampleGrid);
    // One undo empties the list, so the three lines were recorded as a single action and not one
    // by one.
    EXPECT_FALSE(f.undo.IsUndoEnabled());
    EXPECT_TRUE(f.undo.IsRedoEnabled());
    f.undo.OnRedo();
    EXPECT_EQ(f.Rows().size(), 14u);
    EXPECT_EQ(f.Grid()[11], "5|MOV");
}

// Tries a clipboard that was never filled and one that holds an empty text. Both must act alike:
// no row, no undo record, no message and a disabled command.
TEST(ILRowCommands, AnEmptyClipboardPastesNothingAndRecordsNothing) {
    for (bool hasText : {false, true}) {
        RowsFixture f;
        f.Load(Sample());
        if (hasText) f.ui.SetClipboardText("");
        f.Select({2});
        f.rows.OnPaste();
        EXPECT_EQ(f.Grid(), kSampleGrid);
        EXPECT_EQ(f.UndoKind(), -1);
        EXPECT_TRUE(f.ui.shown.empty());
        EXPECT_FALSE(f.rows.IsPasteEnabled());
    }
}

// A line that fails validation is kept with its text, so the user can correct it in place. It is
// marked by `extra` on the row and by `hasErrors` on the program. The last line has no line break
// after it and is pasted all the same.
TEST(ILRowCommands, InvalidPastedStatementsBecomeInvalidRowsAndThePasteGoesOn) {
    RowsFixture f;
    f.Load({Stmt("END")});
    f.ui.SetClipboardText("LD X000\r\nBAD X001\r\nOUT Y000");
    f.Select({0});
    f.rows.OnPaste();
    EXPECT_EQ(f.Rows(), (ILRowCommandsTexts{"LD X000", ";X000=START", "BAD X001", "OUT Y000", ";Y000=LAMP", "END"}));
    EXPECT_EQ(f.host.program.Rows()[2].extra, 1);
    EXPECT_EQ(f.host.program.hasErrors, 1);
    // An invalid row shows its whole text in the mnemonic column, in the colour for invalid
    // statements, instead of being split into mnemonic and operand.
    EXPECT_EQ(f.editor.Grid().Item(2)[1].text, "BAD X001");
    EXPECT_EQ(f.editor.Grid().Item(2)[1].colour, kILInvalidColour);
    EXPECT_EQ(f.Grid()[5], "2|END") << "an invalid statement takes no step";
    f.undo.OnUndo();
    // The flag has to go with the row that caused it, otherwise the program would still count as
    // faulty after the undo.
    EXPECT_EQ(f.host.program.hasErrors, 0);
}

TEST(ILRowCommands, CutAndItsUndoAndRedoKeepTheRowClipboardInStep) {
    RowsFixture f;
    f.Load(Sample());
    f.Select({3});
    f.rows.OnCut();
    EXPECT_EQ(f.ui.clipboard, "OUT Y000\r\n");
    EXPECT_EQ(f.Rows(), (ILRowCommandsTexts{"LD X000", ";X000=START", "*first\r\nsecond", "MOV D0 D1", ";D0=SOURCE",
                               ";D1=TARGET", "END"}));
    EXPECT_EQ(f.Selected(), Items{2});
    // Kept as a copy, because the undo empties the program's clipboard and the redo must bring
    // back these same three rows: OUT, ;Y000 and <lamp.
    const std::vector<TextEntry> cutRows = f.host.program.rowClipboard;
    EXPECT_EQ(cutRows.size(), 3u);
    EXPECT_EQ(f.UndoKind(), int32_t(ILUndoKind::Cut));

    f.undo.OnUndo();
    EXPECT_EQ(f.Grid(), kSampleGrid);
    EXPECT_TRUE(f.host.program.rowClipboard.empty());
    f.undo.OnRedo();
    EXPECT_EQ(f.Rows().size(), 7u);
    EXPECT_EQ(f.host.program.rowClipboard, cutRows);

    // The cut block goes back in through the desktop clipboard.
    f.Select({0});
    f.rows.OnPaste();
    EXPECT_EQ(f.Rows()[0], "OUT Y000");
    EXPECT_EQ(f.UndoKind(), int32_t(ILUndoKind::Paste));
}

// Hidden comment rows still exist and must be handled with their statement. Deleting {1} takes the
// OUT with ;Y000 and <lamp but leaves the line comment, which is not part of the unit. Deleting
// {1, 2} takes the line comment too, because it lies between the two statements.
TEST(ILRowCommands, CommentsHiddenRangesRunFromStatementToStatement) {
    // Hidden items: 0 LD, 1 OUT, 2 MOV, 3 END, 4 end item.
    const struct Case {
        Items selected;
        ILRowCommandsTexts rows;
        int32_t selectedAfter;
    } cases[] = {
        {{1},
         {"LD X000", ";X000=START", "*first\r\nsecond", "MOV D0 D1", ";D0=SOURCE", ";D1=TARGET", "END"},
         1},
        {{0, 1}, {"*first\r\nsecond", "MOV D0 D1", ";D0=SOURCE", ";D1=TARGET", "END"}, 0},
        {{1, 2}, {"LD X000", ";X000=START", "END"}, 1},
        {{0, 2}, {"END"}, 0}, // a gap in the selection is part of the block
        {{3, 4},
         {"LD X000", ";X000=START", "OUT Y000", ";Y000=LAMP", "<lamp", "*first\r\nsecond", "MOV D0 D1",
          ";D0=SOURCE", ";D1=TARGET"},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.selected.begin());
        RowsFixture f;
        f.Load(Sample(), false);
        f.Select(c.selected);
        f.rows.OnDeleteRows();
        EXPECT_EQ(f.Rows(), c.rows);
        EXPECT_EQ(f.Selected(), Items{c.selectedAfter});
        f.undo.OnUndo();
        // The grid cannot show whether the hidden rows came back, so the stored rows are counted
        // as well: all ten must be there.
        EXPECT_EQ(f.Rows().size(), 10u);
        EXPECT_EQ(f.Grid(), (ILRowCommandsTexts{"0|LD", "1|OUT", "2|MOV", "7|END", "8"}));
    }
}

// With comments hidden, nothing on show tells whether the new row lands above or below the line
// comment, so its place is checked in the stored rows. Index 6 is directly after the comment at 5.
TEST(ILRowCommands, CommentsHiddenInsertAndPasteGoBeforeTheStatement) {
    RowsFixture f;
    f.Load(Sample(), false);
    f.Select({2});
    f.rows.OnInsertRow();
    EXPECT_EQ(f.Grid(), (ILRowCommandsTexts{"0|LD", "1|OUT", "2|NOP", "3|MOV", "8|END", "9"}));
    EXPECT_EQ(f.Rows()[6], "NOP") << "after the line comment, right before the MOV";
    f.ui.SetClipboardText("LD X001");
    // The first insert moved the items, so 4 is now the END, not the end item as it was at the
    // start.
    f.Select({4});
    f.rows.OnPaste();
    EXPECT_EQ(f.Grid(), (ILRowCommandsTexts{"0|LD", "1|OUT", "2|NOP", "3|MOV", "8|LD", "9|END", "10"}));
}

TEST(ILRowCommands, SelectAllLeavesTheEndItemOut) {
    RowsFixture f;
    f.Load(Sample());
    f.Select({11});
    f.rows.OnSelectAll();
    EXPECT_EQ(f.Selected(), (Items{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(f.editor.Selection().RangeOrigin(), 0);

    // An empty program has no row to select, so the selection must stay empty and not fall on the
    // end item.
    RowsFixture empty;
    empty.Load({});
    empty.rows.OnSelectAll();
    EXPECT_TRUE(empty.Selected().empty());
}

// The first case meets all conditions, and each of the others breaks just one: no text,
// monitoring, or a password state other than 0.
TEST(ILRowCommands, PasteIsEnabledWithClipboardTextWhileEditingIsAllowed) {
    const struct Case {
        const char* clipboard;
        bool monitoring;
        int32_t passwordState;
        bool enabled;
    } cases[] = {
        {"LD X000", false, 0, true},
        {"", false, 0, false},
        {"LD X000", true, 0, false},
        {"LD X000", false, 1, false},
    };
    for (const Case& c : cases) {
        RowsFixture f;
        f.Load(Sample());
        f.ui.SetClipboardText(c.clipboard);
        f.host.monitoring = c.monitoring;
        f.host.program.m_passwordState = c.passwordState;
        EXPECT_EQ(f.rows.IsPasteEnabled(), c.enabled) << c.clipboard << c.monitoring << c.passwordState;
    }
}

} // namespace
} // namespace qv
