/*
 * Pins the byte layout of a stored instruction list block and what reading one does to a program.
 * Helpers build the expected bytes by hand: row count, selected line, 1008-byte records, then the
 * comments flag. The scrambled path wraps a CMemFile in a CScrambledFile, so the tests can still
 * look at the raw bytes and the position underneath.
 */
#include "ILTestSupport.h"

#include "core/file/CScrambledFile.h"
#include "platform/CodePage.h"

namespace qv {
namespace {

using test::Comment;
using test::Statement;

// Shifting puts the low byte first whatever the host's byte order: 7 becomes 07 00 00 00. The
// unsigned cast gives negative values a defined pattern, so -5 becomes FB FF FF FF.
std::string Int32Bytes(int32_t v) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[size_t(i)] = char(uint32_t(v) >> (8 * i));
    return b;
}

// Kind sits at offset 0, step count at 4 and text from 8. Padding to 1008 leaves 1000 bytes for
// the text and its terminator; a longer text would be cut here without one.
std::string RecordBytes(int32_t kind, int32_t steps, const std::string& text) {
    std::string record = Int32Bytes(kind) + Int32Bytes(steps) + text;
    record.resize(1008, '\0');
    return record;
}

// XOR with one constant byte keeps the length and undoes itself when applied twice. Taking the
// bytes by value leaves the caller's record unmasked.
std::string Masked(std::string bytes) {
    for (char& c : bytes)
        c = char(c ^ kScrambleKey);
    return bytes;
}

// EXPECT is used because a fatal ASSERT needs a function returning void; after a failed write the
// bytes written so far are still returned.
std::string WriteScrambledBlock(const CBooleanProgram& program) {
    CMemFile mem;
    CScrambledFile file(mem);
    EXPECT_TRUE(program.Write(file));
    return mem.Data();
}

std::string WritePlainBlock(const CBooleanProgram& program) {
    CMemFile mem;
    EXPECT_TRUE(program.WritePlain(mem));
    return mem.Data();
}

class ILProgramBlock : public test::ILProgramTest {};

// With no rows there is no record to mask, so both forms give the same 12 bytes.
TEST_F(ILProgramBlock, EmptyProgramIsHeaderAndCommentsFlag) {
    program.selectedLine = 7;
    program.commentsShown = 1;
    EXPECT_EQ(WriteScrambledBlock(program), Int32Bytes(0) + Int32Bytes(7) + Int32Bytes(1));
    EXPECT_EQ(WritePlainBlock(program), Int32Bytes(0) + Int32Bytes(7) + Int32Bytes(1));
}

TEST_F(ILProgramBlock, OneStatementRecordLayout) {
    program.Rows() = {Statement("LD X000", 1)};
    const std::string record = RecordBytes(1, 1, "LD X000");
    ASSERT_EQ(record.substr(8, 8), std::string("LD X000\0", 8));
    // The seven characters fill bytes 8 to 14, so the search starts at the terminator: 1008 - 15 =
    // 993 bytes must be zero.
    EXPECT_EQ(record.find_first_not_of('\0', 15), std::string::npos) << "993 zero bytes after the text";

    const std::string header = Int32Bytes(1) + Int32Bytes(0);
    EXPECT_EQ(WritePlainBlock(program), header + record + Int32Bytes(0));
    EXPECT_EQ(WriteScrambledBlock(program), header + Masked(record) + Int32Bytes(0))
        << "only the row record is masked";
}

TEST_F(ILProgramBlock, WriteReadWriteIsByteIdentical) {
    CBooleanProgram source;
    // Bytes above 0x7F and a line break sit inside this text; neither may be altered or end it.
    source.Rows() = {Comment(BoolRowBlockComment, "*\xD6\xD0\xCE\xC4\r\nline two"),
                     Statement("LD X000", 1),
                     Comment(BoolRowDeviceComment, ";X000=START"),
                     Statement("MOV K10 D0", 5),
                     Comment(BoolRowOutputComment, "<motor"),
                     Statement("END", 1)};
    source.selectedLine = 3;
    source.commentsShown = 1;

    for (bool scrambled : {true, false}) {
        const std::string first = scrambled ? WriteScrambledBlock(source) : WritePlainBlock(source);
        // Header, six records and flag: 8 + 6048 + 4 = 6060 bytes.
        ASSERT_EQ(first.size(), 8 + 6 * 1008 + 4u);
        // The extra bytes make a reader that runs past its own block fail the position check.
        CMemFile mem(first + "next block");
        CScrambledFile file(mem);
        CBooleanProgram copy;
        std::string error;
        ASSERT_TRUE(scrambled ? copy.Read(file, &error)
                              : copy.ReadPlain(mem, kCurrentFileFormatVersion, &error))
            << error;
        EXPECT_EQ(copy.Rows(), source.Rows());
        EXPECT_EQ(copy.selectedLine, 3);
        EXPECT_EQ(copy.commentsShown, 1);
        EXPECT_EQ(copy.hasErrors, 0);
        EXPECT_EQ(mem.GetPosition(), int64_t(first.size())) << "positioned after the block";
        EXPECT_EQ(scrambled ? WriteScrambledBlock(copy) : WritePlainBlock(copy), first);
    }
}

TEST_F(ILProgramBlock, OlderFormatVersions) {
    CBooleanProgram source;
    source.Rows() = {Statement("LD X000", 1)};
    source.commentsShown = 1;
    {
        // The file's version gates what is read, never what is written.
        CMemFile out;
        CScrambledFile file(out);
        file.SetFormatVersion(3);
        ASSERT_TRUE(source.Write(file));
        EXPECT_EQ(out.Data(), WriteScrambledBlock(source)) << "the current layout, comments flag included";
    }
    for (bool scrambled : {true, false}) {
        // No comments flag before version 4; files before version 58 hold
        // their records unmasked.
        CMemFile mem(Int32Bytes(1) + Int32Bytes(0) + RecordBytes(1, 1, "LD X000") + "next");
        CScrambledFile file(mem);
        file.SetFormatVersion(3);
        CBooleanProgram copy;
        ASSERT_TRUE(scrambled ? copy.Read(file) : copy.ReadPlain(mem, 3)) << scrambled;
        // Ignoring the version would take the four bytes of "next" for the flag, giving a nonzero
        // value here and position 1020 instead of 1016.
        EXPECT_EQ(copy.commentsShown, 0) << "keeps the value of a new program";
        EXPECT_EQ(copy.Rows()[0].text, "LD X000");
        EXPECT_EQ(mem.GetPosition(), 8 + 1008);
    }
    {
        CMemFile mem(Int32Bytes(1) + Int32Bytes(0) + RecordBytes(1, 1, "OUT Y000") + Int32Bytes(1));
        CScrambledFile file(mem);
        // 57 lies between the two limits: the record is still unmasked, but the flag is already
        // there.
        file.SetFormatVersion(57);
        CBooleanProgram copy;
        ASSERT_TRUE(copy.Read(file));
        EXPECT_EQ(copy.Rows()[0].text, "OUT Y000");
        EXPECT_EQ(copy.commentsShown, 1);
    }
}

TEST_F(ILProgramBlock, ReadingMarksStatementsTheLibraryRejects) {
    CMemFile mem(Int32Bytes(3) + Int32Bytes(0) + RecordBytes(1, 1, "LD X000") + RecordBytes(1, 1, "BAD X1") +
                 RecordBytes(BoolRowDeviceComment, -1, ";BAD=x") + Int32Bytes(0));
    ASSERT_TRUE(program.ReadPlain(mem, kCurrentFileFormatVersion));
    ASSERT_EQ(program.RowCount(), 3);
    EXPECT_EQ(program.Rows()[0].extra, 0);
    // TextEntry starts with the step count and then the kind, the reverse of the stored record.
    // Only the last field, the mark, shows the rejection.
    EXPECT_EQ(program.Rows()[1], (TextEntry{1, BoolRowStatement, "BAD X1", 1}))
        << "step count kept as stored";
    EXPECT_EQ(program.Rows()[2].extra, 0) << "comment rows are not validated";
    EXPECT_EQ(program.hasErrors, 1);

    CMemFile valid(Int32Bytes(1) + Int32Bytes(0) + RecordBytes(1, 1, "LD X000") + Int32Bytes(0));
    ASSERT_TRUE(program.ReadPlain(valid, kCurrentFileFormatVersion));
    EXPECT_EQ(program.hasErrors, 1) << "reading never clears the flag";
}

// A refused block leaves the program exactly as it was: rows, selected line,
// comments flag and error flag.
TEST_F(ILProgramBlock, ShortOrMalformedBlocksAreRefused) {
    // The rejected statement and the selected line of 4 are deliberate: a reader that stored
    // values as it went would leave hasErrors at 1 or selectedLine at 4 when the block later turns
    // out short.
    const std::string good = Int32Bytes(2) + Int32Bytes(4) + RecordBytes(1, 1, "BAD X1") +
                             RecordBytes(1, 1, "OUT Y000") + Int32Bytes(1);
    // The 1000 text bytes are full of letters. The block has the right length otherwise, so the
    // missing terminator is the one reason to refuse it.
    std::string unterminated = Int32Bytes(1) + Int32Bytes(0) + Int32Bytes(1) + Int32Bytes(1) +
                               std::string(1000, 'A') + Int32Bytes(0);
    struct Case {
        const char* what;
        // The cuts fall inside a field: 6 bytes end within the selected line, 8 + 1008 + 500 =
        // 1516 within the second record, and 8 + 2016 + 2 = 2026 halfway through the flag.
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header cut", good.substr(0, 6)},
        {"second record cut", good.substr(0, 8 + 1008 + 500)},
        {"comments flag missing", good.substr(0, 8 + 2 * 1008 + 2)},
        {"row count larger than the rows",
         Int32Bytes(1000000) + Int32Bytes(0) + RecordBytes(1, 1, "LD X000")},
        {"text without terminator", unterminated},
        {"negative row count", Int32Bytes(-5) + Int32Bytes(2) + Int32Bytes(1)},
    };
    for (const Case& c : cases) {
        CBooleanProgram p;
        p.Rows() = {Statement("OLD")};
        p.selectedLine = 9;
        CMemFile mem(c.bytes);
        std::string error;
        EXPECT_FALSE(p.ReadPlain(mem, kCurrentFileFormatVersion, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(p.Rows(), std::vector<TextEntry>{Statement("OLD")}) << c.what << ": nothing half-loaded";
        EXPECT_EQ(p.selectedLine, 9) << c.what;
        EXPECT_EQ(p.commentsShown, 0) << c.what;
        EXPECT_EQ(p.hasErrors, 0) << c.what;
    }
}

TEST_F(ILProgramBlock, OverlongTextIsCutAtTheRecordLimitBetweenCharacters) {
    // The star and 997 letters take 998 bytes. The next character needs two, which would fill byte
    // 1000 and leave no room for the terminator, so it is dropped whole. The second text has
    // single bytes and is cut at 999.
    program.Rows() = {Comment(BoolRowBlockComment, "*" + std::string(997, 'a') + "\xD6\xD0" + "tail"),
                      Comment(BoolRowBlockComment, std::string(1200, 'b'))};
    // The cut depends on the code page in force: under 936 the bytes D6 D0 are one character, so
    // the scope has to cover the write.
    const CodePageBytesScope written(CodePage::Gbk936);
    CMemFile mem(WritePlainBlock(program));
    CBooleanProgram copy;
    ASSERT_TRUE(copy.ReadPlain(mem, kCurrentFileFormatVersion));
    EXPECT_EQ(copy.Rows()[0].text, "*" + std::string(997, 'a')) << "the double-byte character would not fit";
    EXPECT_EQ(copy.Rows()[1].text, std::string(999, 'b'));
}

} // namespace
} // namespace qv
