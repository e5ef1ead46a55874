/*
 * Tests how text from outside becomes rows of a CBooleanProgram and how rows go out to the
 * clipboard. A paste first fills program.rowClipboard, and PasteRows then inserts it, whereas the
 * two file imports write the program's rows directly: one takes a statement per line, the other
 * quoted columns. The later tests send zero bytes, UTF-8, UTF-16 and code page bytes down these
 * paths and check the rows, the reported failure and the question put to the user. The system code
 * page lives outside the program object, so tests that change it put it back at their end.
 */
#include "ILTestSupport.h"

#include "core/file/FileFormatVersion.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/TextCodec.h"
#include "support/StepTexts.h"

#include <algorithm>
#include <optional>

namespace qv {
namespace {

using test::Comment;
using test::Statement;
using test::Texts;
using test::TextsOf;

class ILClipboard : public test::ILProgramTest {};

// The range includes both ends: rows 0 to 3 give the two statements, each ended by a carriage
// return and line feed, and the comment rows between them are left out.
TEST_F(ILClipboard, CopyPutsTheStatementsOfTheSelection) {
    program.Rows() = {Statement("LD X000"), Comment(BoolRowDeviceComment, ";X000=START"),
                      Statement("OUT Y000"), Comment(BoolRowOutputComment, "<out")};
    EXPECT_TRUE(program.CopyRowsToWindowsClipboard(0, 3));
    EXPECT_EQ(ui.clipboard, "LD X000\r\nOUT Y000\r\n");

    // A known text in the clipboard shows that a copy without statements does not empty it.
    ui.clipboard = "untouched";
    EXPECT_FALSE(program.CopyRowsToWindowsClipboard(1, 1)) << "no statement selected";
    EXPECT_EQ(ui.clipboard, "untouched");
    // The program has four rows, so index 4 is one past the last and throws instead of being cut
    // to fit.
    EXPECT_THROW(program.CopyRowsToWindowsClipboard(3, 4), std::out_of_range);

    // Row 0 is a statement, so the false result comes from the clipboard itself refusing the text.
    ui.clipboardFails = true;
    EXPECT_FALSE(program.CopyRowsToWindowsClipboard(0, 0));
}

// The text of an ASC instruction fills eight bytes in the code page, followed by a blank and the
// operand. ABC thus gets five blanks of padding, and ABCDEFGHIJK is cut to ABCDEFGH. The Chinese
// characters take two bytes each: A and three of them make seven, a fourth would make nine, so it
// is dropped and one blank fills the place.
TEST_F(ILClipboard, PasteNormalisesValidLinesAndAddsDeviceComments) {
    test::MapCommentSource project{{"X000", "START"}, {"Y000", "LAMP"}, {"X001", "馬達運轉"}};
    test::MapCommentSource notes{{"M8000", "RUN"}};
    program.projectComments = &project;
    program.specialNotes = &notes;
    // This row must survive each paste below, as pasting fills the row clipboard and leaves the
    // program alone.
    program.Rows() = {Statement("END")};

    struct Case {
        const char* clipboard;
        // An expected row starts with its step count, 1 for LD and 5 for MOV, then kind, text and
        // error mark. Device comments carry -1. A pasted line that is not valid carries 0 and the
        // mark 1, and an empty line between two others becomes such a row.
        std::vector<TextEntry> rows;
    } cases[] = {
        {"ld x0\r\nout y0",
         {{1, BoolRowStatement, "LD X000", 0},
          {-1, BoolRowDeviceComment, ";X000=START", 0},
          {1, BoolRowStatement, "OUT Y000", 0},
          {-1, BoolRowDeviceComment, ";Y000=LAMP", 0}}},
        {"\t LD\tM8000 \nMOV  K010 D0\n", // line feeds alone and tabs
         {{1, BoolRowStatement, "LD M8000", 0},
          {-1, BoolRowDeviceComment, ";M8000=RUN", 0},
          {5, BoolRowStatement, "MOV K10 D0", 0}}},
        {"ld x1", {{1, BoolRowStatement, "LD X001", 0}, {-1, BoolRowDeviceComment, ";X001=馬達運轉", 0}}},
        {"bad x0", {{0, BoolRowStatement, "BAD X0", 1}}}, // kept as typed: X0 has no comment
        {"LD X000\r\n\r\nOUT Y001",
         {{1, BoolRowStatement, "LD X000", 0},
          {-1, BoolRowDeviceComment, ";X000=START", 0},
          {0, BoolRowStatement, "", 1},
          {1, BoolRowStatement, "OUT Y001", 0}}},
        {"asc ABC d10", {{1, BoolRowStatement, "ASC ABC      D10", 0}}}, // not normalised
        {"ASC abc d10", {{0, BoolRowStatement, "ASC abc      D10", 1}}}, // the text keeps its case
        {"ASC ABCDEFGHIJK D10", {{1, BoolRowStatement, "ASC ABCDEFGH D10", 0}}},
        {"ASC ABC DEF D10", {{1, BoolRowStatement, "ASC ABC DEF  D10", 0}}},
        {"ASC D10", {{1, BoolRowStatement, "ASC          D10", 0}}},
        // Eight bytes as written, never half a character.
        {"ASC 中文字中文字 D10", {{1, BoolRowStatement, "ASC 中文字中 D10", 0}}},
        {"ASC A中文字中 D10", {{1, BoolRowStatement, "ASC A中文字  D10", 0}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        ui.SetClipboardText(c.clipboard);
        // The result is 1 for an empty clipboard text too, so it does not tell whether rows were
        // found.
        EXPECT_EQ(program.PasteFromClipboard(), 1);
        EXPECT_EQ(program.rowClipboard, c.rows) << c.clipboard;
        EXPECT_EQ(TextsOf(program.Rows()), Texts{"END"}) << "the program's rows are not touched";
    }
    // Checked once after the loop: it shows that pasting reported a change at some point, not that
    // each case did.
    EXPECT_GT(modified.count, 0);
}

TEST_F(ILClipboard, PasteWithoutClipboardTextLeavesAnEmptyRowClipboard) {
    // An old row is put in first, since a paste without text must empty the row clipboard and not
    // offer the previous content again.
    program.rowClipboard = {Statement("OLD")};
    ui.hasClipboard = false;
    EXPECT_EQ(program.PasteFromClipboard(), 1);
    EXPECT_TRUE(program.rowClipboard.empty());
}

TEST_F(ILClipboard, PastedInvalidRowSetsTheErrorFlagWhenInserted) {
    ui.SetClipboardText("LD X000\r\nBAD Y0");
    program.PasteFromClipboard();
    // The flag is checked after the insertion, because a paste by itself leaves the program's rows
    // as they are.
    program.PasteRows(-1);
    EXPECT_EQ(program.hasErrors, 1);
}

// Gives both imports a file in memory. The function names do not tell them apart:
// ImportFromTextFile2 reads one statement per line, ImportFromTextFile reads quoted columns.
class ILImport : public test::ILProgramTest {
protected:
    bool ImportText(const std::string& bytes) {
        CMemFile file(bytes);
        return program.ImportFromTextFile2(file);
    }
    bool ImportCsv(const std::string& bytes) {
        CMemFile file(bytes);
        return program.ImportFromTextFile(file);
    }
};

// The import stops at the first line it cannot take and returns false, but keeps the rows read
// before it. An empty line between statements is such a line, while a file of nothing but blanks
// succeeds with no rows. The limit is 300 characters as written: the 301st in the table is a
// trailing blank, which trimming would have removed.
TEST_F(ILImport, StatementFile) {
    // Two characters of LD, 294 blanks and four of X000 make exactly 300.
    const std::string padded300 = "LD" + std::string(294, ' ') + "X000"; // 300 characters
    struct Case {
        const char* what;
        std::string file;
        bool ok;
        Texts rows;
    } cases[] = {
        {"plain", "ld x0\r\nOUT Y0\r\nP1\r\nEND\r\n", true, {"LD X000", "OUT Y000", "P1", "END"}},
        {"line feeds and tabs", "\tLD\tX0\nOUT\t\tY0", true, {"LD X000", "OUT Y000"}},
        {"unknown mnemonic on the third line",
         "LD X0\r\nOUT Y0\r\nFOO D0\r\nEND",
         false,
         {"LD X000", "OUT Y000"}},
        {"label out of range", "P63\r\nEND", false, {}},
        {"rejected by the library", "LD X0\r\nBAD D0 K1", false, {"LD X000"}},
        {"empty line", "LD X0\r\n\r\nEND", false, {"LD X000"}},
        {"300 characters", padded300 + "\r\nEND", true, {"LD X000", "END"}},
        {"301 characters", "LD X0\r\n" + padded300 + " \r\nEND", false, {"LD X000"}},
        {"empty file", "", true, {}},
        {"blank file", " \r\n\t", true, {}},
    };
    for (const Case& c : cases) {
        // The old row must be gone afterwards in the failing cases too: when the first line is
        // refused, the program ends up empty.
        program.Rows() = {Statement("OLD")};
        EXPECT_EQ(ImportText(c.file), c.ok) << c.what;
        EXPECT_EQ(TextsOf(program.Rows()), c.rows) << c.what;
    }
    // The table compares texts alone, so this checks the other fields once: five steps, a
    // statement, no error mark.
    ImportText("MOV K10 D0");
    EXPECT_EQ(program.Rows()[0], (TextEntry{5, BoolRowStatement, "MOV K10 D0", 0}));
}

// A column-file line of exactly 'length' characters: the fields, then an
// unused field of blanks.
std::string LongLine(const std::string& fields, size_t length) {
    // The 2 stands for the quotes around the blanks. With 18 characters of fields and a length of
    // 301, 281 blanks are added. The fields must be at least two characters shorter than the
    // length, or the unsigned subtraction wraps round to a huge count.
    return fields + "\"" + std::string(length - fields.size() - 2, ' ') + "\"";
}

// These two lines stand before the field "0" of the first step, and the import is expected to skip
// what comes before that field.
std::string CsvHeader() {
    return "\"Program\",\"MAIN\"\r\n\"Step\",\"Line statement\",\"Instruction\",\"I/O\"\r\n";
}

// The fields used are the first (step), second (line statement), third (instruction), fourth
// (operand) and seventh (note). A line with nothing but an operand continues the statement above
// it, so MOV K01 and D0 become MOV K1 D0. A line statement becomes a row starting with an
// asterisk, and a note becomes a row starting with a less-than sign, placed after the whole
// statement even when it stands on the statement's first line.
TEST_F(ILImport, ColumnFile) {
    struct Case {
        const char* what;
        std::string file;
        bool ok;
        // Whole rows are compared, so step counts and marks matter. An invalid statement is kept
        // here with -1 steps and the mark 1, where a paste gives 0 steps.
        std::vector<TextEntry> rows;
    } cases[] = {
        {"instruction with continuation lines",
         CsvHeader() + "\"0\",\"\",\"LD\",\"X0\",\"\",\"\",\"\"\r\n"
                       "\"1\",\"\",\"MOV\",\"K01\",\"\",\"\",\"\"\r\n"
                       "\"\",\"\",\"\",\"D0\",\"\",\"\",\"\"\r\n"
                       "\"6\",\"\",\"END\",\"\",\"\",\"\",\"\"",
         true,
         {{1, BoolRowStatement, "LD X000", 0},
          {5, BoolRowStatement, "MOV K1 D0", 0},
          {1, BoolRowStatement, "END", 0}}},
        {"line statement between instructions and a note",
         "\"0\",\"\",\"LD\",\"X0\"\r\n"
         "\"\",\"Motor part\"\r\n"
         "\"1\",\"\",\"OUT\",\"Y0\",\"\",\"\",\"\"\r\n"
         "\"\",\"\",\"\",\"\",\"\",\"\",\"lamp on\"\r\n"
         "\"2\",\"\",\"END\"\r\n",
         true,
         {{1, BoolRowStatement, "LD X000", 0},
          {-1, BoolRowBlockComment, "*Motor part", 0},
          {1, BoolRowStatement, "OUT Y000", 0},
          {-1, BoolRowOutputComment, "<lamp on", 0},
          {1, BoolRowStatement, "END", 0}}},
        {"note on an instruction line follows the whole statement",
         "\"0\",\"\",\"LD\",\"X0\",\"\",\"\",\"start\"\r\n"
         "\"1\",\"\",\"MOV\",\"K1\",\"\",\"\",\"set\"\r\n"
         "\"\",\"\",\"\",\"D0\",\"\",\"\",\"\"\r\n"
         "\"6\",\"\",\"END\",\"\",\"\",\"\",\"last\"",
         true,
         {{1, BoolRowStatement, "LD X000", 0},
          {-1, BoolRowOutputComment, "<start", 0},
          {5, BoolRowStatement, "MOV K1 D0", 0},
          {-1, BoolRowOutputComment, "<set", 0},
          {1, BoolRowStatement, "END", 0},
          {-1, BoolRowOutputComment, "<last", 0}}},
        {"separators do not matter; a doubled quote is one quote",
         "\"0\"\t\"\"\t\"LD\"\t\"X0\"\r\n\"\";\"say \"\"hi\"\"\"\r\n\"1\";\"\";\"END\"",
         true,
         {{1, BoolRowStatement, "LD X000", 0},
          {-1, BoolRowBlockComment, "*say \"hi\"", 0},
          {1, BoolRowStatement, "END", 0}}},
        {"invalid statement is kept with its mark",
         "\"0\",\"\",\"BAD\",\"D0\"\r\n\"\",\"\",\"\",\"K1\"\r\n\"3\",\"\",\"END\"",
         true,
         {{-1, BoolRowStatement, "BAD D0 K1", 1}, {1, BoolRowStatement, "END", 0}}},
        {"no step 0 field: nothing is skipped",
         "\"5\",\"\",\"END\"",
         true,
         {{1, BoolRowStatement, "END", 0}}},
        {"line of 301 characters",
         "\"0\",\"\",\"LD\",\"X0\"\r\n" + LongLine("\"1\",\"\",\"OUT\",\"Y0\",", 301) +
             "\r\n\"2\",\"\",\"END\"",
         false,
         {{1, BoolRowStatement, "LD X000", 0}}},
        {"continuation line of 301 characters",
         "\"0\",\"\",\"MOV\",\"K1\"\r\n" + LongLine("\"\",\"\",\"\",\"D0\",", 301) + "\r\n\"2\",\"\",\"END\"",
         false,
         {{1, BoolRowStatement, "MOV K1", 0}}},
        {"line of 300 characters",
         "\"0\",\"\",\"LD\",\"X0\"\r\n" + LongLine("\"1\",\"\",\"OUT\",\"Y0\",", 300) +
             "\r\n\"2\",\"\",\"END\"",
         true,
         {{1, BoolRowStatement, "LD X000", 0},
          {1, BoolRowStatement, "OUT Y000", 0},
          {1, BoolRowStatement, "END", 0}}},
        {"empty file", "", true, {}},
        // A file without a line statement, an instruction or a note in
        // quotes is no column file, and refused whole: read as one, a
        // statement file gave a single empty statement.
        {"a statement file", "LD X0\r\nOUT Y0\r\nEND\r\n", false, {}},
        {"step numbers alone", "\"0\"\r\n\"1\",\"\"\r\n", false, {}},
        {"a line statement alone",
         "\"\",\"Motor part\"",
         true,
         {{-1, BoolRowBlockComment, "*Motor part", 0}}},
    };
    for (const Case& c : cases) {
        program.Rows() = {Statement("OLD")};
        // Reset for each case, because the check below expects the import to leave it at 0, even
        // for the case that keeps an invalid statement with its mark.
        program.hasErrors = 0;
        EXPECT_EQ(ImportCsv(c.file), c.ok) << c.what;
        EXPECT_EQ(program.Rows(), c.rows) << c.what;
        EXPECT_EQ(program.hasErrors, 0) << c.what;
    }
}

// Tests the line helpers without an import around them, so a wrong column or a wrong stopping
// place shows up directly.
TEST_F(ILImport, ColumnFileLineHelpers) {
    // Each field has a text of its own, so a helper that takes the wrong column returns a visibly
    // wrong text.
    const std::string line = "\"3\",\"block\",\"MOV\",\"K1\",\"x\",\"y\",\"note\",\"eighth\"";
    EXPECT_TRUE(CBooleanProgram::IsBlockCommentLine(line));
    EXPECT_TRUE(CBooleanProgram::IsOutputCommentLine(line));
    EXPECT_EQ(CBooleanProgram::GetBlockCommentText(line), "block");
    EXPECT_EQ(CBooleanProgram::GetOutputCommentText(line), "note");
    // The seventh field lacks its closing quote and therefore does not count as a note.
    EXPECT_FALSE(CBooleanProgram::IsOutputCommentLine("\"3\",\"\",\"MOV\",\"K1\",\"\",\"\",\"unclosed"));

    const std::string text =
        "\"\",\"ignored\"\r\n\"1\",\"\",\"MOV\",\"K1\"\r\n\"\",\"\",\"\",\"D0\"\r\n\"2\",\"\",\"END\"";
    // The position is both input and output. The first call skips the line without an instruction,
    // joins MOV, K1 and D0 and stops at the start of the line for step 2, where the second call
    // goes on and reaches the end of the text.
    size_t position = 0;
    EXPECT_EQ(CBooleanProgram::ParseCsvStatement(text, position), "MOV K1 D0");
    EXPECT_EQ(text.substr(position), "\"2\",\"\",\"END\"");
    EXPECT_EQ(CBooleanProgram::ParseCsvStatement(text, position), "END");
    EXPECT_EQ(position, text.size());
    position = 0;
    EXPECT_EQ(CBooleanProgram::ParseCsvStatement("\"\",\"\",\"\",\"D0\"", position), " ")
        << "without an instruction line the statement stays a blank";

    // The four lines are a note before the instruction, the instruction with its own note, a
    // continuation line and a note on a line of its own. The note must come from the second line,
    // and the last line must be left for the next call.
    const std::string noted = "\"\",\"\",\"\",\"\",\"\",\"\",\"skipped\"\r\n"
                              "\"1\",\"\",\"MOV\",\"K1\",\"\",\"\",\"set\"\r\n"
                              "\"\",\"\",\"\",\"D0\"\r\n"
                              "\"\",\"\",\"\",\"\",\"\",\"\",\"own row\"";
    position = 0;
    // The old text shows that the call overwrites the note and does not add to it.
    std::string note = "stale";
    EXPECT_EQ(CBooleanProgram::ParseCsvStatement(noted, position, &note), "MOV K1 D0");
    EXPECT_EQ(note, "set") << "the note of the instruction line, not of a line before it";
    EXPECT_EQ(noted.substr(position), "\"\",\"\",\"\",\"\",\"\",\"\",\"own row\"")
        << "a later note line ends the statement";
    position = 0;
    // The note still holds "set" from the call before, so the empty result proves that a statement
    // without a note clears it.
    EXPECT_EQ(CBooleanProgram::ParseCsvStatement("\"1\",\"\",\"END\"", position, &note), "END");
    EXPECT_EQ(note, "");
}

// A zero byte handed in from outside is dropped before the text is split into
// rows, so the saved program holds what the editor shows.
TEST_F(ILImport, ZeroBytesNeverReachARowText) {
    // '~' stands for a zero byte in the texts below.
    auto zeros = [](std::string text) {
        // The bytes are put in afterwards because a literal with a real zero byte would be cut off
        // there when converted to a string.
        std::replace(text.begin(), text.end(), '~', '\0');
        return text;
    };
    enum class Path { Paste, Text, Column };
    struct Case {
        const char* what;
        Path path;
        std::string bytes;
        bool ok;
        // A line made of a zero byte alone ends up empty and is then treated like other empty
        // lines: a paste makes an empty row of it, a statement file is refused there with the rows
        // before it kept.
        Texts rows;
    } cases[] = {
        {"paste", Path::Paste, zeros("ld x~0\r\n~\r\nOUT~ Y0~"), true, {"LD X000", "", "OUT Y000"}},
        {"paste of zeros only", Path::Paste, zeros("~~~"), true, {}},
        {"statement file", Path::Text, zeros("~LD X~0\r\nEND~"), true, {"LD X000", "END"}},
        {"zero byte alone on a line", Path::Text, zeros("LD X0\r\n~\r\nEND"), false, {"LD X000"}},
        {"column file",
         Path::Column,
         zeros("\"0\",\"\",\"LD\",\"X~0\"\r\n\"\",\"A~B\"\r\n\"\",\"\",\"\",\"\",\"\",\"\",\"C~D\""),
         true,
         {"LD X000", "*AB", "<CD"}},
    };
    for (const Case& c : cases) {
        program.Rows().clear();
        // Without this, rows left over from an earlier paste could be inserted again and hide a
        // paste that produced nothing.
        program.rowClipboard.clear();
        // Stays true for the paste path, which gives no verdict on the text; the imports replace
        // it with their result.
        bool ok = true;
        if (c.path == Path::Paste) {
            ui.SetClipboardText(c.bytes);
            program.PasteFromClipboard();
            program.PasteRows(-1);
        } else {
            ok = c.path == Path::Text ? ImportText(c.bytes) : ImportCsv(c.bytes);
        }
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(TextsOf(program.Rows()), c.rows) << c.what;

        // Writes the program and reads it back into a fresh one, so a zero byte that slipped into
        // a row and upset the stored text would show as a difference.
        CMemFile written;
        ASSERT_TRUE(program.WritePlain(written));
        // A second file over the written bytes is read from its start, so the first one need not
        // be rewound.
        CMemFile saved(written.Data());
        CBooleanProgram copy;
        ASSERT_TRUE(copy.ReadPlain(saved, kCurrentFileFormatVersion)) << c.what;
        EXPECT_EQ(TextsOf(copy.Rows()), c.rows) << c.what << ": saved as shown";
    }
}

// Both imports read UTF-8 files, behind a byte-order mark or without one,
// and UTF-16 ones behind theirs, in the code page of either interface: the
// rows and the line a statement file stops at are the characters written,
// simplified ones in a traditional project too. Code page bytes are read
// as their characters.
TEST_F(ILImport, FilesInUtf8AreReadAsWritten) {
    const std::string mark(kUtf8ByteOrderMark);
    // Builds little-endian UTF-16 behind its mark by adding a zero byte to each character, so L
    // becomes 4C 00. This holds for ASCII alone; other characters need both bytes written out.
    const auto utf16 = [](std::string_view ascii) {
        std::string bytes = "\xFF\xFE";
        for (char c : ascii)
            bytes += std::string{c, '\0'};
        return bytes;
    };
    struct Case {
        const char* what;
        CodePage codePage;
        // Chooses the import: true for the quoted columns, false for one statement per line.
        bool columns;
        std::string bytes;
        bool ok;
        Texts rows;             // as UTF-8
        // Lines count from 1, so the default 0 stands for no failed line.
        int32_t failedLine = 0; // of a failed statement file
        const char* failedText{};
    };
    // The statement cases with Chinese text are meant to fail. No row keeps that line, so the text
    // in the failure report is what shows whether its characters were decoded correctly.
    const Case cases[] = {
        {"statements in UTF-8",
         CodePage::Gbk936,
         false,
         "LD X0\r\n温度 X1\r\nEND",
         false,
         {"LD X000"},
         2,
         "温度 X1"},
        {"statements in UTF-8, 950",
         CodePage::Big5_950,
         false,
         "LD X0\r\n溫度 X1\r\nEND",
         false,
         {"LD X000"},
         2,
         "溫度 X1"},
        {"statements behind a mark",
         CodePage::Gbk936,
         false,
         mark + "LD X0\r\n温度 X1",
         false,
         {"LD X000"},
         2,
         "温度 X1"},
        {"a whole program behind a mark",
         CodePage::Gbk936,
         false,
         mark + "LD X0\r\nOUT Y0\r\n",
         true,
         {"LD X000", "OUT Y000"}},
        {"statements in UTF-16", CodePage::Gbk936, false, utf16("LD X0\r\nEND"), true, {"LD X000", "END"}},
        {"statements in code page 936",
         CodePage::Gbk936,
         false,
         "LD X0\r\n" + FromUtf8("温度 X1", CodePage::Gbk936),
         false,
         {"LD X000"},
         2,
         "温度 X1"},
        {"columns in UTF-8",
         CodePage::Gbk936,
         true,
         "\"0\",\"\",\"LD\",\"X0\"\r\n\"\",\"电机\"",
         true,
         {"LD X000", "*电机"}},
        {"columns behind a mark, 950",
         CodePage::Big5_950,
         true,
         mark + "\"0\",\"\",\"LD\",\"X0\",\"\",\"\",\"馬達\"",
         true,
         {"LD X000", "<馬達"}},
        {"simplified columns in the traditional interface",
         CodePage::Big5_950,
         true,
         "\"0\",\"\",\"LD\",\"X0\",\"\",\"\",\"马达运转\"\r\n\"\",\"反馈\"",
         true,
         {"LD X000", "<马达运转", "*反馈"}},
        {"simplified statements behind a mark in the traditional interface",
         CodePage::Big5_950,
         false,
         mark + "LD X0\r\n马达 X1",
         false,
         {"LD X000"},
         2,
         "马达 X1"},
    };
    const CodePage saved = SystemCodePage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the import runs, since the code page of the project is one of the things the
        // result must not depend on.
        SetSystemCodePage(c.codePage);
        CMemFile file(c.bytes);
        // A new report for each case keeps the line and text of an earlier failure from being
        // compared again.
        CBooleanProgram::ImportFailure failure;
        const bool ok = c.columns ? program.ImportFromTextFile(file, &failure)
                                  : program.ImportFromTextFile2(file, &failure);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(TextsOf(program.Rows()), c.rows);
        EXPECT_EQ(failure.line, c.failedLine);
        // A case without a failed text holds a null pointer, which must not be compared with a
        // string, so an empty text takes its place.
        EXPECT_EQ(failure.text, c.failedText ? c.failedText : "");
    }
    SetSystemCodePage(saved);
}

// A UTF-8 column file with a line in a code page is read as UTF-8, not
// whole as code page text: its UTF-8 notes read as written, and the line
// that is not UTF-8 is read in the code page its characters decide, in
// either interface, and named, so that the import says so.
TEST_F(ILImport, AUtf8FileWithALineInACodePageReadsThatLineInItsOwn) {
    const CodePage saved = SystemCodePage();
    // Eleven characters are enough to decide the code page, unlike the two characters in the test
    // after this one.
    const std::string line = "\"\",\"输送线的电动机和控制柜\"";
    const std::string gbkLine = FromUtf8(line, CodePage::Gbk936);
    // In the Big5 project the line must still be read as GBK, so the characters decide and not the
    // setting.
    for (const CodePage project : {CodePage::Gbk936, CodePage::Big5_950}) {
        SetSystemCodePage(project);
        for (const std::string& mark : {std::string(), std::string(kUtf8ByteOrderMark)}) {
            SCOPED_TRACE(int(project));
            // The converted line is inserted as raw bytes between UTF-8 lines, which makes it the
            // third line of the file, with or without the mark.
            CMemFile file(mark + "\"0\",\"\",\"LD\",\"X0\",\"\",\"\",\"启动按钮\"\r\n\"\",\"电机\"\r\n" +
                          gbkLine + "\r\n\"1\",\"\",\"OUT\",\"Y0\",\"\",\"\",\"红灯\"\r\n");
            CBooleanProgram::ImportFailure failure;
            ASSERT_TRUE(program.ImportFromTextFile(file, &failure));
            EXPECT_EQ(TextsOf(program.Rows()), (Texts{"LD X000", "<启动按钮", "*电机",
                                                      "*输送线的电动机和控制柜", "OUT Y000", "<红灯"}));
            // The count is of lines that are not UTF-8, not of lines lost: the rows above include
            // this one, decoded.
            EXPECT_EQ(failure.unreadLines, 1);
            EXPECT_EQ(failure.firstUnreadLine, 3);
            // The report holds the whole decoded line with its quotes and empty first field, not
            // just the comment taken from it.
            EXPECT_EQ(failure.firstUnreadText, line);
        }
    }
    SetSystemCodePage(saved);
}

// Code page bytes that tell no code page (a few characters that read as
// well in both) are read in the one the user is asked for, once for the
// whole file; Cancel imports nothing. Without a question, a file in a code
// page is read in the project's, and a UTF-8 file's line that tells none is
// refused, named, never stored as another code page's garbage.
TEST_F(ILImport, BytesThatTellNoCodePageAreAskedAbout) {
    const std::string untold = "\"0\",\"\",\"LD\",\"X0\",\"\",\"\",\"\xA4\xA4\xA4\xE5\"\r\n"; // 中文 in Big5
    const std::string utf8WithUntoldLine =
        "\"0\",\"\",\"LD\",\"X0\",\"\",\"\",\"马达\"\r\n\"\",\"\xA4\xA4\xA4\xE5\"\r\n"
        "\"\",\"反馈\"";
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<CodePage> answer; // nothing: no question can be asked
        // A case that cancels still needs an answer set, because the question is installed only
        // when there is one; the value itself is then not used.
        bool cancel;
        bool ok;
        Texts rows;
        int32_t failedLine = 0;
    };
    const Case cases[] = {
        {"asked, Big5", untold, CodePage::Big5_950, false, true, {"LD X000", "<中文"}},
        {"asked, GBK",
         untold,
         CodePage::Gbk936,
         false,
         true,
         {"LD X000", "<" + DecodeText("\xA4\xA4\xA4\xE5", CodePage::Gbk936)}},
        {"cancelled", untold, CodePage::Big5_950, true, false, {"OLD"}},
        {"not asked: the project's", untold, std::nullopt, false, true, {"LD X000", "<中文"}},
        {"a UTF-8 file's line, asked",
         utf8WithUntoldLine,
         CodePage::Big5_950,
         false,
         true,
         {"LD X000", "<马达", "*中文", "*反馈"}},
        {"a UTF-8 file's line, not asked", utf8WithUntoldLine, std::nullopt, false, false, {"OLD"}, 2},
    };
    const CodePage saved = SystemCodePage();
    // The project is Big5 throughout. The GBK case therefore shows that the answer outweighs the
    // project, and the case without a question shows the project's code page being used.
    SetSystemCodePage(CodePage::Big5_950);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cancelled and refused column files must leave this row in place, unlike a statement file
        // that fails, which has already replaced the rows.
        program.Rows() = {Statement("OLD")};
        int32_t asked = 0;
        ImportCodePageChoice choice;
        // Without an answer the ask function stays empty, which is how the import learns that
        // nobody can be asked.
        if (c.answer)
            choice.ask = [&](const CodePageQuestion& question) -> std::optional<CodePage> {
                ++asked;
                EXPECT_FALSE(question.texts.empty());
                if (c.cancel) return std::nullopt;
                return c.answer;
            };
        CMemFile file(c.bytes);
        CBooleanProgram::ImportFailure failure;
        EXPECT_EQ(program.ImportFromTextFile(file, &failure, choice), c.ok);
        // Exactly one question is expected per file when one can be asked, and none otherwise.
        EXPECT_EQ(asked, c.answer ? 1 : 0);
        EXPECT_EQ(TextsOf(program.Rows()), c.rows);
        EXPECT_EQ(failure.cancelled, c.cancel);
        EXPECT_EQ(failure.line, c.failedLine);
    }
    // ASCII tells nothing and needs no answer.
    ImportCodePageChoice choice;
    // The question itself fails the test, so it is enough for the import to call it once for plain
    // ASCII.
    choice.ask = [](const CodePageQuestion&) -> std::optional<CodePage> {
        ADD_FAILURE() << "asked about ASCII";
        return std::nullopt;
    };
    CMemFile ascii(std::string("\"0\",\"\",\"LD\",\"X0\"\r\n"));
    EXPECT_TRUE(program.ImportFromTextFile(ascii, nullptr, choice));
    SetSystemCodePage(saved);
}

// A file of many texts in a code page is read in the one they decide,
// whichever project it is imported into.
TEST_F(ILImport, BytesOfACodePageAreReadInTheOneTheyDecide) {
    // Places the three texts as a note, a line statement and another note, giving the import
    // several comments from which to decide the code page.
    const auto columns = [](const std::string& a, const std::string& b, const std::string& c) {
        return "\"0\",\"\",\"LD\",\"X0\",\"\",\"\",\"" + a + "\"\r\n\"\",\"" + b +
               "\"\r\n\"1\",\"\",\"OUT\",\"Y0\",\"\",\"\",\"" + c + "\"\r\n";
    };
    const std::string simplified = columns("马达运转", "输送线的电动机和控制柜", "反馈信号灯");
    const std::string traditional = columns("馬達運轉", "輸送線的電動機和控制櫃", "反饋信號燈");
    const CodePage saved = SystemCodePage();
    for (const CodePage file : {CodePage::Gbk936, CodePage::Big5_950}) {
        // The whole file is converted after it is built. The quotes, commas and instructions are
        // ASCII and have the same bytes in both code pages, so the comments alone carry the
        // evidence.
        const std::string bytes = FromUtf8(file == CodePage::Gbk936 ? simplified : traditional, file);
        // Each file goes into both projects, so two of the four runs have a project setting that
        // disagrees with the file.
        for (const CodePage project : {CodePage::Gbk936, CodePage::Big5_950}) {
            SCOPED_TRACE(int(file) * 1000 + int(project));
            SetSystemCodePage(project);
            // This helper passes no question, so the import has to decide from the bytes alone.
            ASSERT_TRUE(ImportCsv(bytes));
            // Row 0 is LD X000 and its note follows as row 1, hence the less-than sign in front of
            // the text.
            EXPECT_EQ(program.Rows()[1].text, file == CodePage::Gbk936 ? "<马达运转" : "<馬達運轉");
        }
    }
    SetSystemCodePage(saved);
}

TEST_F(ILImport, Utf16ColumnFileIsReadAsItsCharacters) {
    // The comment 电机 (U+7535 U+673A) between ASCII lines, as UTF-16LE.
    const std::string before = "\"0\",\"\",\"LD\",\"X0\"\r\n\"\",\"";
    // These two bytes are the mark for little-endian UTF-16, so each character that follows has
    // its low byte first.
    std::string bytes = "\xFF\xFE";
    for (char c : before)
        bytes += std::string{c, '\0'};
    // U+7535 is stored as 35 75 and U+673A as 3A 67, written out by hand because adding a zero
    // byte works for ASCII alone.
    bytes += std::string("\x35\x75\x3A\x67", 4);
    for (char c : std::string("\"\r\n\"1\",\"\",\"END\""))
        bytes += std::string{c, '\0'};

    ASSERT_TRUE(ImportCsv(bytes));
    // Stops the test if the count is wrong, since rows 1 and 2 are indexed next.
    ASSERT_EQ(program.RowCount(), 3);
    EXPECT_EQ(program.Rows()[1].text, "*电机");
    EXPECT_EQ(program.Rows()[2].text, "END");
}

} // namespace
} // namespace qv
