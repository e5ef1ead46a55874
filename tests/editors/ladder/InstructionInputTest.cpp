// The instruction input of the ladder editor: the text the entry dialog
// opens with, and where an accepted statement goes by its class, in
// overwrite and insert mode, with the refusals that leave the program as it
// was.
#include "editors/ladder/InstructionInput.h"

#include "core/catalogue/InstrQueries.h"
#include "platform/ByteString.h"
#include "support/LadderEditHarness.h"
#include "support/LadderInvariants.h"
#include "support/LadderRowText.h"
#include "support/ScriptedUiServices.h"

#include "RecordingEditorHost.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::RecordingEditorHost;

// Six cells: the label cell and columns 0 to 4. The rows of a program built here have the same
// width, which puts the output in column 4.
const char* const kTrailing = ". . . . . .";

// What the entry dialog gives back after OK for a statement line.
EntryDialogResult Entered(const std::string& statement) {
    // Fills the result from the words of the statement. The statement needs at least one word,
    // since at(0) throws on an empty token list.
    EntryDialogResult result;
    for (const std::string& word : Split(statement, ' '))
        if (!word.empty()) result.tokens.push_back(word);
    const std::string& mnemonic = result.tokens.at(0);
    // P followed by a digit, as in P10, is a label and gets class 2 here without asking the
    // catalogue. The size test must come before mnemonic[1] is looked at, and a mnemonic such as
    // PG still goes to GetInstrClass.
    result.statementClass =
        mnemonic[0] == 'P' && mnemonic.size() > 1 && IsAsciiDigit(mnemonic[1]) ? 2 : GetInstrClass(mnemonic);
    // The mnemonic is not an operand: MOV D0 D1 has three tokens and two operands.
    result.operandCount = int32_t(result.tokens.size()) - 1;
    if (result.statementClass == 8) {
        // A leading D is skipped to reach the letter that tells how the comparison is linked:
        // DLD>= gives L and so 0, while AND= gives A and so 2.
        const char letter = mnemonic[0] == 'D' ? mnemonic[1] : mnemonic[0];
        result.compareLink = letter == 'L' ? 0 : letter == 'O' ? 1 : 2;
    }
    const bool whole =
        result.statementClass == 2 || result.statementClass == 16 || result.statementClass == 17;
    // OUT Y1 yields Y1, but P3 is class 2 and yields its whole text. A lone word such as RET has
    // no second token, so the statement itself is used there too.
    result.resultOperand = whole || result.tokens.size() < 2 ? statement : result.tokens[1];
    return result;
}

struct Input {
    // The host has to be declared before the input: members are initialised in declaration order,
    // and the input is constructed from the host.
    RecordingEditorHost host{ProgramSfcBlock};
    InstructionInput input{host};

    // The cursor is set after the rows are built, so that it can name a cell of the new program.
    // Column -1 is the label cell.
    Input(const std::vector<std::string>& rows, int32_t row, int32_t column) {
        test::BuildEditableProgram(host.program, rows);
        host.program.cursorRow = row;
        host.program.cursorColumn = column;
    }
    int32_t Run(const InputOpening& opening = {}, int32_t picture = 0) {
        // The row is dereferenced without a test, so a case's cursor row must exist.
        CLadderRow& row = *host.program.GetRow(host.program.cursorRow);
        return input.Run(row, row.GetCellAt(host.program.cursorColumn), picture, opening);
    }
};

