// Undo and redo of the IL editor's actions over a program's rows, with a
// view stand-in that rebuilds device-comment rows from a comment table.
#include "editors/il/ILUndo.h"
#include "editors/il/ILViewCommands.h"

#include "core/il/CBooleanProgram.h"
#include "core/services/ResourceStrings.h"
#include "editors/il/ILUndoHost.h"
#include "support/ResourceLibrary.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace qv {
namespace {

// The step count is 1 unless a caller gives another, as the error flag test does with 0. The
// comment rows built below carry -1 in the same field.
TextEntry ILUndoStmt(const std::string& text, int32_t steps = 1) {
    return {steps, BoolRowStatement, text, 0};
}
TextEntry Dc(const std::string& text) {
    return {-1, BoolRowDeviceComment, text, 0};
}
TextEntry ILUndoOc(const std::string& text) {
    return {-1, BoolRowOutputComment, text, 0};
}
TextEntry Bc(const std::string& text) {
    return {-1, BoolRowBlockComment, text, 0};
}

// Rebuilds ";DEV=comment" rows for the operands that have a comment, and
// drops an output comment after a statement that is not OUT, SET or RST.
class FakeView : public ILUndoHost {
public:
    explicit FakeView(CBooleanProgram& program) : m_program(program) {}

    // Looks up each word after the mnemonic as a whole and returns the number of rows added, which
    // is 0 for NOP or for an operand without a comment. A replace of 1 is for a statement that was
    // rewritten in place, where the old comment rows still follow it. With 0 nothing is erased,
    // which suits a statement that has just gone in.
    int32_t InsertDeviceCommentRows(int32_t row, int32_t replace) override {
        auto& rows = m_program.Rows();
        // Erases the whole run of device-comment rows directly below the statement. Without this,
        // changing OUT Y0 to SET Y0 would leave ;Y0=LAMP there twice.
        if (replace == 1)
            while (row + 1 < int32_t(rows.size()) && rows[size_t(row + 1)].kind == BoolRowDeviceComment)
                rows.erase(rows.begin() + row + 1);
        // The stream keeps its own copy of the text, so the inserts below, which can move the
        // vector's storage, do not disturb the walk over the words.
        std::istringstream words(rows[size_t(row)].text);
        std::string word;
        words >> word; // the mnemonic
        int32_t inserted = 0;
        while (words >> word) {
            auto found = comments.find(word);
            if (found == comments.end()) continue;
            ++inserted;
            // The count is raised before the insert, so the first comment lands at row + 1 and the
            // second at row + 2, in operand order.
            rows.insert(rows.begin() + row + inserted, Dc(";" + word + "=" + found->second));
        }
        return inserted;
    }

    // Takes the new mnemonic but walks the rows as they still are, so it can run before the
    // statement itself is overwritten. At most one output comment is erased, and the
    // device-comment rows stay for InsertDeviceCommentRows to replace.
    void DropOutputComment(const std::string& mnemonic, int32_t row) override {
        if (mnemonic == "OUT" || mnemonic == "SET" || mnemonic == "RST") return;
        auto& rows = m_program.Rows();
        // An output comment sits behind the device comments of its statement, as in OUT Y0,
        // ;Y0=LAMP, <lamp, so those have to be stepped over first.
        int32_t next = row + 1;
        while (next < int32_t(rows.size()) && rows[size_t(next)].kind == BoolRowDeviceComment)
            ++next;
        if (next < int32_t(rows.size()) && rows[size_t(next)].kind == BoolRowOutputComment)
            rows.erase(rows.begin() + next);
    }

    // Only counts, so that a test can tell an undo that did something from one that found nothing
    // to do.
    void RefreshList() override { ++refreshes; }

