/*
 * Exercises an instruction list program in memory: editing rows, mapping between rows, steps and
 * display lines, and deriving comment rows from comment stores. Statements and comments share one
 * row vector, so many expectations turn on which kinds a method counts. The error flag is separate
 * from the marks on the rows: inserting leaves it alone, deleting recomputes it if it was set, and
 * pasting recomputes it regardless.
 */
#include "ILTestSupport.h"
#include "support/StringCopyWarnings.h"

#include "core/il/ILDisplayLines.h"
#include "core/il/ILNetworkSplitter.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <stdexcept>

namespace qv {
namespace {

using test::Comment;
using test::Statement;

class ILProgramModel : public test::ILProgramTest {};

TEST_F(ILProgramModel, InsertRowBuildsTheRowThatWhatSelects) {
    struct Case {
        ILNewRow what;
        const char* current;
        // False for values that name no kind of row; the count then has to stay at 2 and the row
        // is not compared.
        bool inserted;
        TextEntry row;
    } cases[] = {
        {ILNewRow::Nop, "ignored", true, {1, BoolRowStatement, "NOP", 0}},
        {ILNewRow::Statement, "MOV K10 D0", true, {5, BoolRowStatement, "MOV K10 D0", 0}},
        // the library's failure value is kept
        {ILNewRow::Statement, "BAD X0", true, {-1, BoolRowStatement, "BAD X0", 0}},
        {ILNewRow::DeviceComment, ";X000=START", true, {-1, BoolRowDeviceComment, ";X000=START", 0}},
        {ILNewRow::OutputComment, "<motor on", true, {-1, BoolRowOutputComment, "<motor on", 0}},
        {ILNewRow::BlockComment,
         "*first line\r\nsecond",
         true,
         {-1, BoolRowBlockComment, "*first line\r\nsecond", 0}},
        {static_cast<ILNewRow>(7), "LD X000", false, {}},
        {static_cast<ILNewRow>(-1), "LD X000", false, {}},
    };
    for (const Case& c : cases) {
        const int32_t what = static_cast<int32_t>(c.what);
        CBooleanProgram p;
        p.Rows() = {Statement("LD X000"), Statement("OUT Y000")};
        // No row is marked, so an InsertRow that recomputed the flag would clear it and fail the
        // check below.
        p.hasErrors = 1;
        // The result is 1 for refused kinds too, so it does not tell whether a row was added; the
        // row count does.
        EXPECT_EQ(p.InsertRow(1, c.what, c.current), 1) << what;
        ASSERT_EQ(p.RowCount(), c.inserted ? 3 : 2) << what;
        if (c.inserted) {
            EXPECT_EQ(p.Rows()[1], c.row) << what;
        }
        EXPECT_EQ(p.hasErrors, 1);
    }
}

TEST_F(ILProgramModel, InsertRowAppendsAtTheRowCountAndRefusesOtherIndices) {
    program.InsertRow(0, ILNewRow::Nop, "");
    program.InsertRow(1, ILNewRow::Nop, "");
    EXPECT_EQ(program.RowCount(), 2);
    // Valid indices run from 0 to the row count. With two rows, 2 would append, while 3 and -1 are
    // ignored without an exception.
    program.InsertRow(3, ILNewRow::Nop, "");
    program.InsertRow(-1, ILNewRow::Nop, "");
    EXPECT_EQ(program.RowCount(), 2);
    EXPECT_EQ(modified.count, 4) << "every call marks the project modified";
}

TEST_F(ILProgramModel, SetRowStatementRecountsAndClearsTheMark) {
    // Row 0 starts with a count of 1 and a mark, so the 5 and the 0 expected below can only come
    // from the new text.
    program.Rows() = {Statement("LD X000", 1, 1), Comment(BoolRowOutputComment, "<out")};
    program.SetRowStatement(0, "MOV K10 D0");
    EXPECT_EQ(program.Rows()[0], (TextEntry{5, BoolRowStatement, "MOV K10 D0", 0}));
    // The kind is not checked: a comment row takes the statement text and remains a comment.
    program.SetRowStatement(1, "MOV K10 D0");
    EXPECT_EQ(program.Rows()[1].kind, BoolRowOutputComment) << "the kind stays";
    // One past the last row throws, where InsertRow would append.
    EXPECT_THROW(program.SetRowStatement(2, "MOV K10 D0"), std::out_of_range);
}

TEST_F(ILProgramModel, DeletingRowsRecomputesTheErrorFlagOnlyWhenItWasSet) {
    program.Rows() = {Statement("LD X000"), Statement("BAD", 0, 1), Statement("OUT Y000")};
    program.hasErrors = 1;
    // Both arguments are row indices and the last is included, so (1, 1) removes one row.
    program.DeleteRows(1, 1);
    EXPECT_EQ(program.hasErrors, 0);
    EXPECT_EQ(program.RowCount(), 2);

    program.Rows() = {Statement("LD X000"), Statement("BAD", 0, 1), Statement("OUT Y000")};
    // The clear flag contradicts the marked row on purpose. BAD survives the deletion below, so a
    // recomputation would give 1.
    program.hasErrors = 0;
    program.DeleteRows(0, 0);
    EXPECT_EQ(program.hasErrors, 0) << "a flag that was clear is not recomputed";

    program.hasErrors = 1;
    program.DeleteRows(1, 1);
    EXPECT_EQ(program.hasErrors, 1) << "the marked row is still there";
    program.DeleteRows(0, 0);
    EXPECT_EQ(program.hasErrors, 0);
    EXPECT_EQ(program.RowCount(), 0);

    program.Rows() = {Statement("LD X000")};
    // A range is not clipped to the rows: (0, 3) starts on the single row but ends beyond it, and
    // (1, 0) starts beyond it, so both are ignored.
    program.DeleteRows(0, 3);
    program.DeleteRows(1, 0);
    EXPECT_EQ(program.RowCount(), 1) << "ranges outside the rows remove nothing";
}

TEST_F(ILProgramModel, CopyAndPasteRows) {
    program.Rows() = {Statement("LD X000"), Comment(BoolRowDeviceComment, ";X000=A"), Statement("BAD", 0, 1),
                      Statement("OUT Y000")};
    program.CopyRowsToClipboard(1, 2);
    ASSERT_EQ(program.rowClipboard.size(), 2u);
    EXPECT_EQ(program.rowClipboard[1].text, "BAD");

    program.DeleteRows(1, 2);
    // An index of -1 appends. LD and OUT are left at 0 and 1, so the two copies land at 2 and 3.
    program.PasteRows(-1);
    EXPECT_EQ(program.RowCount(), 4);
    EXPECT_EQ(program.Rows()[3].text, "BAD");
    EXPECT_EQ(program.hasErrors, 1) << "pasting recomputes the flag whatever it was";
    EXPECT_EQ(program.rowClipboard.size(), 2u) << "the clipboard stays";

    // Index 0 puts the copies in front, which works a second time because the first paste did not
    // use up the clipboard.
    program.PasteRows(0);
    EXPECT_EQ(program.Rows()[0].text, ";X000=A");
    EXPECT_EQ(program.RowCount(), 6);

    // Row 5 exists but row 9 does not. The range is refused whole, and the earlier copy is dropped
    // instead of kept.
    program.CopyRowsToClipboard(5, 9);
    EXPECT_TRUE(program.rowClipboard.empty()) << "a range outside the rows copies nothing";
}

TEST_F(ILProgramModel, StepOfRowSumsTheStatementRows) {
    program.Rows() = {Statement("LD X000", 1), Comment(BoolRowOutputComment, "<c"), Statement("A", 3),
                      Statement("B", 5)};
    // The sum includes the row asked for, so the start step of a row is the result for the row
    // before it, and -1 gives 0 for the first row. Comment rows add nothing, and an index past the
    // end gives the total, 1 + 3 + 5 = 9.
    EXPECT_EQ(program.GetStepOfRow(-1), 0);
    EXPECT_EQ(program.GetStepOfRow(0), 1);
    EXPECT_EQ(program.GetStepOfRow(1), 1);
    EXPECT_EQ(program.GetStepOfRow(2), 4) << "so row 3 sits at step 4";
    EXPECT_EQ(program.GetStepOfRow(40), 9);
}

QV_BEGIN_STRING_TABLE
TEST(ILDisplayLines, BlockCommentLineCount) {
    const std::string dbcs = "中"; // one character, written in two bytes
    struct Case {
        std::string text;
        // A line holds 70 columns, so 150 letters take 70 + 70 + 10, three lines. After 69 letters
        // a two-byte character starts in column 70 and may spill into 71; after 70 letters it
        // would start in 71 and moves to the next line.
        int32_t lines;
    } cases[] = {
        {"", 1},
        {"a", 1},
        {std::string(70, 'a'), 1},
        {std::string(71, 'a'), 2},
        {std::string(150, 'a'), 3},
        {"a\r\nb", 2},
        {"a\r\n\r\nb", 3},
        {"a\rb\nc", 1},                         // only the pair breaks a line
        {std::string(69, 'a') + dbcs, 1},       // a line may end in column 71
        {std::string(70, 'a') + dbcs, 2},       // a character never starts after column 70
        {std::string(69, 'a') + dbcs + "b", 2}, //
        {std::string(70, 'a') + "\r\nb", 2},    // the pair itself breaks; no extra line
        {std::string(35, 'a') + "\xB0", 1},     // a byte of no character
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountBlockCommentLines(c.text), c.lines) << c.text;
}
QV_END_STRING_TABLE

TEST_F(ILProgramModel, RowOfDisplayLine) {
    program.Rows() = {Statement("LD X000"), Comment(BoolRowDeviceComment, ";X000=A"), Statement("OUT Y000")};
    EXPECT_EQ(program.GetRowOfDisplayLine(0), 0);
    EXPECT_EQ(program.GetRowOfDisplayLine(1), 2) << "comments hidden: statements only";
    EXPECT_EQ(program.GetRowOfDisplayLine(2), 3) << "past the statements: the row count";

    program.commentsShown = 1;
    program.Rows() = {Comment(BoolRowBlockComment, "*one\r\ntwo\r\nthree"), Statement("LD X000"),
                      Statement("OUT Y000")};
    const int32_t expected[] = {0, 0, 0, 1, 2, 3};
    for (int32_t line = 0; line < 6; ++line)
        EXPECT_EQ(program.GetRowOfDisplayLine(line), expected[line]) << line;

    // The star counts as a column: 151 columns wrap into 70 + 70 + 11, three lines without any
    // line break in the text.
    program.Rows() = {Statement("LD X000"), Comment(BoolRowBlockComment, "*" + std::string(150, 'c')),
                      Statement("OUT Y000")};
    const int32_t wrapped[] = {0, 1, 1, 1, 2};
    for (int32_t line = 0; line < 5; ++line)
        EXPECT_EQ(program.GetRowOfDisplayLine(line), wrapped[line]) << line;
}

TEST_F(ILProgramModel, MapStatementRange) {
    program.Rows() = {Statement("LD X000"),
                      Comment(BoolRowDeviceComment, ";X000=A"),
                      Comment(BoolRowOutputComment, "<out"),
                      Statement("OUT Y000"),
                      Comment(BoolRowBlockComment, "*next"),
                      Statement("LD X001")};
    struct Case {
        // These count statements, not rows: statements 0, 1 and 2 sit at rows 0, 3 and 5. For {0,
        // 2} the range runs from row 0 to row 3, four rows, and stops before the block comment. In
        // {2, 5} the count exceeds what is left and is clipped to one row.
        int32_t first, count;
        int32_t rows, firstRow;
    } cases[] = {
        {0, 1, 3, 0},                // the comment rows of the last statement come along
        {0, 2, 4, 0},                // a block comment belongs to what follows
        {1, 1, 1, 3}, {1, 0, 3, 3},  // a count of 0 runs to the end
        {2, 5, 1, 5}, {3, 1, 0, -1}, // no such statement
    };
    for (const Case& c : cases) {
        // The argument goes in as a statement number and comes back as a row index, so the table
        // entry is copied first.
        int32_t first = c.first;
        EXPECT_EQ(program.MapStatementRange(first, c.count), c.rows) << c.first << "," << c.count;
        // With no rows found, the value left in the argument is not part of what is tested.
        if (c.rows) {
            EXPECT_EQ(first, c.firstRow) << c.first << "," << c.count;
        }
    }
}

TEST_F(ILProgramModel, FindNextTextEntry) {
    program.Rows() = {Statement("LD X000"), Comment(BoolRowDeviceComment, ";X000=A"),
                      Comment(BoolRowOutputComment, "<out"), Comment(BoolRowBlockComment, "*c"),
                      Statement("END")};
    // Neither 0 nor 1, so the check fails if the argument is not written. The search begins after
    // the given row and passes over the device comment at 1; the argument becomes 1 for an output
    // comment and 0 for the block comment.
    int32_t output = -1;
    EXPECT_EQ(program.FindNextTextEntry(0, output), 2);
    EXPECT_EQ(output, 1);
    EXPECT_EQ(program.FindNextTextEntry(2, output), 3);
    EXPECT_EQ(output, 0);
    EXPECT_EQ(program.FindNextTextEntry(-1, output), 0);
    // Reset to show that 0 is written even when no further row exists.
    output = -1;
    EXPECT_EQ(program.FindNextTextEntry(4, output), 5) << "from the last row: the row count";
    EXPECT_EQ(output, 0);
}

TEST_F(ILProgramModel, RebuildRowsTakesProjectCommentsFirstAndNotesForSpecialDevices) {
    test::MapCommentSource project{{"D100", "speed"}, {"X000", "start"}, {"M100", "flag"}};
    // D100 is in both stores, so the text shown tells which one answered. M99 has a note but no
    // project comment, and its missing row shows that the notes are not asked for ordinary
    // devices.
    test::MapCommentSource notes{
        {"D8000", "watchdog"}, {"D100", "never asked"}, {"M99", "not special"}, {"W5", "word"}};
    program.projectComments = &project;
    program.specialNotes = &notes;
    program.Rows() = {Statement("MOV D8000 D100"), Comment(BoolRowDeviceComment, ";OLD=stale"),
                      Statement("LD M99"), Statement("MOV W5 M100")};
    // Old device comment rows are dropped, then each statement is followed by a row for each
    // operand device that has a comment, in operand order. That is why ;OLD=stale vanishes and
    // ;D8000 comes before ;D100.
    program.RebuildRows();
    const std::vector<std::string> expected = {"MOV D8000 D100", ";D8000=watchdog", ";D100=speed", "LD M99",
                                               "MOV W5 M100",    ";W5=word",        ";M100=flag"};
    std::vector<std::string> texts;
    for (const TextEntry& row : program.Rows())
        texts.push_back(row.text);
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(program.Rows()[1], (TextEntry{-1, BoolRowDeviceComment, ";D8000=watchdog", 0}));

    program.projectComments = nullptr;
    program.specialNotes = nullptr;
    program.RebuildRows();
    EXPECT_EQ(program.RowCount(), 3) << "without stores only the old comment rows go";
}

// The comment rows derived from a Big5 project's comments and from the
// notes shipped in the simplified interface hold only characters the
// project's code page writes, so that a save never asks about them.
TEST_F(ILProgramModel, DerivedCommentRowsHoldWhatTheProjectCodePageWrites) {
    test::MapCommentSource project{{"T0", "計時器"}};
    test::MapCommentSource notes{{"M8000", "运行监视"}};
    program.projectComments = &project;
    program.specialNotes = &notes;
    // The code page is a global setting; left changed, it would leak into later tests.
    const CodePage saved = SystemCodePage();
    struct Case {
        CodePage project;
        // Under 950 the simplified note comes out in traditional characters, while under 936 it
        // stays as it is. The project's own traditional comment is expected unchanged in both,
        // since 936 can write it too.
        const char* note;
    } cases[] = {{CodePage::Big5_950, ";M8000=運行監視"}, {CodePage::Gbk936, ";M8000=运行监视"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.project));
        SetSystemCodePage(c.project);
        // The rows are set again on each pass because RebuildRows has already added comment rows
        // to them.
        program.Rows() = {Statement("OUT T0 K40"), Statement("LD M8000")};
        program.RebuildRows();
        std::vector<std::string> texts;
        for (const TextEntry& row : program.Rows()) {
            texts.push_back(row.text);
            EXPECT_TRUE(CanEncode(row.text, c.project)) << row.text;
        }
        EXPECT_EQ(texts, (std::vector<std::string>{"OUT T0 K40", ";T0=計時器", "LD M8000", c.note}));
    }
    SetSystemCodePage(saved);
}

TEST_F(ILProgramModel, NetworkListComesFromTheInstalledSplitter) {
    program.Rows() = {Statement("LD X000"), Statement("OUT Y000"), Statement("LD X001"),
                      Statement("OUT Y001")};
    // A leftover entry, so that an empty list afterwards proves it was cleared and not merely
    // untouched.
    program.networkList = {{7, 7}};
    program.BuildNetworkList();
    EXPECT_TRUE(program.networkList.empty()) << "no converter installed";

    size_t seen = 0;
    // The splitter is installed globally and captures a local by reference, so it has to be
    // removed again before this test returns.
    SetILNetworkSplitter([&](std::vector<TextEntry>& rows) {
        seen = rows.size();
        rows.clear(); // the converter works on its own copy
        // Ranges include their last row: {0, 1} and {2, 3} cover the four rows.
        return std::vector<RowRange>{{0, 1}, {2, 3}};
    });
    program.BuildNetworkList();
    SetILNetworkSplitter({});
    EXPECT_EQ(seen, 4u);
    ASSERT_EQ(program.networkList.size(), 2u);
    EXPECT_EQ(program.networkList[1].firstRow, 2);
    EXPECT_EQ(program.networkList[1].lastRow, 3);
    EXPECT_EQ(program.RowCount(), 4);
}

TEST_F(ILProgramModel, ConvertRowTextsLeavesEveryTextAsItIs) {
    program.Rows() = {Statement("LD X000"), Comment(BoolRowBlockComment, "*中文")};
    // Plain auto makes a copy; a reference would compare the rows with themselves.
    auto before = program.Rows();
    program.ConvertRowTexts();
    EXPECT_EQ(program.Rows(), before);
}

TEST_F(ILProgramModel, OwnsTheEditorsRecords) {
    struct Record : ILEditRecord {
        // The counter belongs to the test and is held by reference, so it must outlive the records
        // that change it.
        explicit Record(int& n) : alive(n) { ++alive; }
        ~Record() override { --alive; }
        int& alive;
    };
    int alive = 0;
    {
        // The inner block ends the program's life before the last check, so a count of 0 means
        // that its destructor released both lists.
        CBooleanProgram p;
        p.undoRecords.push_back(std::make_unique<Record>(alive));
        p.redoRecords.push_back(std::make_unique<Record>(alive));
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
}

} // namespace
} // namespace qv
