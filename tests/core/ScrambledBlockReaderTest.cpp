#include "core/file/ScrambledBlockReader.h"
#include "platform/BinaryIO.h"
#include "support/StringCopyWarnings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

// Fields as the block writers store them: plain words, masked counted texts.
std::string ScrambledBlockReaderWord(int32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes.push_back(char(uint32_t(value) >> (8 * i)));
    return bytes;
}
std::string Counted(const std::string& text, bool masked = true) {
    std::string bytes = ScrambledBlockReaderWord(int32_t(text.size()));
    for (char c : text)
        bytes.push_back(masked ? char(c ^ kScrambleKey) : c);
    return bytes;
}

// Words and texts of changing lengths, so that fields fall across every
// point where the read-ahead buffer is refilled, and one text longer than
// the buffer.
struct Record {
    int32_t number;
    std::string text;
};
std::vector<Record> ScrambledBlockReaderRecords() {
    std::vector<Record> records;
    for (int32_t i = 0; i < 30'000; ++i)
        records.push_back({i * 7 - 5000, std::string(size_t(i % 13), char('A' + i % 26))});
    records[12'345].text = std::string(200'000, 'L');
    return records;
}
std::string BlockOf(const std::vector<Record>& records) {
    std::string block;
    for (const Record& r : records)
        block += ScrambledBlockReaderWord(r.number) + Counted(r.text);
    return block;
}

// The same bytes as a memory file or as a file on disk, each opened afresh.
class BytesInMemoryAndOnDisk {
public:
    explicit BytesInMemoryAndOnDisk(std::string bytes) : m_bytes(std::move(bytes)) {
        CFile out;
        EXPECT_TRUE(out.Open(m_dir.File("block"), CFile::modeWrite | CFile::modeCreate));
        EXPECT_TRUE(out.Write(m_bytes.data(), uint32_t(m_bytes.size())));
    }
    // Null when the file on disk does not open.
    std::unique_ptr<CFile> Open(bool onDisk) const {
        if (!onDisk) return std::make_unique<CMemFile>(m_bytes);
        auto disk = std::make_unique<CFile>();
        if (!disk->Open(m_dir.File("block"), CFile::modeRead)) return nullptr;
        return disk;
    }

private:
    std::string m_bytes;
    test::TempDir m_dir;
};

// The block followed by bytes of what comes after it, in memory or on disk.
TEST(ScrambledBlockReader, LargeBlockReadsWholeAndLeavesTheFileAfterIt) {
    const std::vector<Record> records = ScrambledBlockReaderRecords();
    const std::string block = BlockOf(records);
    const std::string bytes = block + "tail";
    const BytesInMemoryAndOnDisk source(bytes);
    for (bool onDisk : {false, true}) {
        const std::unique_ptr<CFile> opened = source.Open(onDisk);
        ASSERT_TRUE(opened) << onDisk;
        CScrambledFile file(*opened);
        {
            ScrambledBlockReader reader(file);
            for (const Record& r : records) {
                int32_t number = 0;
                std::string text;
                ASSERT_TRUE(reader.ReadInt32(number) && reader.ReadWholeCountedText(text, 1 << 20))
                    << reader.Error();
                ASSERT_EQ(number, r.number);
                ASSERT_EQ(text, r.text);
            }
        }
        EXPECT_EQ(file.GetPosition(), int64_t(block.size())) << onDisk;
        char tail[4] = {};
        EXPECT_EQ(file.Read(tail, 4), 4u);
        EXPECT_EQ(std::string(tail, 4), "tail");
    }
}

TEST(ScrambledBlockReader, FinishPutsTheFileAfterTheLastFieldAndReadingGoesOn) {
    CMemFile mem(ScrambledBlockReaderWord(1) + ScrambledBlockReaderWord(2) + Counted("abc") +
                 ScrambledBlockReaderWord(3));
    CScrambledFile file(mem);
    file.Seek(4, CFile::begin); // the block starts inside the file
    ScrambledBlockReader reader(file);
    int32_t value = 0;
    ASSERT_TRUE(reader.ReadInt32(value));
    EXPECT_EQ(value, 2);
    reader.Finish();
    EXPECT_EQ(file.GetPosition(), 8);
    std::string text;
    ASSERT_TRUE(reader.ReadWholeCountedText(text, 99));
    EXPECT_EQ(text, "abc");
    ASSERT_TRUE(reader.ReadInt32(value));
    EXPECT_EQ(value, 3);
    reader.Finish();
    EXPECT_EQ(file.GetPosition(), file.GetLength());
}

TEST(ScrambledBlockReader, TextsAreUnmaskedFromVersion58) {
    for (int32_t version : {57, 58}) {
        const bool masked = version >= 58;
        CMemFile mem(Counted(std::string("X0\0Y1", 5), masked) + Counted("D0", masked));
        CScrambledFile file(mem);
        file.SetFormatVersion(version);
        ScrambledBlockReader reader(file);
        std::string text;
        ASSERT_TRUE(reader.ReadWholeCountedText(text, 99));
        EXPECT_EQ(text, std::string("X0\0Y1", 5)) << "every counted byte is kept, " << version;
        char field[6] = {};
        ASSERT_TRUE(reader.ReadScrambled(field, 6));
        EXPECT_EQ(std::string(field + 4, 2), "D0") << version;
    }
}

// A counted text ends at its first zero byte after unmasking, as the file's
// own reader takes it: a masked zero is stored as the key, and a stored zero
// in a masked file is the key character itself.
TEST(ScrambledBlockReader, CountedTextsEndAtTheirFirstZeroByteAsTheFileReadsThem) {
    const std::string texts[] = {std::string("X0\0Y1", 5), "",      "D100",
                                 std::string("\0abc", 4),  "K:1:2", std::string(99, 'w')};
    for (int32_t version : {57, 58}) {
        std::string bytes;
        for (const std::string& text : texts)
            bytes += Counted(text, version >= 58);
        CMemFile blockMem(bytes), fileMem(bytes);
        CScrambledFile blockFile(blockMem), plainFile(fileMem);
        blockFile.SetFormatVersion(version);
        plainFile.SetFormatVersion(version);
        ScrambledBlockReader block(blockFile);
        BinaryReader plain(plainFile);
        for (const std::string& text : texts) {
            std::string got = "stale", expected;
            ASSERT_TRUE(block.ReadCountedText(got, 99)) << version;
            ASSERT_TRUE(plainFile.ReadCountedText(plain, expected, 99)) << version;
            EXPECT_EQ(got, expected) << "version " << version << ", text of " << text.size() << " bytes";
            EXPECT_EQ(got, text.substr(0, text.find('\0'))) << version;
        }
    }
}

QV_BEGIN_STRING_TABLE
TEST(ScrambledBlockReader, DamagedFieldsFailTheRead) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"short word", std::string("\1\0", 2), "ends early"},
        {"text length over the bound", Counted(std::string(100, 'x')), "text length out of range: 100"},
        {"negative text length", ScrambledBlockReaderWord(-1), "text length out of range: -1"},
        {"text cut off", ScrambledBlockReaderWord(5) + "ab", "ends early"},
    };
    for (const Case& c : cases) {
        CMemFile mem(c.bytes);
        CScrambledFile file(mem);
        ScrambledBlockReader reader(file);
        int32_t value = 0;
        std::string text = "stale";
        const bool word = c.bytes.size() < 4;
        EXPECT_FALSE(word ? reader.ReadInt32(value) : reader.ReadWholeCountedText(text, 99)) << c.what;
        EXPECT_TRUE(word || text.empty()) << c.what;
        EXPECT_NE(reader.Error().find(c.reason), std::string::npos) << c.what << ": " << reader.Error();
        if (word) continue;
        // The text that ends at its first zero byte fails the same way.
        CMemFile again(c.bytes);
        CScrambledFile againFile(again);
        ScrambledBlockReader cut(againFile);
        text = "stale";
        EXPECT_FALSE(cut.ReadCountedText(text, 99)) << c.what;
        EXPECT_TRUE(text.empty()) << c.what;
        EXPECT_NE(cut.Error().find(c.reason), std::string::npos) << c.what << ": " << cut.Error();
    }
    // A length within the bound but past the end of the file.
    CMemFile mem(ScrambledBlockReaderWord(1 << 20) + "abc");
    CScrambledFile file(mem);
    ScrambledBlockReader reader(file);
    std::string text;
    EXPECT_FALSE(reader.ReadWholeCountedText(text, 1 << 20));
    EXPECT_NE(reader.Error().find("ends early"), std::string::npos) << reader.Error();
}
QV_END_STRING_TABLE

