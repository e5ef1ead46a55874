// Typed statements written into an IL program through the entry dialog,
// with the conversion library of the build validating them.
#include "editors/il/ILStatementEntry.h"

#include "core/devices/DeviceCommentSource.h"
#include "core/il/CBooleanProgram.h"
#include "core/services/CResTextService.h"
#include "editors/il/ILEditor.h"
#include "support/ScriptedUiServices.h"
#include "tests/editors/il/FakeILEditorHost.h"
#include "tests/editors/il/FakeILKeyCommands.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

// Returns an empty string for a device it does not know, and the entry code then writes no comment
// row for that operand.
class MapComments : public DeviceCommentSource {
public:
    std::map<std::string, std::string> comments;
    std::string GetComment(const std::string& device) const override {
        auto found = comments.find(device);
        return found == comments.end() ? std::string() : found->second;
    }
};

// Looks the message up by its code in the service the editor uses, so the tests depend on the
// error number and not on its wording.
std::string ILStatementEntryErrorText(int32_t code) {
    return CResTextService::Instance()->FindBooleanErrStr(code);
}

// Drives the entry dialog without a user. Answer() queues what is typed, Edit() opens the dialog
// on an item, and the host records each opening text, so a test can check both what was offered
// and what was stored.
class ILStatementEntryTest : public ::testing::Test {
protected:
    ILStatementEntryTest() {
        host.program.commentsShown = 1;
        host.program.projectComments = &projectComments;
        host.program.specialNotes = &notes;
    }

    // Rows from lines: ";", "<" and "*" lines are comment rows.
    void Load(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            const char first = line.empty() ? ' ' : line.front();
            const ILNewRow what = first == ';'   ? ILNewRow::DeviceComment
                                  : first == '<' ? ILNewRow::OutputComment
                                  : first == '*' ? ILNewRow::BlockComment
                                                 : ILNewRow::Statement;
            host.program.InsertRow(host.program.RowCount(), what, line);
        }
        editor.ShowProgram(false);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const TextEntry& row : host.program.Rows())
            texts.push_back(row.text);
        return texts;
    }
    // One answer is used for each opening of the dialog, and std::nullopt stands for cancelling
    // it. A refused statement opens the dialog again, so a test of a refusal needs a cancel at the
    // end of its list.
    void Answer(std::initializer_list<std::optional<std::string>> answers) {
        host.statementAnswers.assign(answers.begin(), answers.end());
    }
    // Selects the item as a key or double click finds it, and edits it.
    void Edit(int32_t mode, int32_t item, const std::string& initial = "") {
        editor.Selection().DeselectAll();
        editor.Selection().Select(item);
        entry.EditStatement(mode, item, editor.StepOfItem(item), initial);
    }
    // The item below the last row, where a new statement is added. It moves with every row, so ask
    // for it again after each edit.
    int32_t EndItem() const { return editor.ItemCount() - 1; }

    test::ScriptedUiServices ui;
    test::FakeILEditorHost host;
    MapComments projectComments;
    MapComments notes;
    ILEditor editor{host};
    test::FakeILKeyCommands commands{editor};
    ILStatementEntry entry{editor, commands};
};