TEST(InstructionInput, TheDialogOpensWithTheElementOrTheTypedText) {
    // No answer is queued in these cases, so Run returns 0 and what is checked is the request the
    // dialog got. The cursor is checked as well, because opening on a later cell of an element
    // moves it to the head: with MOV in columns 2 to 4, a cursor on column 4 ends on 2. A picture
    // passed in, such as 5, is kept in place of the contact's own 1.
    const struct {
        const char* name;
        std::vector<std::string> rows;
        int32_t column;
        InputOpening opening;
        int32_t picture;
        const char* text;
        int32_t pictureAfter;
        int32_t columnAfter;
    } cases[] = {
        // clang-format off
        {"a typed letter", {". X:X0 . . . .", kTrailing}, 1, {1, "A"}, 0, "A", 0, 1},
        {"a typed blank opens empty", {". X:X0 . . . .", kTrailing}, 1, {1, " "}, 0, "", 0, 1},
        {"a contact by the mouse", {". X:X0 . . . .", kTrailing}, 0, {}, 0, "X0", 1, 0},
        {"a forced picture", {". /:X0 . . . .", kTrailing}, 0, {}, 5, "X0", 5, 0},
        {"enter on a 32-bit comparison starts at its head", {". =:D>=#3 c:D0 C:D2 - (:Y0", kTrailing}, 2,
         {1, "Enter"}, 0, "DLD>= D0 D2", 0, 0},
        {"a comparison by the mouse", {". =:<>#3 c:D0 C:K5 - (:Y0", kTrailing}, 1, {}, 0, "LD<> D0 K5", 0, 0},
        {"a box", {". X:X1 . B:MOV#3 b:D0 E:D1", kTrailing}, 4, {}, 0, "MOV D0 D1", 0, 2},
        {"a box label shows its alias", {". X:X1 . . B:CJ#2 E:P5", kTrailing}, 4, {}, 0, "CJ LOOP", 0, 3},
        {"a label by the mouse shows its alias", {"L:P5 . . . . .", kTrailing}, -1, {}, 0, "LOOP", 0, -1},
        {"a label by a typed enter does not", {"L:P5 . . . . .", kTrailing}, -1, {1, "Enter"}, 0, "P5", 0, -1},
        {"P05 is no alias of P5", {"L:P05 . . . . .", kTrailing}, -1, {}, 0, "P05", 0, -1},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Input in(c.rows, 0, c.column);
        // The alias of 4 stands first so that showing LOOP for P5 proves a lookup by number and
        // not merely the first entry.
        in.host.aliases = {{4, "FOUR"}, {5, "LOOP"}};
        EXPECT_EQ(in.Run(c.opening, c.picture), 0);
        ASSERT_EQ(in.host.requests.size(), 1u);
        EXPECT_EQ(in.host.requests[0].text, c.text);
        EXPECT_EQ(in.host.requests[0].pictureIndex, c.pictureAfter);
        EXPECT_EQ(in.host.requests[0].caption, kInstructionInputCaption);
        // The picture list is disabled just for the label column, where a contact or coil picture
        // has no use.
        EXPECT_EQ(in.host.requests[0].pictureListEnabled, c.column == -1 ? 0 : 1);
        EXPECT_EQ(in.host.program.cursorColumn, c.columnAfter);
    }
}

TEST(InstructionInput, CancelPlacesNothingMarksNothingAndRedraws) {
    Input in({". X:X0 - - - (:Y0", kTrailing}, 0, 1);
    const std::string before = test::ProgramState(in.host.program);
    EXPECT_EQ(in.Run(), 0);
    EXPECT_EQ(test::ProgramState(in.host.program), before);
    // Neither a snapshot nor a modified mark may appear in the calls after a cancel.
    EXPECT_EQ(in.host.Calls(), "dialog 0 '' tool 0, follow, redraw");
}