// A run of words taken in one step gives each word, and a run the file cuts
// off fails the reader and stores nothing.
TEST(ScrambledBlockReader, RunsOfWordsAreReadWholeOrNotAtAll) {
    std::string bytes;
    for (int32_t v : {1, -2, 0x12345678, int32_t(0x80000000), 0, 7, 1})
        bytes += ScrambledBlockReaderWord(v);
    CMemFile mem(bytes + bytes.substr(0, 27));
    CScrambledFile file(mem);
    ScrambledBlockReader reader(file);
    int32_t words[7] = {};
    ASSERT_TRUE(reader.ReadInt32s(words, 7));
    EXPECT_EQ(std::vector<int32_t>(words, words + 7),
              (std::vector<int32_t>{1, -2, 0x12345678, int32_t(0x80000000), 0, 7, 1}));
    int32_t cut[7] = {9, 9, 9, 9, 9, 9, 9};
    EXPECT_FALSE(reader.ReadInt32s(cut, 7));
    EXPECT_EQ(std::vector<int32_t>(cut, cut + 7), std::vector<int32_t>(7, 9));
    EXPECT_NE(reader.Error().find("ends early"), std::string::npos) << reader.Error();
}

// Records parsed in place: Ahead shows only bytes the reader holds already
// (the rest of a memory file, the read-ahead of a file on disk, here the
// whole file), Skip takes them, and the fields after them are read from there.
TEST(ScrambledBlockReader, BytesAheadAreTakenWithSkip) {
    const std::string bytes = ScrambledBlockReaderWord(1) + ScrambledBlockReaderWord(2) + Counted("abc") +
                              ScrambledBlockReaderWord(3) + "tail";
    const BytesInMemoryAndOnDisk source(bytes);
    for (bool onDisk : {false, true}) {
        const std::unique_ptr<CFile> opened = source.Open(onDisk);
        ASSERT_TRUE(opened) << onDisk;
        CScrambledFile file(*opened);
        {
            ScrambledBlockReader reader(file);
            char none[1];
            EXPECT_TRUE(reader.ReadScrambled(none, 0)) << "no bytes are there before the first read";
            EXPECT_TRUE(reader.Ahead().empty()) << "nothing is held before the first field, " << onDisk;
            int32_t value = 0;
            ASSERT_TRUE(reader.ReadInt32(value));
            const std::string_view ahead = reader.Ahead();
            ASSERT_EQ(ahead, std::string_view(bytes).substr(4)) << onDisk;
            EXPECT_EQ(Int32At(ahead.data()), 2);
            reader.Skip(4);
            std::string text;
            ASSERT_TRUE(reader.ReadWholeCountedText(text, 9));
            EXPECT_EQ(text, "abc");
            reader.Skip(4);
        }
        EXPECT_EQ(file.GetPosition(), int64_t(bytes.size() - 4)) << onDisk;
    }
    CMemFile mem(bytes);
    CScrambledFile file(mem);
    ScrambledBlockReader reader(file);
    std::string text;
    EXPECT_FALSE(reader.ReadWholeCountedText(text, 0));
    EXPECT_TRUE(reader.Ahead().empty()) << "a failed reader shows nothing to parse";
}

