/*
 * Checks that an ElementRecordReader gives the same values, byte counts, errors and final file
 * position inside a ReadAhead scope as without one. Records writes the test data and ReadAll reads
 * it back in the same order of word, counted text and plain text, which both must keep. The other
 * tests compare refusals of damaged data and check nested scopes and a reader that has already
 * failed.
 */
#include "core/file/ElementRecordIO.h"
#include "support/StringCopyWarnings.h"

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace {

// Words, counted texts (one with a zero byte) and plain texts, then a tail.
std::string Records() {
    CMemFile mem;
    CScrambledFile file(mem);
    ElementRecordWriter writer(file);
    for (int32_t i = 0; i < 5000; ++i) {
        // Starts at -100, so the second record holds -99, the value the nesting test expects.
        writer.WriteInt32(i - 100);
        // The length 5 is given because a plain literal would end at its zero byte and lose X0.
        writer.WriteText(i % 7 == 0 ? std::string("LD\0X0", 5) : "MOV K" + std::to_string(i) + " D0");
        // Lengths run from 0 to 39, so the first record's plain text is empty.
        writer.WritePlainText(std::string(size_t(i % 40), 'c'), 999);
    }
    // The four extra bytes belong to no record and show whether a reader takes more than it
    // should.
    return mem.Data() + "tail";
}

// What one pass over the records reads, with the bytes left before each.
std::vector<std::string> ReadAll(ElementRecordReader& reader) {
    std::vector<std::string> seen;
    for (int32_t i = 0; i < 5000 && reader.Ok(); ++i) {
        int32_t value = 0;
        std::string text, plain;
        // Taken before the reads, so that bytes already buffered by a ReadAhead must still count
        // as left.
        const int64_t left = reader.BytesLeft();
        reader.ReadInt32(value);
        reader.ReadText(text);
        reader.ReadPlainText(plain, 999, "line comment length");
        seen.push_back(std::to_string(left) + " " + std::to_string(value) + " " + text + " " + plain);
    }
    return seen;
}

TEST(ElementRecordReader, ReadAheadReadsWhatThePlainReaderReads) {
    const std::string bytes = Records();
    CMemFile plainMem(bytes), aheadMem(bytes);
    CScrambledFile plainFile(plainMem), aheadFile(aheadMem);
    ElementRecordReader plain(plainFile), ahead(aheadFile);
    const std::vector<std::string> expected = ReadAll(plain);
    ASSERT_TRUE(plain.Ok()) << plain.Error();
    {
        // The scope has to end before the file position is compared, since the file is put back
        // when it closes.
        ElementRecordReader::ReadAhead scope(ahead);
        EXPECT_EQ(ReadAll(ahead), expected);
        EXPECT_TRUE(ahead.Ok()) << ahead.Error();
    }
    EXPECT_EQ(aheadMem.GetPosition(), plainMem.GetPosition()) << "the file is put back after the records";
    EXPECT_EQ(aheadMem.GetLength() - aheadMem.GetPosition(), 4);
}

QV_BEGIN_STRING_TABLE
TEST(ElementRecordReader, ReadAheadRefusesWhatThePlainReaderRefuses) {
    // Writes the length word through a CScrambledFile, because the reader below reads through one
    // too.
    auto word = [](int32_t v) {
        CMemFile mem;
        CScrambledFile file(mem);
        ElementRecordWriter(file).WriteInt32(v);
        return mem.Data();
    };
    struct Case {
        // This text also picks the read call below: a name containing "plain" leads to
        // ReadPlainText, so renaming a case can change what it tests.
        const char* what;
        std::string bytes;
    } cases[] = {
        {"short word", "\1\2"},
        {"counted text over 99 bytes", word(100) + std::string(100, 'x')},
        {"counted text cut off", word(5) + "ab"},
        {"plain text over its bound", word(1000) + std::string(1000, 'x')},
        {"plain text cut off", word(30) + "abc"},
    };
    for (const Case& c : cases) {
        std::string errors[2];
        for (bool readAhead : {false, true}) {
            CMemFile mem(c.bytes);
            CScrambledFile file(mem);
            ElementRecordReader reader(file);
            {
                // The optional opens the scope for one of the two passes and still keeps it alive
                // to the end of the block.
                std::optional<ElementRecordReader::ReadAhead> scope;
                if (readAhead) scope.emplace(reader);
                int32_t value = 0;
                std::string text;
                if (c.bytes.size() < 4)
                    reader.ReadInt32(value);
                else if (std::string(c.what).find("plain") != std::string::npos)
                    reader.ReadPlainText(text, 999, "line comment length");
                else
                    reader.ReadText(text);
                // A second read after the refusal must neither make the reader good again nor lead
                // to different errors in the two passes.
                reader.ReadPlainText(text, 999, "line comment length");
            }
            EXPECT_FALSE(reader.Ok()) << c.what << " " << readAhead;
            errors[readAhead] = reader.Error();
        }
        EXPECT_EQ(errors[1], errors[0]) << c.what;
    }
}
QV_END_STRING_TABLE

TEST(ElementRecordReader, ReadAheadStartsFromTheReadersStateAndNestsAsOne) {
    const std::string bytes = Records();
    CMemFile mem(bytes);
    CScrambledFile file(mem);
    ElementRecordReader reader(file);
    int32_t value = 0;
    // Moves the reader past the first word, so the scope has to start in the middle of a record.
    ASSERT_TRUE(reader.ReadInt32(value));
    {
        ElementRecordReader::ReadAhead outer(reader);
        {
            ElementRecordReader::ReadAhead inner(reader);
            std::string text;
            ASSERT_TRUE(reader.ReadText(text));
        }
        std::string plain;
        ASSERT_TRUE(reader.ReadPlainText(plain, 999, "line comment length")) << "the outer buffer goes on";
        EXPECT_EQ(plain, "");
        ASSERT_TRUE(reader.ReadInt32(value));
        EXPECT_EQ(value, -99);
    }
    // Plenty of bytes are left, so the refusal below can come from the failed state alone.
    reader.Fail("damaged");
    ElementRecordReader::ReadAhead after(reader);
    EXPECT_FALSE(reader.ReadInt32(value)) << "a failed reader stays failed";
    EXPECT_EQ(reader.Error(), "damaged");
}

} // namespace
} // namespace qv