TEST(InstructionInput, StatementsGoWhereTheirClassSays) {
    const std::vector<std::string> rung{". X:X0 - - - (:Y0", kTrailing};
    // In insert mode a coil at column 2 finds row 0 full and goes into a new row below. The link
    // hangs from column 1, the cell left of the cursor, and lines fill the new row from column 2
    // up to the output. RET makes the same new row but leaves column 1 of row 0 unlinked.
    const std::vector<std::string> twoRungs{". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", kTrailing};
    const struct {
        const char* name;
        std::vector<std::string> rows;
        int32_t row;
        int32_t column;
        const char* statement;
        // Inserting can widen the whole program: a contact opens one column and takes every row
        // from six cells to seven, while a comparison opens three and takes them to nine. The
        // expected trailing rows therefore grow as well.
        int32_t insertMode;
        // Empty: the program stays as it was.
        std::vector<std::string> expected;
        // Counts the statement, not its cells: a comparison that fills three cells still gives 1.
        int32_t placed;
        // The host's calls after the dialog.
        const char* calls;
    } cases[] = {
        // clang-format off
        {"OUT in the label column", rung, 0, -1, "OUT Y1", 0, {}, 0, "error 33"},
        {"a label outside the label column", rung, 0, 3, "P10", 0, {}, 0, "error 33"},
        {"ANB has no ladder form", rung, 0, 1, "ANB", 0, {}, 0, "error 37, scroll, snapshot, follow, redraw"},
        {"NOP places nothing", rung, 0, 1, "NOP", 0, {}, 0, "scroll, snapshot, follow, redraw"},
        {"a contact in overwrite mode", {". X:X0 . . - (:Y0", kTrailing}, 0, 1, "AND X2", 0,
         {". X:X0 X:X2 . - (:Y0", kTrailing}, 1, "scroll, snapshot, follow, redraw"},
        {"a coil in overwrite mode replaces the row's output", twoRungs, 0, 2, "OUT Y5", 0,
         {". X:X0 - - - (:Y5", ". X:X1 - - - (:Y1", kTrailing}, 1, "scroll, snapshot, follow, redraw"},
        {"a coil in insert mode on a full row goes into a new row, linked", twoRungs, 0, 2, "OUT Y5", 1,
         {". X:X0 -| - - (:Y0", ". . . - - (:Y5", ". X:X1 - - - (:Y1", kTrailing}, 1,
         "scroll, snapshot, follow, redraw"},
        {"a no-input statement in insert mode gets no link", twoRungs, 0, 2, "RET", 1,
         {". X:X0 - - - (:Y0", ". . . - - S:RET", ". X:X1 - - - (:Y1", kTrailing}, 1,
         "scroll, snapshot, follow, redraw"},
        {"a contact in insert mode opens a column and lays the row out again", rung, 0, 0, "LD X2", 1,
         {". X:X2 X:X0 - - - (:Y0", ". . . . . . ."}, 1, "relayout 0 0, scroll, snapshot, follow, redraw"},
        {"insert mode keeps column 0 for a network's connector", {". >:000 - - - (:Y0", kTrailing}, 0, 0,
         "LD X2", 1, {}, 0, "error 31"},
        {"a comparison in insert mode opens columns for its cells", {". X:X0 X:X1 . . (:Y0", kTrailing}, 0, 1,
         "AND= D0 K1", 1, {". X:X0 =:=#3 c:D0 C:K1 X:X1 . . (:Y0", ". . . . . . . . ."}, 1,
         "scroll, scroll, scroll, relayout 0 0, scroll, snapshot, follow, redraw"},
        {"a box in the label column", rung, 0, -1, "MOV D0 D1", 0, {}, 0, "error 33"},
        {"a label", {". X:X0 - - - (:Y0", kTrailing}, 0, -1, "P3", 0,
         {"L:P3 X:X0 - - - (:Y0", kTrailing}, 1, "scroll, snapshot, follow, redraw"},
        // clang-format on
    };
    test::ScriptedUiServices ui;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Input in(c.rows, c.row, c.column);
        in.host.answers.push_back(Entered(c.statement));
        // Taken after the setup and before Run, so that a refused statement can be compared
        // against the full state and not just the rows' texts.
        const std::string before = test::ProgramState(in.host.program);
        InputOpening opening;
        opening.insertMode = c.insertMode;
        EXPECT_EQ(in.Run(opening), c.placed);
        if (c.expected.empty())
            EXPECT_EQ(test::ProgramState(in.host.program), before) << "the program changed";
        else
            EXPECT_EQ(test::DescribeRows(in.host.program), c.expected);
        const std::string calls = in.host.Calls();
        // Cuts off the dialog entry, whose text differs with the cell under the cursor, and leaves
        // the calls that follow it.
        std::string after = calls.substr(calls.find("tool 0") + std::string("tool 0").size());
        // What was placed marks the project modified; a refusal changes nothing.
        const std::string modified = ", modified";
        const size_t marked = after.find(modified);
        // The mark is tied to the snapshot and not to the placed count: NOP and ANB place nothing,
        // yet their calls include a snapshot and so the mark is expected.
        EXPECT_EQ(marked != std::string::npos, std::string(c.calls).find("snapshot") != std::string::npos);
        // Removes one mark wherever it stands, so the expected lists needn't name it. A second
        // mark would stay in the text and fail the comparison below.
        if (marked != std::string::npos) after.erase(marked, modified.size());
        EXPECT_EQ(after, std::string(c.calls).empty() ? "" : ", " + std::string(c.calls));
        EXPECT_LADDER_CONSISTENT(in.host.program);
    }
}

TEST(InstructionInput, ABoxWiderThanTheProgramWidensEveryRowFirst) {
    Input in({". X:X0 - - - (:Y0", kTrailing}, 0, 1);
    // The long constant needs more cells than an ordinary operand, which makes the box too wide
    // for the five columns at hand.
    in.host.answers.push_back(Entered("MOV K123456789012345678 D0"));
    test::ScriptedUiServices ui;
    EXPECT_EQ(in.Run(), 1);
    EXPECT_EQ(in.host.program.maxColumns, 6);
    EXPECT_EQ(in.host.program.pendingColumns, 6);
    // Six columns and the label cell make seven cells. The trailing row is checked too, since a
    // row left at six would be shorter than the program's width.
    for (const auto& row : in.host.program.rows)
        EXPECT_GE(row->CellCount(), 7) << test::DescribeRow(*row);
}

} // namespace
} // namespace qv