// Texts of every length around the eight bytes unmasked at a time.
TEST(ScrambledBlockReader, TextsOfEveryLengthAreUnmaskedWhole) {
    for (int32_t version : {57, 58}) {
        const bool masked = version >= 58;
        for (size_t length = 0; length <= 25; ++length) {
            std::string text;
            for (size_t i = 0; i < length; ++i)
                text.push_back(char(0x20 + 7 * i));
            const std::string stored = Counted(text, masked).substr(4);
            CMemFile mem(Counted(text, masked) + stored);
            CScrambledFile file(mem);
            file.SetFormatVersion(version);
            ScrambledBlockReader reader(file);
            std::string read = "stale";
            ASSERT_TRUE(reader.ReadWholeCountedText(read, 99));
            EXPECT_EQ(read, text) << version << ", " << length;
            std::string field(length, '?');
            ASSERT_TRUE(reader.ReadScrambled(field.data(), uint32_t(length)));
            EXPECT_EQ(field, text) << version << ", " << length;
            read = "stale";
            reader.AssignText(read, stored.data(), length);
            EXPECT_EQ(read, text) << version << ", " << length;
        }
    }
}

TEST(ScrambledBlockReader, RangeCheckedWordsAndTheFailureStays) {
    CMemFile mem(ScrambledBlockReaderWord(5) + ScrambledBlockReaderWord(6) + ScrambledBlockReaderWord(7));
    CScrambledFile file(mem);
    ScrambledBlockReader reader(file);
    int32_t value = 0;
    EXPECT_TRUE(reader.ReadInt32InRange(value, 0, 5, "cell count"));
    EXPECT_FALSE(reader.ReadInt32InRange(value, 0, 5, "cell count"));
    EXPECT_EQ(reader.Error(), "cell count out of range: 6");
    EXPECT_FALSE(reader.ReadInt32(value)) << "a failed reader reads nothing more";
    reader.Fail("another reason");
    EXPECT_EQ(reader.Error(), "cell count out of range: 6") << "the first reason is kept";
}

} // namespace
} // namespace qv
