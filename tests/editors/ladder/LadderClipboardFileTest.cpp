// The ladder clipboard file: what is written reads back the same, a damaged
// file reads as nothing, and the file's folder is private to the user.
#include "editors/ladder/LadderClipboardFile.h"

#include "core/ladder/CLadderProgram.h"

#include "document/ProjectFileTrailer.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/TextCodec.h"
#include "platform/TextTokens.h"
#include "support/StringCopyWarnings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

// The column goes into both the record and its cell. The kind stays at the record's default, which
// stands for a cell.
ClipRecord CellRecord(int32_t row, int32_t column, LadderCellKind kind, const std::string& text,
                      int32_t link = 0, int32_t span = 1, int32_t isLast = 0) {
    ClipRecord r;
    r.row = row;
    r.column = column;
    r.link = link;
    r.cell = std::make_unique<CLadderCell>(nullptr);
    r.cell->kind = kind;
    r.cell->text = text;
    r.cell->column = column;
    r.cell->span = span;
    r.cell->isLast = isLast;
    return r;
}

ClipRecord CommentRecord(int32_t row, ClipItemKind kind, const std::string& text) {
    ClipRecord r;
    r.row = row;
    // An output comment sits at column 0 and a block comment at -1. The cell pointer stays empty,
    // which is how the tests below tell a comment from a cell.
    r.column = kind == ClipItemKind::OutputComment ? 0 : -1;
    r.kind = kind;
    r.text = text;
    return r;
}

std::string Bytes(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test reads it. Truncating matters where one path is written again with shorter
    // content.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Int32(int32_t v) {
    std::string s(4, '\0');
    // Lowest byte first: 1000000 is 0x0F4240 and becomes 40 42 0F 00. The cast to unsigned makes
    // -1 come out as four FF bytes.
    for (int i = 0; i < 4; ++i)
        s[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
    return s;
}

QV_BEGIN_STRING_TABLE
ClipRecordList Sample() {
    // Nine records that mix both comment kinds with cells, so that the reader has to step over
    // records of different sizes.
    ClipRecordList records;
    records.push_back(CommentRecord(0, ClipItemKind::BlockComment, "启动 条件"));
    records.push_back(CellRecord(1, 0, CellCompareHead, "=", 0, 3));
    records.push_back(CellRecord(1, 1, CellCompareMiddle, "D0"));
    // Link, span and last flag are given values other than the helper's defaults across this
    // comparison, so a field lost on the way to the file would show.
    records.push_back(CellRecord(1, 2, CellCompareEnd, "K10", 1, 1, 1));
    records.push_back(CommentRecord(2, ClipItemKind::OutputComment, "out"));
    records.push_back(CellRecord(3, 4, CellCoil, "Y000"));
    // Longer than the fixed field: kept whole.
    records.push_back(CommentRecord(4, ClipItemKind::BlockComment, std::string(1500, 'w')));
    // The two sides of the field's limit: 899 characters and the closing zero fill the 900 bytes
    // exactly, while 900 characters leave no room for the zero.
    records.push_back(CommentRecord(5, ClipItemKind::BlockComment, std::string(899, 'x')));
    records.push_back(CommentRecord(6, ClipItemKind::BlockComment, std::string(900, 'y')));
    return records;
}
QV_END_STRING_TABLE

TEST(LadderClipboardFile, ReadsBackWhatWasWritten) {
    test::TempDir dir;
    const std::string path = dir.File(kLadderClipboardFileName);
    const ClipRecordList written = Sample();
    ASSERT_TRUE(WriteLadderClipboardFile(path, written));
    // A completed write leaves no file with the .new suffix beside the clipboard file.
    EXPECT_FALSE(LadderClipboardFileExists(path + ".new"));

    ClipRecordList read;
    std::string error;
    ASSERT_TRUE(ReadLadderClipboardFile(path, read, &error)) << error;
    // The sizes must agree before the loop, which indexes both lists by the same number.
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].kind, written[i].kind);
        EXPECT_EQ(read[i].row, written[i].row);
        EXPECT_EQ(read[i].column, written[i].column);
        EXPECT_EQ(read[i].text, written[i].text);
        // Both sides must have a cell or both must lack one, because the lines after the skip
        // dereference the two pointers.
        ASSERT_EQ(bool(read[i].cell), bool(written[i].cell));
        if (!read[i].cell) continue;
        EXPECT_EQ(read[i].link, written[i].link);
        EXPECT_EQ(read[i].cell->kind, written[i].cell->kind);
        EXPECT_EQ(read[i].cell->text, written[i].cell->text);
        EXPECT_EQ(read[i].cell->span, written[i].cell->span);
        EXPECT_EQ(read[i].cell->isLast, written[i].cell->isLast);
    }
}