// The text operand is filled with spaces or cut to eight characters and keeps its case, while the
// rest becomes upper case. For "abc" that means five spaces of filling and one as separator, six
// before D0. Spaces inside the text stay, as in "ab cd", and ASCII must not be taken for ASC.
TEST(ILStatementValidationFormTest, AscKeepsItsTextOperandEightCharactersWide) {
    const struct {
        const char* typed;
        const char* form;
    } cases[] = {
        {"asc abc d0", "ASC abc      D0"},
        {"ASC abcdefghij D0", "ASC abcdefgh D0"},
        {"ASC ab cd D0", "ASC ab cd    D0"},
        {"ASC abcdefgh D0", "ASC abcdefgh D0"},
        {"ld x0", "LD X0"},
        {"  out y0 ", "OUT Y0"},
        {"ascii d0", "ASCII D0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatementValidationForm(c.typed), c.form) << c.typed;
}

// The cases build one program, row by row, so their order matters: the lines after the loop rely
// on row 2 being CALL P3 and row 3 the label P3. The alias is resolved when stored, "motor" to P3,
// and put back when shown.
TEST_F(ILStatementEntryTest, TypedStatementsAreStoredInTheirCanonicalForm) {
    host.aliases = {{3, "MOTOR"}};
    Load({});
    const struct {
        const char* typed;
        const char* stored;
        const char* shownOperand; // column 2 of the new item
    } cases[] = {
        {"asc abc D0", "ASC abc      D0", "abc     "},
        {"ASC abcdefghij D0", "ASC abcdefgh D0", "abcdefgh"},
        {"call motor", "CALL P3", "MOTOR"},
        {"motor", "P3", ""},
        {"fend", "FEND", ""},
    };
    for (const auto& c : cases) {
        Answer({c.typed});
        Edit(0, EndItem(), "");
        const int32_t row = host.program.RowCount() - 1;
        // If the statement was refused, the program may have no row at all, and the index below
        // would then be -1.
        ASSERT_GE(row, 0);
        EXPECT_EQ(host.program.Rows()[size_t(row)].text, c.stored) << c.typed;
        EXPECT_EQ(editor.CellText(editor.RowToItem(row), 2), c.shownOperand) << c.typed;
        // After a new statement the selection moves on to the end item, so the user can type the
        // next one straight away.
        EXPECT_EQ(editor.FirstSelected(), EndItem()) << c.typed;
    }
    EXPECT_TRUE(ui.shown.empty());
    // A label has no operand, so its alias appears in the mnemonic column, and column 2 stays
    // empty as the table expects.
    EXPECT_EQ(editor.CellText(editor.RowToItem(3), 1), "MOTOR");

    // An aliased statement opens for a change as the user wrote it.
    Answer({std::nullopt});
    Edit(1, editor.RowToItem(2));
    EXPECT_EQ(host.statementOpenings.back(), "CALL MOTOR");
}

// Each text is given twice and then cancelled, which makes three openings and two messages. The
// first opening shows the stored LD X000, and the later ones show what was typed, so the user can
// correct it. Nothing may be written, recorded for undo or marked as modified.
TEST_F(ILStatementEntryTest, RefusedStatementsReopenWithTheConfirmedText) {
    const struct {
        const char* typed;
        int32_t error;
    } cases[] = {
        {"TRAN", 4},   // refused by the library
        {"FOO X0", 4}, // neither a mnemonic nor a label
        {"P63", 4},    // no label
        {"LD", 4},     // no operand
        {"", 4},
    };
    Load({"LD X000", "END"});
    const std::vector<std::string> before = Texts();
    for (const auto& c : cases) {
        ui.shown.clear();
        host.statementOpenings.clear();
        Answer({c.typed, c.typed, std::nullopt});
        Edit(1, 0);
        EXPECT_EQ(host.statementOpenings, (std::vector<std::string>{"LD X000", c.typed, c.typed})) << c.typed;
        EXPECT_EQ(ui.shown, std::vector<std::string>(2, ILStatementEntryErrorText(c.error))) << c.typed;
        EXPECT_EQ(Texts(), before) << c.typed;
    }
    EXPECT_FALSE(editor.UndoOfProgram().CanUndo());
    EXPECT_EQ(host.modified, 0);
}

// A typed character replaces the old text, and without one a change starts from the stored
// statement. The space key differs by mode: it opens an empty text for a new statement but stays a
// space for a change. `setText` tells an empty text that was set from one that was never set.
TEST_F(ILStatementEntryTest, OpeningTextFollowsModeAndTypedCharacter) {
    Load({"LD X000", "END"});
    const struct {
        int32_t mode;
        int32_t item;
        const char* initial;
        const char* opening;
        bool setText;
    } cases[] = {
        {0, 2, "M", "M", true}, {0, 2, " ", "", true},       {0, 2, "", "", false},
        {1, 0, " ", " ", true}, {1, 0, "", "LD X000", true}, {1, 0, "O", "O", true},
    };
    for (const auto& c : cases) {
        Answer({std::nullopt});
        Edit(c.mode, c.item, c.initial);
        EXPECT_EQ(host.statementOpenings.back(), c.opening) << c.mode << c.initial;
        EXPECT_EQ(host.statementTextSet.back(), c.setText) << c.mode << c.initial;
    }
    EXPECT_EQ(Texts(), (std::vector<std::string>{"LD X000", "END"}));
    EXPECT_EQ(host.modified, 0);
}

// The item is checked after the user confirms, so the dialog opens once and error 9 follows.
// Unlike a refused text, this does not open the dialog again, since no other text could help.
TEST_F(ILStatementEntryTest, StaleItemIsRefusedWithError9) {
    Load({"LD X000"});
    Answer({"OUT Y000"});
    // Called directly, because Edit() would first select item 40 and ask for its step, and the
    // grid has no such item.
    entry.EditStatement(0, 40, 0, "");
    EXPECT_EQ(ui.shown, std::vector<std::string>{ILStatementEntryErrorText(9)});
    EXPECT_EQ(host.statementOpenings.size(), 1u);
    EXPECT_EQ(Texts(), std::vector<std::string>{"LD X000"});
    EXPECT_FALSE(editor.UndoOfProgram().CanUndo());
}

// The comment belongs to an output, so changing OUT to LD removes it, while SET is also an output
// and keeps it. The statement and its comment row form one undo step: a single undo brings both
// back.
TEST_F(ILStatementEntryTest, OutputCommentStaysOnlyAfterAnOutputInstruction) {
    const struct {
        const char* typed;
        std::vector<std::string> rows;
    } cases[] = {
        {"LD X001", {"LD X000", "LD X001", "END"}},
        {"SET Y001", {"LD X000", "SET Y001", "<lamp", "END"}},
    };
    for (const auto& c : cases) {
        host.program.Rows().clear();
        Load({"LD X000", "OUT Y000", "<lamp", "END"});
        const std::vector<std::string> before = Texts();
        Answer({c.typed});
        Edit(1, 1);
        EXPECT_EQ(Texts(), c.rows) << c.typed;

        editor.UndoOfProgram().Undo();
        EXPECT_EQ(Texts(), before) << c.typed;
        EXPECT_EQ(editor.CellText(2, 1), "<lamp") << c.typed;
        editor.UndoOfProgram().Redo();
        EXPECT_EQ(Texts(), c.rows) << c.typed;
    }
}

// Rows follow the order of the operands. The special notes are used for D8000 and W5 but not for
// D7999, right below D8000, or for D1; the texts "never" would show up if they were. D0 gets its
// text from the project comments.
TEST_F(ILStatementEntryTest, DeviceCommentRowsFollowTheWrittenStatement) {
    projectComments.comments = {{"D0", "count"}};
    notes.comments = {{"D8000", "watchdog"}, {"D7999", "never"}, {"W5", "word"}, {"D1", "never"}};
    const struct {
        const char* typed;
        std::vector<std::string> rows;
    } cases[] = {
        {"MOV D8000 D0", {"MOV D8000 D0", ";D8000=watchdog", ";D0=count"}},
        {"MOV D7999 D1", {"MOV D7999 D1"}},
        {"MOV W5 D0", {"MOV W5 D0", ";W5=word", ";D0=count"}},
    };
    for (const auto& c : cases) {
        host.program.Rows().clear();
        Load({});
        Answer({c.typed});
        Edit(0, 0);
        EXPECT_EQ(Texts(), c.rows) << c.typed;
        // A change rebuilds them for the new operands.
        Answer({"LD X000"});
        // X000 has no comment in either source, so the old comment rows must disappear and nothing
        // may take their place.
        Edit(1, 0);
        EXPECT_EQ(Texts(), std::vector<std::string>{"LD X000"}) << c.typed;
    }
}

// In insert mode a change first has the insert command make a NOP row, then writes the typed
// statement over that row. The old statement moves down, from item 1 to 2, and becomes the
// selected one.
TEST_F(ILStatementEntryTest, InsertModeWritesAboveTheChangedStatement) {
    Load({"LD X000", "OUT Y000", "<lamp", "END"});
    editor.insertMode = 1;
    Answer({"LD X001"});
    Edit(1, 1);
    EXPECT_EQ(commands.log, std::vector<std::string>{"insert"});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"LD X000", "LD X001", "OUT Y000", "<lamp", "END"}));
    EXPECT_EQ(editor.FirstSelected(), 2);
    // The change is recorded over the new row: undo leaves it a NOP.
    editor.UndoOfProgram().Undo();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"LD X000", "NOP", "OUT Y000", "<lamp", "END"}));

    // No row from the insert command: the statement stays as it was.
    commands.insertWorks = false;
    Answer({"LD X002"});
    Edit(1, 2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"LD X000", "NOP", "OUT Y000", "<lamp", "END"}));
}

// The marks are set by hand to stand for an earlier invalid paste. Writing a valid statement must
// clear the row's mark and, as no other invalid row remains, the program's flag too. The selection
// then moves to the next item, and the change is reported once.
TEST_F(ILStatementEntryTest, ChangingAnInvalidStatementClearsTheErrorFlag) {
    Load({"LD X000", "END"});
    host.program.Rows()[0].extra = 1;
    host.program.hasErrors = 1;
    Answer({"LD X001"});
    Edit(1, 0);
    EXPECT_EQ(host.program.Rows()[0].extra, 0);
    EXPECT_EQ(host.program.hasErrors, 0);
    EXPECT_EQ(editor.FirstSelected(), 1);
    EXPECT_EQ(host.modified, 1);
}

} // namespace
} // namespace qv