    // Open to the tests, which change an entry between an action and its undo or redo to see
    // whether comment rows are built anew or copied from the record.
    std::map<std::string, std::string> comments{{"X0", "START"}, {"Y0", "LAMP"}};
    int32_t refreshes = 0;

private:
    // The same program that ILUndo works on, so rows changed here are seen there at once.
    CBooleanProgram& m_program;
};

struct UndoFixture {
    UndoFixture() : view(program), undo(program, view) {}
    // Sets the rows, with device-comment rows built for every statement.
    void Load(const std::vector<TextEntry>& rows) {
        program.Rows().clear();
        for (const TextEntry& row : rows) {
            program.Rows().push_back(row);
            // The statement just appended is the last row, so its comments go to the end and the
            // next row lands behind them. That is how an output comment loaded after OUT Y0 comes
            // to stand below ;Y0=LAMP.
            if (row.kind == BoolRowStatement) view.InsertDeviceCommentRows(program.RowCount() - 1, 0);
        }
    }
    // Reduces the rows to their texts, so comparisons of whole programs leave out the kind, the
    // step count and the extra field.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const TextEntry& row : program.Rows())
            texts.push_back(row.text);
        return texts;
    }
    // Declared first because members are built in this order: the view takes a reference to the
    // program, and the undo object takes both.
    CBooleanProgram program;
    FakeView view;
    ILUndo undo;
};

using ILUndoTexts = std::vector<std::string>;