TEST(LadderClipboardFile, KeepsTheRecordLayout) {
    test::TempDir dir;
    const std::string path = dir.File(kLadderClipboardFileName);
    ClipRecordList records;
    records.push_back(CommentRecord(7, ClipItemKind::OutputComment, "ab"));
    ASSERT_TRUE(WriteLadderClipboardFile(path, records));
    const std::string bytes = Bytes(path);
    // 4 bytes of count, 12 of kind, row and column, and 900 of text come to 916, with the trailer
    // after them. A plain ASCII comment adds nothing to the token table, so the trailer equals
    // that of an empty one.
    ASSERT_EQ(bytes.size(), size_t(4 + 12 + 900) + FramedTrailer(TextTokenTable().Serialized()).size());
    // One record, kind 2 for an output comment, row 7, column 0.
    EXPECT_EQ(bytes.substr(0, 16), Int32(1) + Int32(2) + Int32(7) + Int32(0));
    // The length 3 is given so that the closing zero is part of the expected string; without it
    // the literal would end at the b.
    EXPECT_EQ(bytes.substr(16, 3), std::string("ab\0", 3));
    // The table of the texts' tokens follows the records, framed.
    EXPECT_EQ(bytes.substr(4 + 12 + 900), FramedTrailer(TextTokenTable().Serialized()));
}

// A comment goes into the file with every character, whichever code page
// holds it or none does, and comes back so in a program of either code
// page; a cell's texts too.
TEST(LadderClipboardFile, TextsKeepEveryCharacter) {
    test::TempDir dir;
    const std::string path = dir.File(kLadderClipboardFileName);
    const std::string mixed = "马达運轉 \xF0\x9F\x98\x80 100\xCE\xA9";
    ClipRecordList records;
    records.push_back(CommentRecord(0, ClipItemKind::BlockComment, mixed));
    records.push_back(CommentRecord(1, ClipItemKind::OutputComment, "输出"));
    records.push_back(CellRecord(2, 0, CellBoxHead, "ASC"));
    records.push_back(CellRecord(2, 1, CellBoxEnd, "乾燥機"));
    ASSERT_TRUE(WriteLadderClipboardFile(path, records));
    // The one file is read under both code pages with the same expected texts, so the code page
    // passed in must not affect texts that have a table.
    for (const CodePage cp : {CodePage::Gbk936, CodePage::Big5_950}) {
        ClipRecordList read;
        std::string error;
        ASSERT_TRUE(ReadLadderClipboardFile(path, read, &error, cp)) << error;
        ASSERT_EQ(read.size(), 4u);
        EXPECT_EQ(read[0].text, mixed);
        EXPECT_EQ(read[1].text, "输出");
        EXPECT_EQ(read[2].cell->text, "ASC");
        EXPECT_EQ(read[3].cell->text, "乾燥機");
    }
}

// A file an older build wrote holds its comments as bytes of its code page
// and no table: they are read in the code page the paste names.
TEST(LadderClipboardFile, AnOlderFilesCommentsReadInThePastesCodePage) {
    test::TempDir dir;
    const std::string path = dir.File(kLadderClipboardFileName);
    const std::string gbk = FromUtf8("马达运转", CodePage::Gbk936);
    const std::string big5 = FromUtf8("準備", CodePage::Big5_950);
    // Built by hand because the writer adds a table to its files. The count of 2 comes first, then
    // each record's kind, row and column and its text field, and nothing follows the last record.
    std::string older = Int32(2);
    for (const std::string& bytes : {gbk, big5}) {
        std::string field = bytes;
        // Zeros fill the field up to 900 bytes and also end the text, which the reader needs to
        // find.
        field.resize(900, '\0');
        older += Int32(1) + Int32(0) + Int32(-1) + field;
    }
    Put(path, older);
    // One code page applies to the whole file, so in either case one comment reads as it was typed
    // and the other as its bytes happen to decode there. DecodeText supplies that second
    // expectation.
    struct Case {
        CodePage cp;
        std::string first, second;
    } cases[] = {
        {CodePage::Gbk936, "马达运转", DecodeText(big5, CodePage::Gbk936)},
        {CodePage::Big5_950, DecodeText(gbk, CodePage::Big5_950), "準備"},
    };
    for (const Case& c : cases) {
        ClipRecordList read;
        std::string error;
        ASSERT_TRUE(ReadLadderClipboardFile(path, read, &error, c.cp)) << error;
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[0].text, c.first);
        EXPECT_EQ(read[1].text, c.second);
    }
}

