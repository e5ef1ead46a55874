/*
 * Pins down the byte layout of a ladder program block, for the current version and for older ones.
 * Bytes lays out a block by hand, WriteBlock and ReadBlock run a program through a scrambled file
 * in memory, and the tests compare bytes, rows and cell texts. The round-trip fixture supplies one
 * rich program that is written, read back, cut short and read over other content. Older versions
 * are covered by reading only, because the writer is run without choosing a version.
 */
#include "core/file/CScrambledFile.h"
#include "core/ladder/CLadderProgram.h"
#include "platform/CodePage.h"
#include "support/LadderInvariants.h"
#include "support/LadderRowText.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace {

using test::BuildRows;
using test::DescribeRows;

// A word of a block: a number, or a row or cell kind as the block stores it.
struct Word {
    // The constructors are implicit so that one braced list can mix plain numbers with row and
    // cell kinds.
    Word(int32_t value) : v(value) {}
    Word(LadderRowKind kind) : v(static_cast<int32_t>(kind)) {}
    Word(LadderCellKind kind) : v(static_cast<int32_t>(kind)) {}
    int32_t v;
};

// Block bytes laid out by hand from the block's layout tables.
class Bytes {
public:
    // Masking applies to texts only. Blocks of versions before 58 hold plain texts, so tests that
    // lay out such a block pass false.
    explicit Bytes(bool scrambled = true) : m_scrambled(scrambled) {}
    // Writes the word low byte first, whatever the machine's byte order: 1000 becomes E8 03 00 00.
    // The unsigned cast lets negative words go through the same shifts, so -1 becomes four FF
    // bytes.
    Bytes& I(Word word) {
        for (int i = 0; i < 4; ++i)
            s.push_back(char((uint32_t(word.v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& Is(std::initializer_list<Word> values) {
        for (Word v : values)
            I(v);
        return *this;
    }
    // XOR with a fixed key is its own inverse, so the same step describes both writing and reading
    // a text.
    Bytes& Masked(const std::string& bytes) {
        for (char c : bytes)
            s.push_back(m_scrambled ? char(c ^ kScrambleKey) : c);
        return *this;
    }
    // The length word counts bytes and stays unmasked; only the text after it is masked. Zero
    // bytes within the text count like any others.
    Bytes& Counted(const std::string& text) { return I(int32_t(text.size())).Masked(text); }
    // A fixed text field, zero-filled.
    Bytes& Field(const std::string& text, size_t size) {
        // resize also cuts a text longer than the field, so the layout after it never shifts.
        std::string field = text;
        field.resize(size, '\0');
        s += field;
        return *this;
    }
    // The padding is added before masking, so the filler zeros are masked along with the text.
    // Masking first and padding afterwards would give different bytes.
    Bytes& MaskedField(const std::string& text, size_t size) {
        std::string field = text;
        field.resize(size, '\0');
        return Masked(field);
    }
    // A current-layout cell record.
    Bytes& Cell(int32_t column, Word kind, const std::string& text = {}, int32_t isLast = 0, int32_t span = 1,
                const std::string& full = {}) {
        // An empty cell takes six words, 24 bytes: column, kind, a zero length, the last flag, the
        // span and another zero length.
        return I(column).I(kind).Counted(text).I(isLast).I(span).Counted(full);
    }
    // A cell record in the current layout, or in the wide one of versions
    // before 57 (texts in 1000-byte fields).
    Bytes& CellOfLayout(bool wide, int32_t column, Word kind, const std::string& text, int32_t isLast,
                        int32_t span, const std::string& full) {
        if (!wide) return Cell(column, kind, text, isLast, span, full);
        // Four words and two 1000-byte fields make 16 + 2000 = 2016 bytes. The texts go in
        // unmasked, whatever the flag of this object.
        return Is({column, kind}).Field(text, 1000).Is({isLast, span}).Field(full, 1000);
    }
    std::string s;

private:
    bool m_scrambled;
};

// No format version is set on the file, so the block has the layout the writer uses by default. A
// failed write is reported but does not stop the calling test.
std::string WriteBlock(CLadderProgram& program) {
    CMemFile mem;
    CScrambledFile file(mem);
    EXPECT_TRUE(program.Write(file));
    return mem.Data();
}

// The version has to be set before Read, which picks the layout by it. The position is taken after
// a failed read too, and the caller judges the result, so refusals can be tested with the same
// helper.
bool ReadBlock(CLadderProgram& program, const std::string& bytes, int32_t version,
               std::string* error = nullptr, int64_t* position = nullptr) {
    CMemFile mem(bytes);
    CScrambledFile file(mem);
    file.SetFormatVersion(version);
    bool ok = program.Read(file, error);
    if (position) *position = file.GetPosition();
    return ok;
}

// Every cell's text and full text, by row and column.
std::vector<std::string> CellTexts(const CLadderProgram& program) {
    // DescribeRows shows the text a cell displays, not its full text, so a round trip that lost a
    // full text would pass without this list.
    std::vector<std::string> out;
    for (const auto& row : program.rows)
        for (const auto& cell : row->cells)
            out.push_back(std::to_string(row->rowNumber) + "/" + std::to_string(cell->column) + " " +
                          cell->text + " | " + cell->fullText);
    return out;
}

// A normal row of empty cells of the old layouts.
void AppendOldEmptyRow(Bytes& b, int32_t number, int32_t cells, bool wide) {
    // A row is its number, cell count and kind, then the cell records, then one link word per
    // cell. The links come after the last cell, not beside each one.
    b.Is({number, cells, RowNormal});
    // Columns start at -1, so the cell at index c lies in column c - 1. Narrow records end after
    // the span; wide ones add a full text field.
    for (int32_t c = 0; c < cells; ++c) {
        b.Is({c - 1, CellEmpty}).Field("", wide ? 1000 : 100).Is({0, 1});
        if (wide) b.Field("", 1000);
    }
    for (int32_t c = 0; c < cells; ++c)
        b.I(0);
}

// The size adds up as 28 bytes of header, 12 of row head, 11 x 24 = 264 of empty cells, 11 x 4 =
// 44 of links and 20 of tail, 368 in all. The tail is four comment display flags and the column
// count, 10 for eleven cells because the cell in column -1 is not counted.
TEST(LadderBlockFormat, NewProgramWritesTheDocumentedBlock) {
    CLadderProgram program;
    Bytes expected;
    expected.Is({1, 0, 0, 0, 0, 0, 0});
    expected.Is({0, 11, RowNormal});
    for (int32_t c = -1; c <= 9; ++c)
        expected.Cell(c, CellEmpty);
    for (int i = 0; i < 11; ++i)
        expected.I(0);
    expected.Is({0, 0, 0, 0}).I(10);
    EXPECT_EQ(WriteBlock(program), expected.s);
    EXPECT_EQ(expected.s.size(), 368u);
}

// A comment row stores a cell count of 0 and a 2000-byte field in place of cells and links. It
// starts at byte 28, right after the seven header words, and takes 12 + 2000 bytes.
TEST(LadderBlockFormat, BlockCommentRowOccupiesAFixedField) {
    CLadderProgram program;
    BuildRows(program, {"*abcdef", "."});
    const std::string block = WriteBlock(program);
    Bytes row;
    row.Is({0, 0, RowBlockComment}).MaskedField("*abcdef", 2000);
    ASSERT_GE(block.size(), 28 + row.s.size());
    EXPECT_EQ(block.substr(28, row.s.size()), row.s);
}

// The project's writer hands over a comment in its code page's bytes (in
// that code page's scope); other writers may hand one over in characters,
// measured as the project's code page writes them. Either is cut to the
// field without splitting a character, and a long text of characters that
// take more bytes in memory than written still writes no more than the
// field holds.
TEST(LadderBlockFormat, OverlongCommentIsCutToTheFieldWithoutSplittingACharacter) {
    // The star and 1997 letters make 1998 bytes, so a two-byte character after them would fill all
    // 2000. The expected text drops that character whole: with at most 1999 bytes of text only
    // half of it would fit.
    const std::string x1997 = "*" + std::string(1997, 'x');
    std::string manyCharacters = "*";
    for (int i = 0; i < 1000; ++i)
        manyCharacters += "电";
    // bytesOf names the code page whose bytes the comment is in, and nullopt means it is in
    // characters. The second byte of the Big5 case, 0x71, is in the ASCII range, so the cut cannot
    // find character borders by looking at single bytes. The last case keeps 1 + 666 x 3 = 1999
    // bytes in memory, although a two-byte code page writes them as only 1 + 666 x 2 = 1333.
    struct Case {
        const char* what;
        std::optional<CodePage> bytesOf;
        std::string comment;
        std::string read;
    } cases[] = {
        {"GBK bytes", CodePage::Gbk936, x1997 + "\xB5\xE7", x1997},
        {"Big5 bytes", CodePage::Big5_950, x1997 + "\xB9\x71", x1997},
        {"characters", std::nullopt, x1997 + "电", x1997},
        {"characters longer in memory than the field", std::nullopt, manyCharacters,
         manyCharacters.substr(0, 1 + 666 * 3)},
    };
    for (const Case& c : cases) {
        CLadderProgram program;
        BuildRows(program, {c.comment, "."});
        std::string block;
        if (c.bytesOf) {
            // The scope covers the write alone. Reading happens outside it, which makes no
            // difference to the expected text since that is plain ASCII in these cases.
            const CodePageBytesScope scope(*c.bytesOf);
            block = WriteBlock(program);
        } else {
            block = WriteBlock(program);
        }
        CLadderProgram read;
        ASSERT_TRUE(ReadBlock(read, block, kCurrentFileFormatVersion)) << c.what;
        EXPECT_EQ(read.rows[0]->blockCommentText, c.read) << c.what;
    }
}

class LadderBlockRoundTrip : public ::testing::Test {
protected:
    // The tests compare against exact positions in these rows, so an inserted row or cell shifts
    // the indices used below and in the tests. Each rung has eleven cells, with index 0 in column
    // -1.
    void SetUp() override {
        // Two wrapped rungs (the second with a parallel branch), comments,
        // compiled networks, and MATH boxes whose last operand the box shows
        // shortened (8 bytes, and longer than one cell holds).
        BuildRows(program, {
                               "* Start of line",
                               ". X:X0 X:X1 X:X2 X:X3 X:X4 X:X5 X:X6 X:X7 - >:000",
                               "<Motor output",
                               ". >:000 X:X10 - - - - - - - (:Y0",
                               ". X:M0| X:M1 - - - - - - - >:001",
                               ". X:M2 . . . . . . . . .",
                               ". >:001 =:D>=#3 c:D0 C:K100 B:MOV#3 b:K1 e:D10#2 E: . (:Y2",
                               ". X:X20 - - - - - - B:MATH#3 b:D100 E:D1+D...",
                               ". X:X21 - - - - - - B:MATH#3 b:D101 E:D100...",
                               ". END . . . . . . . . .",
                               ". . . . . . . . . . .",
                           });
        // The first two numbers of a network are its first and last row. Rows 0 to 3 and row 9 are
        // compiled, and rows 4 to 6 form the separate range below; the reader refuses a block
        // whose ranges overlap each other or a network, so new entries must stay clear of these.
        program.compiledNetworks = {
            {0, 3, 0, 11, 7, 9, {"* Start of line", "LD X0", "AND X1", "<Motor output", "OUT Y0"}},
            {9, 9, 30, 30, 0, 0, {"END"}},
        };
        program.networkRanges = {{4, 6}};
        // Full texts are set by hand after BuildRows. For the MATH rows, index 9 is the middle
        // operand and index 10 the shortened end, whose full text is what the statement must use.
        program.rows[1]->cells[3]->fullText = "X2 full";
        program.rows[7]->cells[9]->fullText = "D100";
        program.rows[7]->cells[10]->fullText = "D1+D2*D3";
        program.rows[8]->cells[9]->fullText = "D101";
        program.rows[8]->cells[10]->fullText = "D100+D200*D3";
        program.commentDisplayFlags = {1, 0, 1, 1};
        // The cursor and header fields get differing values, so one that is dropped or swapped on
        // the way shows up in the comparison.
        program.cursorRow = 3;
        program.cursorColumn = 4;
        program.convertedRowCells = 11;
        program.headerImage[4] = 1234;
        program.maxColumns = 10;
        ASSERT_LADDER_CONSISTENT(program);
    }
    CLadderProgram program;
};

// Equal bytes alone would not catch a field that both writer and reader ignore, so the content is
// compared with the source as well. The extra tail proves that the reader stops at the end of its
// own block.
TEST_F(LadderBlockRoundTrip, WriteReadWriteGivesTheSameBytes) {
    const std::string first = WriteBlock(program);
    CLadderProgram read;
    std::string error;
    int64_t position = 0;
    ASSERT_TRUE(ReadBlock(read, first + "tail", kCurrentFileFormatVersion, &error, &position)) << error;
    EXPECT_EQ(position, int64_t(first.size())); // positioned after the block
    EXPECT_EQ(WriteBlock(read), first);

    EXPECT_EQ(DescribeRows(read), DescribeRows(program));
    EXPECT_EQ(CellTexts(read), CellTexts(program));
    // The statement is asked for at the box head, index 8, and must hold the last operand's full
    // text, not the shortened D100... shown in the cell.
    EXPECT_EQ(read.GetCellStatementText(*read.rows[8], *read.rows[8]->cells[8]), "MATH D101 D100+D200*D3");
    EXPECT_EQ(read.compiledNetworks, program.compiledNetworks);
    EXPECT_EQ(read.networkRanges, program.networkRanges);
    EXPECT_EQ(read.commentDisplayFlags, program.commentDisplayFlags);
    EXPECT_EQ(read.cursorRow, 3);
    EXPECT_EQ(read.cursorColumn, 4);
    EXPECT_EQ(read.convertedRowCells, 11);
    EXPECT_EQ(read.headerImage[4], 1234);
    EXPECT_EQ(read.maxColumns, 10);
    // The block stores one column count, and both column fields take it.
    EXPECT_EQ(read.pendingColumns, 10);
    // The rows use connectors 000 and 001, which makes 2 the next number.
    EXPECT_EQ(read.nextConnectorNumber, 2);
    // The groups come from the rows: the continuations join their networks.
    EXPECT_EQ(read.rowGroups, (std::vector<RowRange>{{0, 3}, {4, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}}));
    EXPECT_LADDER_CONSISTENT(read);
}

// A block many times the size the reader takes from the file at once, on
// disk with more of the file after it: its rows, cells and statements fall
// across the points where the reader refills its buffer.
TEST(LadderBlockFormat, LargeBlockOnDiskReadsWholeAndStopsAtItsEnd) {
    // Each of the 400 rounds adds four rows, a comment and a rung twice over, so the rows of round
    // n are 4n to 4n + 3. The networks built below rely on that.
    std::vector<std::string> rows;
    for (int32_t n = 0; n < 400; ++n) {
        rows.push_back("*network " + std::to_string(n));
        rows.push_back(". X:X" + std::to_string(n % 8) + "| - (:Y" + std::to_string(n % 8));
        rows.push_back("<output " + std::to_string(n));
        rows.push_back(". X:M" + std::to_string(n) + " - (:M" + std::to_string(n + 1000));
    }
    CLadderProgram program;
    BuildRows(program, rows);
    for (int32_t n = 0; n < 400; ++n) {
        // Network n covers exactly the four rows of its round and has 40 statements. The numbers
        // include negative ones, and statement lengths vary, with every seventh text empty, so
        // that records do not line up with any fixed buffer size.
        CompiledNetwork net{4 * n, 4 * n + 3, 40 * n, 40 * n + 39, n, -n, {}};
        for (int32_t s = 0; s < 40; ++s)
            net.statementTexts.push_back(s % 7 == 0 ? "" : "LD M" + std::string(size_t(s % 11), '1'));
        program.compiledNetworks.push_back(std::move(net));
    }
    const std::string block = WriteBlock(program);
    // Keeps the test meaningful: a block that shrank to fit one refill would no longer cross a
    // buffer border.
    ASSERT_GT(block.size(), 1'000'000u);
    test::TempDir dir;
    {
        // The inner scope ends the writing file before the same path is opened for reading.
        CFile out;
        ASSERT_TRUE(out.Open(dir.File("block"), CFile::modeWrite | CFile::modeCreate));
        ASSERT_TRUE(out.Write((block + "tail").data(), uint32_t(block.size() + 4)));
    }
    CScrambledFile file;
    ASSERT_TRUE(file.Open(dir.File("block"), CFile::modeRead));
    CLadderProgram read;
    std::string error;
    ASSERT_TRUE(read.Read(file, &error)) << error;
    // The file goes on after the block, so a reader that left the position at the end of its
    // buffer would fail here.
    EXPECT_EQ(file.GetPosition(), int64_t(block.size()));
    EXPECT_EQ(WriteBlock(read), block);
    EXPECT_EQ(read.rowGroups, program.rowGroups);
}

// Tries each proper prefix, from no bytes at all to one byte short. The target must still be a new
// program, one row of eleven cells, which means that content may be put in place only once the
// whole block has been read.
TEST_F(LadderBlockRoundTrip, EveryShortenedBlockIsRefusedAndChangesNothing) {
    const std::string block = WriteBlock(program);
    for (size_t length = 0; length < block.size(); ++length) {
        // A fresh target for each length keeps a change made by one failed read from being blamed
        // on the next.
        CLadderProgram target;
        std::string error;
        ASSERT_FALSE(ReadBlock(target, block.substr(0, length), kCurrentFileFormatVersion, &error)) << length;
        EXPECT_EQ(error, "The ladder program cannot be read: the file ends early.") << length;
        ASSERT_EQ(target.rowCount, 1) << length;
        EXPECT_EQ(target.rows[0]->cells.size(), 11u);
        EXPECT_LADDER_CONSISTENT(target);
    }
}

// The target starts with rows, a comment and a compiled network of its own, so content that was
// merged or left behind instead of replaced would show.
TEST_F(LadderBlockRoundTrip, ReadingReplacesThePreviousContent) {
    CLadderProgram target;
    BuildRows(target, {". X:X9 (:Y9", "*old", "."});
    target.compiledNetworks = {{0, 0, 0, 1, 0, 0, {"LD X9"}}};
    ASSERT_TRUE(ReadBlock(target, WriteBlock(program), kCurrentFileFormatVersion));
    EXPECT_EQ(DescribeRows(target), DescribeRows(program));
    EXPECT_EQ(target.compiledNetworks, program.compiledNetworks);
}

TEST(LadderBlockFormat, MalformedBlocksAreRefused) {
    // The header is seven words: the row count first, the network and range counts last, and four
    // words between them that are left at zero.
    auto header = [](int32_t rows, int32_t networks, int32_t ranges) {
        return Bytes().Is({rows, 0, 0, 0, 0, networks, ranges});
    };
    // Appends a row of two cells and their two links. The bytes are taken by value and returned,
    // so calls can be nested to add several rows: the inner call gives row 0, the outer one row 1.
    auto oneRow = [](Bytes b, int32_t number, Word kind) {
        b.Is({number, 2, RowNormal}).Cell(-1, kind).Cell(0, CellEmpty).Is({0, 0});
        return b;
    };
    // A row of one cell whose full text has the given length word, and no more.
    auto fullTextLength = [&](int32_t length) {
        // The list runs on from the row head into the cell's column and kind, then come its text,
        // last flag and span. The chosen length word is the last thing written, so a case can add
        // bytes after it or leave them out.
        return Bytes(header(1, 0, 0)).Is({0, 1, RowNormal, -1, CellEmpty}).Counted("X0").Is({0, 1, length});
    };
    // One network of one statement whose text has the given length word.
    auto statementLength = [&](int32_t length) {
        // The record is six numbers and four more words, then the statement count of 1. After that
        // come the statement's line kind and its length word.
        return oneRow(header(1, 1, 0), 0, CellEmpty).Is({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, length});
    };
    // One byte over 2^20 = 1048576. The cases supply all these bytes, so the refusal has to come
    // from the bound and not from the file ending early.
    const std::string overBound((1 << 20) + 1, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Cases that need it carry the closing words {0, 0, 0, 0, 10}, flags and column count, so that
    // the named fault is the only one in the block. The row count of 2000000 comes with no rows at
    // all, yet the reason given is the count, so it must be checked before rows are read. Ranges
    // are three words beginning with first and last row; networks and ranges together must not
    // share a row.
    const Case cases[] = {
        {"negative row count", header(-1, 0, 0).s, "its row count is out of range"},
        {"huge row count", header(2'000'000, 0, 0).s, "its row count is out of range"},
        {"negative cell count", Bytes(header(1, 0, 0)).Is({0, -5, RowNormal}).s,
         "cell count out of range: -5"},
        {"unknown cell kind", oneRow(header(1, 0, 0), 0, 19).Is({0, 0, 0, 0, 10}).s,
         "a ladder cell has an unknown kind"},
        {"rows out of order", oneRow(header(1, 0, 0), 3, CellEmpty).Is({0, 0, 0, 0, 10}).s,
         "its rows are out of order"},
        {"cell out of its column", Bytes(header(1, 0, 0)).Is({0, 1, RowNormal}).Cell(4, CellEmpty).I(0).s,
         "a ladder cell is out of its column"},
        {"text length too large", Bytes(header(1, 0, 0)).Is({0, 1, RowNormal, -1, CellEmpty, 0x7FFFFFFF}).s,
         "text length out of range: 2147483647"},
        {"negative full text length", fullTextLength(-1).Is({0, 0, 0, 0, 0, 0, 0, 10}).s,
         "text length out of range: -1"},
        {"full text over the bound with its bytes there",
         fullTextLength(int32_t(overBound.size())).s + overBound, "text length out of range: 1048577"},
        {"full text cut off", fullTextLength(3).s + "ab", "the file ends early"},
        {"links cut off",
         Bytes(header(1, 0, 0)).Is({0, 2, RowNormal}).Cell(-1, CellEmpty).Cell(0, CellEmpty).I(0).s,
         "the file ends early"},
        {"range outside the rows", oneRow(header(1, 0, 1), 0, CellEmpty).Is({0, 4, 0}).Is({0, 0, 0, 0, 10}).s,
         "its network lists do not fit its rows"},
        {"ranges overlapping",
         oneRow(oneRow(header(2, 0, 2), 0, CellEmpty), 1, CellEmpty)
             .Is({0, 1, 0, 1, 1, 0})
             .Is({0, 0, 0, 0, 10})
             .s,
         "its network lists do not fit its rows"},
        {"range overlapping a compiled network",
         oneRow(oneRow(header(2, 1, 1), 0, CellEmpty), 1, CellEmpty)
             .Is({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0})
             .Is({1, 1, 0})
             .Is({0, 0, 0, 0, 10})
             .s,
         "its network lists do not fit its rows"},
        {"network ending before it starts",
         oneRow(oneRow(header(2, 2, 0), 0, CellEmpty), 1, CellEmpty)
             .Is({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
             .Is({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0})
             .Is({0, 0, 0, 0, 10})
             .s,
         "its network lists do not fit its rows"},
        {"range and network starting at one row",
         oneRow(oneRow(header(2, 1, 1), 0, CellEmpty), 1, CellEmpty)
             .Is({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
             .Is({0, 1, 0})
             .Is({0, 0, 0, 0, 10})
             .s,
         "its network lists do not fit its rows"},
        {"negative statement count",
         oneRow(header(1, 1, 0), 0, CellEmpty).Is({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1}).s,
         "statement count out of range: -1"},
        {"huge statement count",
         oneRow(header(1, 1, 0), 0, CellEmpty)
             .Is({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2'000'000})
             .Is({0, 0, 0, 0, 10})
             .s,
         "statement count out of range: 2000000"},
        {"negative statement text length", statementLength(-2).Is({0, 0, 0, 0, 10}).s,
         "text length out of range: -2"},
        {"statement text over the bound with its bytes there",
         statementLength(int32_t(overBound.size())).s + overBound, "text length out of range: 1048577"},
        {"statement text cut off", statementLength(3).s + "ab", "the file ends early"},
        {"column count out of range", oneRow(header(1, 0, 0), 0, CellEmpty).Is({0, 0, 0, 0, 1000}).s,
         "column count out of range: 1000"},
    };
    for (const Case& c : cases) {
        CLadderProgram program;
        std::string error;
        EXPECT_FALSE(ReadBlock(program, c.bytes, kCurrentFileFormatVersion, &error)) << c.what;
        // The reader wraps each reason in the same sentence, so the table holds only the part that
        // differs.
        EXPECT_EQ(error, std::string("The ladder program cannot be read: ") + c.reason + ".") << c.what;
        // One row is what a new program has, so this shows that nothing of the refused block was
        // taken over.
        EXPECT_EQ(program.rowCount, 1) << c.what;
    }
}

TEST(LadderBlockFormat, StoredRangesOutOfOrderAreReadSorted) {
    // A range stored at the front of the list, after ranges below it.
    Bytes b;
    // Three rows, no networks and two ranges.
    b.Is({3, 0, 0, 0, 0, 0, 2});
    for (int32_t row = 0; row < 3; ++row) {
        b.Is({row, 2, RowNormal}).Cell(-1, CellEmpty).Cell(0, CellEmpty).Is({0, 0});
    }
    // The records are {2, 2, 0} and {0, 1, 0}, first and last row leading each, so the later range
    // is stored first. The order alone is no reason to refuse, unlike an overlap. The column count
    // is 1 for two cells.
    b.Is({2, 2, 0, 0, 1, 0}).Is({0, 0, 0, 0, 1});
    CLadderProgram program;
    std::string error;
    ASSERT_TRUE(ReadBlock(program, b.s, kCurrentFileFormatVersion, &error)) << error;
    EXPECT_EQ(program.networkRanges, (std::vector<RowRange>{{0, 1}, {2, 2}}));
    EXPECT_LADDER_CONSISTENT(program);
}

// The block itself is sound, so only the version can cause the refusal. 86 is one above 85, the
// newest version the tests here read, and the other two lie below version 1.
TEST(LadderBlockFormat, VersionsOutsideTheKnownOnesAreRefused) {
    CLadderProgram source;
    const std::string block = WriteBlock(source);
    for (int32_t version : {0, -3, 86}) {
        CLadderProgram program;
        EXPECT_FALSE(ReadBlock(program, block, version)) << version;
    }
}

TEST(LadderBlockFormat, VersionWithoutColumnCountTakesItFromTheWidestRow) {
    // Version 60: current cells, comment flags, no column count.
    Bytes b;
    b.Is({2, 0, 0, 0, 0, 0, 0});
    for (int32_t row = 0; row < 2; ++row) {
        // Row 0 has eleven cells and row 1 only eight, so the widest row gives 11 - 1 = 10
        // columns.
        const int32_t cells = row == 0 ? 11 : 8;
        b.Is({row, cells, RowNormal});
        for (int32_t c = 0; c < cells; ++c)
            b.Cell(c - 1, CellEmpty);
        for (int32_t c = 0; c < cells; ++c)
            b.I(0);
    }
    b.Is({0, 0, 0, 0});
    CLadderProgram program;
    // A new program already has 10 columns; starting from 7 shows that the 10 comes from the rows
    // and not from the default.
    program.maxColumns = 7;
    ASSERT_TRUE(ReadBlock(program, b.s, 60));
    EXPECT_EQ(program.maxColumns, 10);
    EXPECT_EQ(program.pendingColumns, 10);
    EXPECT_EQ(program.rows[1]->cells.size(), 11u); // the narrow row is widened
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderBlockFormat, CellRecordLayoutFollowsTheVersion) {
    struct Case {
        int32_t version;
        size_t cellBytes;
    };
    // The size does not grow steadily with the version: 10 is narrow, 30 wide, 50 narrow again and
    // 55 wide. A narrow record is 16 + 100 = 116 bytes, a wide one 16 + 2 x 1000 = 2016.
    for (Case c : {Case{50, 116}, Case{10, 116}, Case{30, 2016}, Case{55, 2016}}) {
        const bool wide = c.cellBytes == 2016;
        Bytes b(false);
        // Seven header words are followed at once by the row's number, cell count and kind.
        b.Is({1, 0, 0, 0, 0, 0, 0, 0, 3, RowNormal});
        b.Is({-1, CellLabel}).Field("P5", wide ? 1000 : 100).Is({0, 1});
        if (wide) b.Field("", 1000);
        b.Is({0, CellBoxEnd}).Field("D0", wide ? 1000 : 100).Is({1, 1});
        if (wide) b.Field("D0 full", 1000);
        b.Is({1, CellCoil}).Field("Y0", wide ? 1000 : 100).Is({0, 1});
        if (wide) b.Field("", 1000);
        b.Is({0, 0, 0});
        b.Is({0, 0, 0, 0}); // comment display flags
        // Checks the hand-made bytes before the reader sees them: header, row head, three cells,
        // three links and four flags. These versions store no column count, so the expected 2
        // below is derived from three cells.
        ASSERT_EQ(b.s.size(), 28 + 12 + 3 * c.cellBytes + 12 + 16) << c.version;
        CLadderProgram program;
        std::string error;
        ASSERT_TRUE(ReadBlock(program, b.s, c.version, &error)) << c.version << error;
        EXPECT_EQ(DescribeRows(program), (std::vector<std::string>{"L:P5 E:D0 (:Y0"}));
        // Narrow records have no place for a full text, so it reads as empty.
        EXPECT_EQ(program.rows[0]->cells[1]->fullText, wide ? "D0 full" : "");
        EXPECT_EQ(program.maxColumns, 2);
    }
}

// Both versions share the layout with counted texts, and only the masking differs. Applying the
// wrong rule to either would turn Y7 into other characters.
TEST(LadderBlockFormat, CountedTextsAreMaskedFromVersion58) {
    for (int32_t version : {57, 58}) {
        Bytes b(version >= 58);
        b.Is({1, 0, 0, 0, 0, 0, 0, 0, 2, RowNormal});
        b.Cell(-1, CellEmpty).Cell(0, CellCoil, "Y7").Is({0, 0}).Is({0, 0, 0, 0});
        CLadderProgram program;
        ASSERT_TRUE(ReadBlock(program, b.s, version)) << version;
        EXPECT_EQ(program.rows[0]->cells[1]->text, "Y7") << version;
    }
}

TEST(LadderBlockFormat, CountedTextsAreReadWholePastZeroBytes) {
    // The explicit lengths are needed because a string built from a plain literal stops at its
    // first zero byte. 5 counts X0, the zero and Y1. Reading by length word must keep what follows
    // the zero, and a text made only of zeros must not become empty.
    const std::string text("X0\0Y1", 5);
    const std::string full("D1+D2\0*D3", 9);
    const std::vector<std::string> statements = {std::string("LD X0\0AND X1", 12), std::string(3, '\0')};
    CLadderProgram program;
    BuildRows(program, {". X:X0 (:Y0", ". . ."});
    program.rows[0]->cells[1]->text = text;
    program.rows[0]->cells[1]->fullText = full;
    program.compiledNetworks = {{0, 0, 0, 1, 0, 0, statements}};
    const std::string block = WriteBlock(program);
    CLadderProgram read;
    std::string error;
    ASSERT_TRUE(ReadBlock(read, block, kCurrentFileFormatVersion, &error)) << error;
    EXPECT_EQ(read.rows[0]->cells[1]->text, text);
    EXPECT_EQ(read.rows[0]->cells[1]->fullText, full);
    ASSERT_EQ(read.compiledNetworks.size(), 1u);
    EXPECT_EQ(read.compiledNetworks[0].statementTexts, statements);
    EXPECT_EQ(WriteBlock(read), block);
}

TEST(LadderBlockFormat, OldStatementFieldsAreSizedByVersionAndLineKind) {
    struct Case {
        int32_t version;
        // A comment line, kind 4, has a 1000-byte field in each version that stores kinds; a plain
        // line, kind 1, has 100 bytes in versions 10 and 50 but 1000 in 30. Version 3 stores no
        // kind word, so both its fields are 100 bytes, comment or not.
        std::vector<std::pair<int32_t, size_t>> statements; // line kind, field size (kind -1: none)
    };
    const Case cases[] = {
        {10, {{4, 1000}, {1, 100}}},
        {50, {{4, 1000}, {1, 100}}},
        {30, {{4, 1000}, {1, 1000}}},
        {3, {{-1, 100}, {-1, 100}}},
    };
    const std::vector<std::string> texts = {"*Pump", "LD X0"};
    for (const Case& c : cases) {
        Bytes b(false);
        b.Is({1, 0, 0, 0, 0, 1, 0});
        // The cells before the network must follow the version too, or the reader would look for
        // the network at the wrong offset. Of the versions tried, only 30 has wide cells.
        AppendOldEmptyRow(b, 0, 2,
                          (c.version >= 19 && c.version <= 47) || (c.version >= 54 && c.version <= 56));
        // Six numbers, 16 further bytes and the statement count make up the head of the record.
        // The 16 bytes have no counterpart in the expected network.
        b.Is({0, 0, 4, 5, 6, 7}).Field("", 16).I(2);
        for (size_t i = 0; i < 2; ++i) {
            if (c.statements[i].first >= 0) b.I(c.statements[i].first);
            b.Field(texts[i], c.statements[i].second);
        }
        // Version 3 ends after its networks; the versions from 4 on tried here add the four
        // comment display flags.
        if (c.version >= 4) b.Is({0, 0, 0, 0});
        CLadderProgram program;
        std::string error;
        ASSERT_TRUE(ReadBlock(program, b.s, c.version, &error)) << c.version << error;
        ASSERT_EQ(program.compiledNetworks.size(), 1u);
        EXPECT_EQ(program.compiledNetworks[0], (CompiledNetwork{0, 0, 4, 5, 6, 7, texts})) << c.version;
    }
}

// The head is only four words: first row, last row, statement count and one more number, here 77,
// which lands in the fifth field while the others become 0. Statements are bare 1000-byte fields
// without a kind word. No display flags follow, so they read as zero.
TEST(LadderBlockFormat, VersionOneNetworksHaveAShortHead) {
    Bytes b(false);
    b.Is({1, 0, 0, 0, 0, 1, 0});
    AppendOldEmptyRow(b, 0, 2, false);
    b.Is({0, 0, 2, 77}).Field("LD X0", 1000).Field("OUT Y0", 1000);
    CLadderProgram program;
    std::string error;
    ASSERT_TRUE(ReadBlock(program, b.s, 1, &error)) << error;
    ASSERT_EQ(program.compiledNetworks.size(), 1u);
    EXPECT_EQ(program.compiledNetworks[0], (CompiledNetwork{0, 0, 0, 0, 77, 0, {"LD X0", "OUT Y0"}}));
    EXPECT_EQ(program.commentDisplayFlags, (std::array<int32_t, 4>{}));
}

TEST(LadderBlockFormat, CommentDisplayFlagsAreStoredInTheirOwnOrder) {
    CLadderProgram program;
    program.commentDisplayFlags = {10, 11, 12, 13};
    const std::string block = WriteBlock(program);
    // The last 20 bytes are four flags and the column count, so the flags start 20 from the end.
    // Index 3 is written first, then 1, 0 and 2, which turns 10, 11, 12, 13 into 13, 11, 10, 12.
    // Four different values make any swap visible.
    EXPECT_EQ(block.substr(block.size() - 20, 16), Bytes().Is({13, 11, 10, 12}).s);
}

// Restoring puts the full text in place of the shortened one. D1+D2 and the 8-byte D1+D2*D3 fit in
// one cell, while the 12-byte D100+D200*D3 takes two, an operand cell of span 2 and an empty box
// end. Version 85 keeps the dots in the cell and has the longer text only as its full text.
TEST(LadderBlockFormat, ShortenedBoxEndsAreRestoredOnlyInBlocksOfOlderWriters) {
    struct Case {
        int32_t version;
        std::string shown;
        std::string full;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {30, "D1...", "D100+D200*D3", {". B:MATH#3 b:K0 e:D100+D200*D3#2 E:"}},
        {30, "D1...", "D1+D2", {". B:MATH#3 b:K0 E:D1+D2"}},
        // Blocks of older writers are restored even in the form the current
        // box placement gives; only current blocks are read as written.
        {84, "D100...", "D100+D200*D3", {". B:MATH#3 b:K0 e:D100+D200*D3#2 E:"}},
        {84, "D1+D...", "D1+D2*D3", {". B:MATH#3 b:K0 E:D1+D2*D3"}},
        {85, "D100...", "D100+D200*D3", {". B:MATH#3 b:K0 E:D100..."}},
        {85, "D1...", "D1+D2", {". B:MATH#3 b:K0 E:D1..."}},
    };
    for (const Case& c : cases) {
        // Cells of version 30 are wide and unmasked; versions 84 and 85 have counted, masked
        // texts. One flag settles both, which holds for these versions but not for 57, whose
        // counted texts are unmasked.
        const bool wide = c.version < 57;
        Bytes b(!wide);
        auto cell = [&](int32_t column, Word kind, const std::string& text, int32_t isLast, int32_t span,
                        const std::string& full) {
            b.CellOfLayout(wide, column, kind, text, isLast, span, full);
        };
        b.Is({1, 0, 0, 0, 0, 0, 0, 0, 4, RowNormal});
        cell(-1, CellEmpty, "", 0, 1, "");
        cell(0, CellBoxHead, "MATH", 0, 3, "");
        cell(1, CellBoxMiddle, "K0", 0, 1, "");
        cell(2, CellBoxEnd, c.shown, 1, 1, c.full);
        b.Is({0, 0, 0, 0}).Is({0, 0, 0, 0});
        // Only the newer layout ends with a column count, 3 for the four cells stored.
        if (!wide) b.I(3);
        CLadderProgram program;
        std::string error;
        ASSERT_TRUE(ReadBlock(program, b.s, c.version, &error)) << c.version << error;
        EXPECT_EQ(DescribeRows(program), c.rows) << c.version;
        // The full text stays at index 3 in each case, even when the operand is spread over two
        // cells, because the first of the two takes the place of the old box end.
        EXPECT_EQ(program.rows[0]->cells[3]->fullText, c.full) << c.version;
        EXPECT_LADDER_CONSISTENT(program);
    }
}

// A box end restored to its two cells makes its row the widest: the other
// rows are widened to it, and a block without a column count takes it.
TEST(LadderBlockFormat, RestoredBoxEndWidensTheOtherRows) {
    // Version 30 has to derive the column count and version 84 stores it. Both must arrive at 4,
    // from 5 cells after the split, so the count can be derived only after box ends are restored.
    for (int32_t version : {30, 84}) {
        const bool wide = version < 57;
        Bytes b(!wide);
        auto cell = [&](int32_t column, Word kind, const std::string& text, int32_t isLast, int32_t span,
                        const std::string& full) {
            b.CellOfLayout(wide, column, kind, text, isLast, span, full);
        };
        b.Is({2, 0, 0, 0, 0, 0, 0, 0, 4, RowNormal});
        cell(-1, CellEmpty, "", 0, 1, "");
        cell(0, CellBoxHead, "MATH", 0, 3, "");
        cell(1, CellBoxMiddle, "K0", 0, 1, "");
        cell(2, CellBoxEnd, "D1...", 1, 1, "D100+D200*D3");
        // Closes row 0 with its four links and opens row 1, which also has four cells in the file
        // and must be given a fifth.
        b.Is({0, 0, 0, 0}).Is({1, 4, RowNormal});
        for (int32_t column = -1; column < 3; ++column)
            cell(column, CellEmpty, "", 0, 1, "");
        b.Is({0, 0, 0, 0}).Is({0, 0, 0, 0});
        if (!wide) b.I(4);
        CLadderProgram program;
        std::string error;
        ASSERT_TRUE(ReadBlock(program, b.s, version, &error)) << version << error;
        EXPECT_EQ(program.rows[0]->CellCount(), 5) << version;
        EXPECT_EQ(program.rows[1]->CellCount(), 5) << version;
        EXPECT_EQ(program.maxColumns, 4) << version;
        EXPECT_LADDER_CONSISTENT(program);
    }
}

// The message is a notice and not a refusal: WriteBlock still expects the write to succeed, and
// all 1200 bytes must come back. It must appear exactly once for the one long statement.
TEST(LadderBlockFormat, LongStatementsAreReportedAndWrittenWhole) {
    // The scripted services have to exist before the write, since they record the message it
    // shows.
    test::ScriptedUiServices ui;
    CLadderProgram program;
    program.compiledNetworks = {{0, 0, 0, 0, 0, 0, {std::string(1200, 'A')}}};
    const std::string block = WriteBlock(program);
    EXPECT_EQ(ui.shown, (std::vector<std::string>{"ERROR1"}));
    CLadderProgram read;
    ASSERT_TRUE(ReadBlock(read, block, kCurrentFileFormatVersion));
    EXPECT_EQ(read.compiledNetworks[0].statementTexts[0].size(), 1200u);
}

} // namespace
} // namespace qv