// A position counts the rows that are not device comments. Row 4, <lamp, has LD X0 and OUT Y0
// before it and so is position 2. Positions stay valid when comment rows come or go between an
// action and its undo.
TEST(ILUndo, PositionsSkipDeviceCommentRows) {
    UndoFixture f;
    f.Load({ILUndoStmt("LD X0"), ILUndoStmt("OUT Y0"), ILUndoOc("<lamp"), ILUndoStmt("END")});
    // LD X0, ;X0, OUT Y0, ;Y0, <lamp, END
    const struct {
        int32_t row;
        int32_t position;
        int32_t backToRow;
    } cases[] = {
        {0, 0, 0},  {2, 1, 2}, {4, 2, 4}, {5, 3, 5}, {6, 4, 6}, // the end of the program
        {9, 4, 6},                                              // beyond it
        {-1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Mode 0 turns a row into a position and mode 1 turns a position back into a row. The
        // round trip returns the same row for rows 0, 2, 4, 5 and 6, while 9 comes back as 6 and
        // -1 as 0.
        const int32_t position = ILUndo::MapUndoPosition(f.program, 0, c.row);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(ILUndo::MapUndoPosition(f.program, 1, position), c.backToRow);
    }
    // Position 50 is past the four counted rows and is held to row 6, the end of the program.
    EXPECT_EQ(ILUndo::MapUndoPosition(f.program, 1, 50), 6);
}

// The program starts as LD Y0 and ;Y0=LAMP, so row 2 is its end. The record holds just the
// inserted row, and undo has to find the comment rows below it by itself.
TEST(ILUndo, InsertIsTakenBackWithItsDeviceCommentsAndRedoneFromCurrentComments) {
    const struct {
        const char* name;
        int32_t row; // where the row goes
        TextEntry inserted;
        ILUndoTexts afterInsert;
        ILUndoTexts redone; // after the comment of X0 changed
    } cases[] = {
        {"statement at the end",
         2,
         ILUndoStmt("LD X0"),
         {"LD Y0", ";Y0=LAMP", "LD X0", ";X0=START"},
         {"LD Y0", ";Y0=LAMP", "LD X0", ";X0=GO"}},
        {"NOP in front", 0, ILUndoStmt("NOP"), {"NOP", "LD Y0", ";Y0=LAMP"}, {"NOP", "LD Y0", ";Y0=LAMP"}},
        {"line comment between",
         2,
         Bc("*note"),
         {"LD Y0", ";Y0=LAMP", "*note"},
         {"LD Y0", ";Y0=LAMP", "*note"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UndoFixture f;
        f.Load({ILUndoStmt("LD Y0")});
        // The edit is made by hand in the order the record expects: the row goes in, then its
        // comment rows, and then the action is recorded.
        f.program.Rows().insert(f.program.Rows().begin() + c.row, c.inserted);
        if (c.inserted.kind == BoolRowStatement) f.view.InsertDeviceCommentRows(c.row, 0);
        f.undo.RecordAction(ILUndoKind::Insert, c.row, {c.inserted});
        ASSERT_EQ(f.Texts(), c.afterInsert);

        f.undo.Undo();
        EXPECT_EQ(f.Texts(), (ILUndoTexts{"LD Y0", ";Y0=LAMP"}));
        // Undo moves the one record over to the redo side, and redo moves it back, so one side is
        // empty after each step.
        EXPECT_FALSE(f.undo.CanUndo());
        EXPECT_EQ(f.undo.RedoKind(), int32_t(ILUndoKind::Insert));

        // Changed while the statement is out of the program. A redo that copied old rows would
        // bring back ;X0=START instead of ;X0=GO.
        f.view.comments["X0"] = "GO";
        f.undo.Redo();
        EXPECT_EQ(f.Texts(), c.redone);
        EXPECT_EQ(f.undo.UndoKind(), int32_t(ILUndoKind::Insert));
        EXPECT_FALSE(f.undo.CanRedo());
        // One refresh from the undo and one from the redo.
        EXPECT_EQ(f.view.refreshes, 2);
    }
}

// Delete, cut and paste remove or bring back a run of rows; device-comment
// rows in the record are rebuilt from the current comments, never copied.
TEST(ILUndo, RowRunsComeBackAtTheirPlace) {
    // Six rows with indexes 0 to 5; the removal ranges below refer to these and include both ends.
    const ILUndoTexts start{"LD Y0", ";Y0=LAMP", "LD X0", ";X0=START", "*note", "END"};
    const struct {
        const char* name;
        ILUndoKind kind;
        int32_t row;
        int32_t first, last; // the rows the action removed (delete, cut)
        ILUndoTexts without; // the program without them
    } removals[] = {
        {"delete a statement with its comment",
         ILUndoKind::Delete,
         2,
         2,
         3,
         {"LD Y0", ";Y0=LAMP", "*note", "END"}},
        {"delete to the end", ILUndoKind::Delete, 4, 4, 5, {"LD Y0", ";Y0=LAMP", "LD X0", ";X0=START"}},
        {"cut two statements", ILUndoKind::Cut, 0, 0, 3, {"*note", "END"}},
        {"delete the last row only",
         ILUndoKind::Delete,
         5,
         5,
         5,
         {"LD Y0", ";Y0=LAMP", "LD X0", ";X0=START", "*note"}},
    };
    for (const auto& c : removals) {
        SCOPED_TRACE(c.name);
        UndoFixture f;
        f.Load({ILUndoStmt("LD Y0"), ILUndoStmt("LD X0"), Bc("*note"), ILUndoStmt("END")});
        ASSERT_EQ(f.Texts(), start);
        // Copied before DeleteRows takes the rows away. The + 1 is needed because last is
        // inclusive while an iterator range stops before its end: first 2 and last 3 give LD X0
        // and ;X0=START.
        const std::vector<TextEntry> removed(f.program.Rows().begin() + c.first,
                                             f.program.Rows().begin() + c.last + 1);
        // A cut also leaves its rows in the clipboard, so the state is set up by hand before the
        // record is made.
        if (c.kind == ILUndoKind::Cut) f.program.rowClipboard = removed;
        f.program.DeleteRows(c.first, c.last);
        f.undo.RecordAction(c.kind, c.row, removed);
        ASSERT_EQ(f.Texts(), c.without);

        // The comment changes after the removal, so the record still holds ;X0=START while the
        // table already says GO.
        f.view.comments["X0"] = "GO";
        f.undo.Undo();
        // Only a statement that comes back gets its comment rows rebuilt.
        ILUndoTexts back = start;
        // Row 2 is LD X0. Only the ranges 2 to 3 and 0 to 3 cover it, so only there does the undo
        // show ;X0=GO. In the other cases LD X0 never left, and its old comment row is not
        // touched.
        if (c.first <= 2 && c.last >= 2)
            for (std::string& text : back)
                if (text == ";X0=START") text = ";X0=GO";
        EXPECT_EQ(f.Texts(), back);
        if (c.kind == ILUndoKind::Cut) {
            // Undoing a cut also takes the rows out of the clipboard again, or they could still be
            // pasted although the cut no longer counts.
            EXPECT_TRUE(f.program.rowClipboard.empty());
        }

        f.undo.Redo();
        EXPECT_EQ(f.Texts(), c.without);
        if (c.kind == ILUndoKind::Cut) {
            // Redo fills the clipboard with the rows as they were cut, so the device-comment rows
            // in it keep their old text, ;X0=START, even though the table now says GO.
            EXPECT_EQ(f.program.rowClipboard, removed);
        }
    }
}

// Three rows are pasted, one of them a device comment. Undo has to remove all three and leave the
// comment rows of the neighbouring statements in place, wherever the paste went.
TEST(ILUndo, PasteIsTakenBackAndRedone) {
    const struct {
        const char* name;
        int32_t row;
        ILUndoTexts pasted;
    } cases[] = {
        {"in front", 0, {"LD X0", ";X0=START", "*note", "LD Y0", ";Y0=LAMP", "END"}},
        {"after the first statement", 2, {"LD Y0", ";Y0=LAMP", "LD X0", ";X0=START", "*note", "END"}},
        {"at the end", 3, {"LD Y0", ";Y0=LAMP", "END", "LD X0", ";X0=START", "*note"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UndoFixture f;
        f.Load({ILUndoStmt("LD Y0"), ILUndoStmt("END")});
        // A device comment can come along in the clipboard. It must not appear twice after redo,
        // once copied and once rebuilt from the table.
        f.program.rowClipboard = {ILUndoStmt("LD X0"), Dc(";X0=START"), Bc("*note")};
        f.program.PasteRows(c.row);
        // The record takes the clipboard rows as they were pasted, together with the row where the
        // first one went.
        f.undo.RecordAction(ILUndoKind::Paste, c.row, f.program.rowClipboard);
        ASSERT_EQ(f.Texts(), c.pasted);

        f.undo.Undo();
        EXPECT_EQ(f.Texts(), (ILUndoTexts{"LD Y0", ";Y0=LAMP", "END"}));
        f.undo.Redo();
        EXPECT_EQ(f.Texts(), c.pasted);
    }
}

// Turning an output statement into one that takes no output comment removes two things at once.
// Undo therefore needs both the old row and the removed comment, and has to put the comment back
// behind the rebuilt device-comment row.
TEST(ILUndo, ChangesRestoreTheOldRowAndTheOutputCommentTheyRemoved) {
    const struct {
        const char* name;
        TextEntry before;
        TextEntry after;
        bool removesOutputComment;
        ILUndoTexts start;   // the program before the edit
        ILUndoTexts changed; // after it
    } cases[] = {
        {"output statement to a non-output one",
         ILUndoStmt("OUT Y0"),
         ILUndoStmt("LD X0"),
         true,
         {"LD X0", ";X0=START", "OUT Y0", ";Y0=LAMP", "<lamp", "END"},
         {"LD X0", ";X0=START", "LD X0", ";X0=START", "END"}},
        {"output statement to another one",
         ILUndoStmt("OUT Y0"),
         ILUndoStmt("SET Y0"),
         false,
         {"LD X0", ";X0=START", "OUT Y0", ";Y0=LAMP", "<lamp", "END"},
         {"LD X0", ";X0=START", "SET Y0", ";Y0=LAMP", "<lamp", "END"}},
        {"line comment edited",
         Bc("*note"),
         Bc("*other"),
         false,
         {"LD X0", ";X0=START", "*note", "END"},
         {"LD X0", ";X0=START", "*other", "END"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UndoFixture f;
        // The starts with an output comment have six rows and the line comment case has four, so
        // the size tells which program to load.
        const bool outputComment = c.start.size() == 6;
        if (outputComment)
            f.Load({ILUndoStmt("LD X0"), c.before, ILUndoOc("<lamp"), ILUndoStmt("END")});
        else
            f.Load({ILUndoStmt("LD X0"), c.before, ILUndoStmt("END")});
        ASSERT_EQ(f.Texts(), c.start);

        // The edit as the statement entry makes it.
        const TextEntry removed = ILUndoOc("<lamp");
        // Runs while row 2 still has its old ;Y0=LAMP below it. For SET it returns at once and
        // <lamp stays, which is why that case has nothing removed to record.
        if (c.after.kind == BoolRowStatement)
            f.view.DropOutputComment(CBooleanProgram::GetFirstWord(c.after.text), 2);
        f.program.Rows()[2] = c.after;
        // Takes the new row as the content, the old row by pointer, and the output comment by
        // pointer or null when none was removed. The record is made before the device comments are
        // rebuilt, so it does not depend on them.
        f.undo.RecordAction(ILUndoKind::Change, 2, {c.after}, &c.before,
                            c.removesOutputComment ? &removed : nullptr);
        // Replace 1 is needed here because the comment row of the old statement is still below row
        // 2.
        if (c.after.kind == BoolRowStatement) f.view.InsertDeviceCommentRows(2, 1);
        ASSERT_EQ(f.Texts(), c.changed);

        f.undo.Undo();
        EXPECT_EQ(f.Texts(), c.start);
        f.undo.Redo();
        EXPECT_EQ(f.Texts(), c.changed);
    }
}

// The record is one action deep. In insert mode one entry by the user makes two records, and only
// the second, the change, can be undone.
TEST(ILUndo, OnlyTheLastActionCanBeTakenBack) {
    UndoFixture f;
    f.Load({ILUndoStmt("LD X0"), ILUndoStmt("END")});
    // Insert mode: a NOP goes in first, then the statement typed over it.
    f.program.Rows().insert(f.program.Rows().begin() + 2, ILUndoStmt("NOP"));
    f.undo.RecordAction(ILUndoKind::Insert, 2, {ILUndoStmt("NOP")});
    const TextEntry nop = ILUndoStmt("NOP");
    f.program.Rows()[2] = ILUndoStmt("OUT Y0");
    // This record takes the place of the insert recorded just before, so the insert can no longer
    // be undone.
    f.undo.RecordAction(ILUndoKind::Change, 2, {ILUndoStmt("OUT Y0")}, &nop);
    f.view.InsertDeviceCommentRows(2, 1);
    ASSERT_EQ(f.Texts(), (ILUndoTexts{"LD X0", ";X0=START", "OUT Y0", ";Y0=LAMP", "END"}));

    // Undoing the change puts the NOP back with no comment row, since NOP has no operand. The row
    // itself stays, because its insertion is not part of this record.
    f.undo.Undo();
    EXPECT_EQ(f.Texts(), (ILUndoTexts{"LD X0", ";X0=START", "NOP", "END"}));
    EXPECT_FALSE(f.undo.CanUndo());
    f.undo.Undo(); // nothing left: the insert went with the depth of one
    EXPECT_EQ(f.Texts(), (ILUndoTexts{"LD X0", ";X0=START", "NOP", "END"}));
    // The second undo found no record and returned without a refresh, so the count stays at one.
    EXPECT_EQ(f.view.refreshes, 1);

    // A new action after an undo makes redo unavailable.
    ASSERT_TRUE(f.undo.CanRedo());
    // Only the record is made and the NOP is left in the program. The unchanged texts after Redo
    // therefore show that the redo did nothing, where a delete carried out would have removed the
    // NOP.
    f.undo.RecordAction(ILUndoKind::Delete, 2, {ILUndoStmt("NOP")});
    EXPECT_FALSE(f.undo.CanRedo());
    f.undo.Redo();
    EXPECT_EQ(f.Texts(), (ILUndoTexts{"LD X0", ";X0=START", "NOP", "END"}));
}

// The flag follows the rows that are in the program: it drops to 0 once the bad row is out and
// rises to 1 when redo brings it back.
TEST(ILUndo, UndoRecomputesTheErrorFlag) {
    UndoFixture f;
    f.Load({ILUndoStmt("LD X0"), ILUndoStmt("END")});
    TextEntry bad = ILUndoStmt("LD Q9", 0);
    bad.extra = 1;
    f.program.Rows().insert(f.program.Rows().begin() + 2, bad);
    // Set by hand because the row went straight into the row list, past any check that would raise
    // the flag.
    f.program.hasErrors = 1;
    f.undo.RecordAction(ILUndoKind::Paste, 2, {bad});
    f.undo.Undo();
    EXPECT_EQ(f.program.hasErrors, 0);
    f.undo.Redo();
    EXPECT_EQ(f.program.hasErrors, 1);
}

// A replace touches only the rows it rewrote: a row that already used the new
// device keeps it, and a row edited since the replace is left alone.
TEST(ILUndo, ReplaceRestoresExactlyTheRowsItChanged) {
    UndoFixture f;
    f.view.comments["X1"] = "STOP";
    f.Load({ILUndoStmt("LD X0"), ILUndoStmt("AND X1"), ILUndoStmt("LD X1"), ILUndoStmt("OUT Y0")});
    const ILUndoTexts before{"LD X0", ";X0=START", "AND X1", ";X1=STOP",
                             "LD X1", ";X1=STOP",  "OUT Y0", ";Y0=LAMP"};
    ASSERT_EQ(f.Texts(), before);

    // Replace all X0 by X1: only row 0 uses X0.
    const TextEntry old = f.program.Rows()[0];
    f.program.Rows()[0] = ILUndoStmt("LD X1");
    f.view.InsertDeviceCommentRows(0, 1);
    // Row -1 marks a replace over the whole program and is recorded as ReplaceAll; a real row
    // number, as further down, is recorded as Replace.
    f.undo.RecordReplace(-1, "X0", "X1", {ILUndo::CaptureReplacedRow(f.program, 0, old)});
    const ILUndoTexts replaced{"LD X1", ";X1=STOP", "AND X1", ";X1=STOP",
                               "LD X1", ";X1=STOP", "OUT Y0", ";Y0=LAMP"};
    ASSERT_EQ(f.Texts(), replaced);
    EXPECT_EQ(f.undo.UndoKind(), int32_t(ILUndoKind::ReplaceAll));

    // Rows 2 and 4 used X1 before the replace. Undoing by swapping every X1 back to X0 would
    // change them too, so the undo has to go by the captured rows.
    f.undo.Undo();
    EXPECT_EQ(f.Texts(), before);
    f.undo.Redo();
    EXPECT_EQ(f.Texts(), replaced);

    // A single replace in the last row, then that row edited elsewhere.
    UndoFixture g;
    g.Load({ILUndoStmt("LD X0"), ILUndoStmt("OUT Y0")});
    const TextEntry out = g.program.Rows()[2];
    // The row is rewritten first and its comments rebuilt next, and the capture is made last, as
    // in the replace above.
    g.program.Rows()[2] = ILUndoStmt("OUT X0");
    g.view.InsertDeviceCommentRows(2, 1);
    g.undo.RecordReplace(2, "Y0", "X0", {ILUndo::CaptureReplacedRow(g.program, 2, out)});
    EXPECT_EQ(g.undo.UndoKind(), int32_t(ILUndoKind::Replace));
    // M0 has no entry in the comment table, so the rebuild removes ;X0=START below the row and
    // adds nothing.
    g.program.Rows()[2].text = "OUT M0";
    g.view.InsertDeviceCommentRows(2, 1);
    g.undo.Undo();
    // The captured row read OUT X0 after the replace. It now reads OUT M0, so the undo leaves it
    // alone rather than writing OUT Y0 over a later edit.
    EXPECT_EQ(g.Texts(), (ILUndoTexts{"LD X0", ";X0=START", "OUT M0"}));
}

// The menu functions take the kind as a plain int32_t, the form in which UndoKind and RedoKind
// return it. The resource library has to be set up before the texts are looked up.
TEST(ILUndo, MenuTextsFollowTheKind) {
    test::UseResourceLibrary();
    EXPECT_EQ(ResourceString(ILUndoMenuText(int32_t(ILUndoKind::Insert))), std::string("撤销(插入)"));
    EXPECT_EQ(ResourceString(ILUndoMenuText(int32_t(ILUndoKind::ReplaceAll))), std::string("撤销(全部替换)"));
    EXPECT_EQ(ResourceString(ILRedoMenuText(int32_t(ILUndoKind::Insert))), std::string("恢复(插入)"));
    EXPECT_EQ(ResourceString(ILRedoMenuText(int32_t(ILUndoKind::Change))), std::string("恢复(修改)"));
}

} // namespace
} // namespace qv