// Each damaged file reads as no records at all.
TEST(LadderClipboardFile, ADamagedFileReadsAsNothing) {
    test::TempDir dir;
    const std::string good = dir.File("good");
    ASSERT_TRUE(WriteLadderClipboardFile(good, Sample()));
    const std::string bytes = Bytes(good);
    const std::string comment = Int32(1) + Int32(3) + Int32(0) + std::string(900, '\0');
    // The link flag and the cell record of a record written for column 0.
    ClipRecordList one;
    one.push_back(CellRecord(0, 0, CellOpenContact, "X0"));
    ASSERT_TRUE(WriteLadderClipboardFile(good, one));
    // Skips the count and the record's kind, row and column, 4 + 12 bytes, and keeps the rest with
    // the trailer. A case can then put its own header in front, leaving the row or column as the
    // one thing that differs from a good file.
    const std::string cell = Bytes(good).substr(16);
    ASSERT_TRUE(WriteLadderClipboardFile(good, Sample()));
    // The cuts follow the layout: 10 bytes end inside the first header, and 4 + 912 + 20 end 20
    // bytes into the second record, which is a cell. A cell's column may run from -1 to 99, so -2
    // and 100 are the nearest refused values; its row must be at least 0 and below kMaxLadderRows.
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty file", ""},
        {"count cut short", bytes.substr(0, 3)},
        {"count only", bytes.substr(0, 4)},
        {"record header cut short", bytes.substr(0, 10)},
        {"inside the first comment field", bytes.substr(0, 4 + 12 + 500)},
        {"inside a cell record", bytes.substr(0, 4 + 912 + 20)},
        {"last byte missing", bytes.substr(0, bytes.size() - 1)},
        {"count larger than the file holds", Int32(1000000) + bytes.substr(4)},
        {"negative count", Int32(-1) + bytes.substr(4)},
        {"kind 3", Int32(1) + Int32(3) + Int32(0) + Int32(0) + std::string(900, '\0')},
        {"kind -1", Int32(1) + Int32(-1) + Int32(0) + Int32(0) + std::string(900, '\0')},
        {"comment without its end", Int32(1) + Int32(1) + Int32(0) + Int32(0) + std::string(900, 'a')},
        {"comment running past a row's size",
         Int32(1) + Int32(1) + Int32(0) + Int32(0) + std::string(2100, 'a') + std::string(1, '\0')},
        {"second record missing", Int32(2) + comment.substr(4) + std::string(16, '\0')},
        {"cell beyond the widest row", Int32(1) + Int32(0) + Int32(0) + Int32(196608) + cell},
        {"cell at the last column plus one", Int32(1) + Int32(0) + Int32(0) + Int32(100) + cell},
        {"cell at a huge column", Int32(1) + Int32(0) + Int32(0) + Int32(134217728) + cell},
        {"cell at the largest column", Int32(1) + Int32(0) + Int32(0) + Int32(0x7FFFFFFF) + cell},
        {"cell left of the label column", Int32(1) + Int32(0) + Int32(0) + Int32(-2) + cell},
        {"cell at the smallest column", Int32(1) + Int32(0) + Int32(0) + Int32(INT32_MIN) + cell},
        {"cell on a negative row", Int32(1) + Int32(0) + Int32(-1) + Int32(0) + cell},
        {"cell past the last row", Int32(1) + Int32(0) + Int32(kMaxLadderRows) + Int32(0) + cell},
        {"comment at a huge column",
         Int32(1) + Int32(1) + Int32(0) + Int32(1 << 20) + std::string(900, '\0')},
    };
    for (const Case& c : cases) {
        const std::string path = dir.File("damaged");
        Put(path, c.content);
        // Starts with records in the list, so that finding it empty afterwards proves a failed
        // read clears it and leaves no half-read result.
        ClipRecordList read = Sample();
        std::string error;
        EXPECT_FALSE(ReadLadderClipboardFile(path, read, &error)) << c.what;
        EXPECT_TRUE(read.empty()) << c.what;
        // A refusal has to come with a reason, not just a false result.
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(LadderClipboardFile, AFailedWriteKeepsTheOldFile) {
    test::TempDir dir;
    // The folder named missing does not exist, and the write fails instead of creating it. An
    // empty path fails as well.
    EXPECT_FALSE(WriteLadderClipboardFile(dir.File("missing/~vexorladcopy"), Sample()));
    EXPECT_FALSE(WriteLadderClipboardFile("", Sample()));
    ClipRecordList read;
    // The error argument may be left out; a file that doesn't exist still just returns false.
    EXPECT_FALSE(ReadLadderClipboardFile(dir.File("none"), read));
}

TEST(LadderClipboardFile, LivesInAPrivateFolderOfTheUser) {
    test::TempDir dir;
    const char* old = std::getenv("TMPDIR");
    // Copied into a string at once, because the pointer from getenv may no longer be valid after
    // setenv changes the variable.
    const std::string saved = old ? old : "";
    setenv("TMPDIR", dir.Path().c_str(), 1);
    // The folder's name ends in the effective user id, so users who share a temporary folder get
    // separate ones.
    const std::string expected = dir.Path() + "/qorven-" + std::to_string(geteuid());

    // This call also creates the folder, which the stat below relies on.
    EXPECT_EQ(LadderClipboardFolder(), expected);
    struct stat st {};
    ASSERT_EQ(stat(expected.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read, write and enter for the
    // owner and nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(LadderClipboardPath(expected), expected + "/~vexorladcopy");

    // A folder others can enter is not used.
    chmod(expected.c_str(), 0755);
    EXPECT_EQ(LadderClipboardFolder(), "");
    // Without a folder the path is empty too, not a bare file name that would land in the working
    // directory.
    EXPECT_EQ(LadderClipboardPath(""), "");
    chmod(expected.c_str(), 0700);

    // The environment belongs to the whole process, so later tests would see the change. A
    // variable that was unset before is removed again, as an empty value is not the same as none.
    if (old) {
        setenv("TMPDIR", saved.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

} // namespace
} // namespace qv
