/*
 * Checks the file layer that masks bytes with XOR 0x3A on writing and unmasks them on reading.
 * Unmasking depends on the format version set on that one file object, while writing masks at
 * whatever version is set. Counted texts add a four-byte length in front and are read through a
 * BinaryReader, which keeps the error when a length is bad or the data runs out. Reads and writes
 * share one position, so the tests seek back before reading what they wrote.
 */
#include "core/file/CScrambledFile.h"
#include "platform/CodePage.h"
#include "support/StringCopyWarnings.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(CScrambledFile, MaskedRoundTripAndOldFilesReadPlain) {
    CMemFile mem;
    CScrambledFile f(mem);
    const char text[] = "LD X000";
    ASSERT_TRUE(f.WriteScrambled(text, 7));
    // 'L' is 0x4C, so 0x76 is stored. XOR with the same value again gives 0x4C back, which is how
    // the read undoes it.
    EXPECT_EQ(mem.Data()[0], char('L' ^ 0x3A));
    EXPECT_STREQ(text, "LD X000") << "the source is not changed";

    char back[8] = {};
    f.Seek(0, CFile::begin);
    EXPECT_EQ(f.ReadScrambled(back, 7), 7u);
    EXPECT_STREQ(back, "LD X000");

    // At version 57 the read skips the unmasking, so the byte masked above comes back still
    // masked.
    f.SetFormatVersion(57);
    char plain[8] = {};
    f.Seek(0, CFile::begin);
    f.ReadScrambled(plain, 7);
    EXPECT_EQ(plain[0], char('L' ^ 0x3A)) << "files before version 58 hold their bytes as stored";
}

// Two files read side by side each follow their own version, and writing
// masks whatever version the file is read at.
TEST(CScrambledFile, EachFileReadsAtItsOwnVersion) {
    CMemFile oldMem(std::string("LD"));
    CMemFile newMem(std::string{char('L' ^ 0x3A), char('D' ^ 0x3A)});
    CScrambledFile oldFile(oldMem);
    CScrambledFile newFile(newMem);
    EXPECT_EQ(newFile.FormatVersion(), kCurrentFileFormatVersion) << "a file is read at the current version";
    oldFile.SetFormatVersion(57);

    char fromOld[3] = {}, fromNew[3] = {};
    ASSERT_EQ(oldFile.ReadScrambled(fromOld, 2), 2u);
    ASSERT_EQ(newFile.ReadScrambled(fromNew, 2), 2u);
    EXPECT_STREQ(fromOld, "LD");
    EXPECT_STREQ(fromNew, "LD");
    EXPECT_EQ(newFile.FormatVersion(), kCurrentFileFormatVersion);

    // The read already used both bytes; going to the end makes the new byte land at index 2.
    oldFile.Seek(0, CFile::end);
    ASSERT_TRUE(oldFile.WriteScrambled("X", 1));
    EXPECT_EQ(oldMem.Data()[2], char('X' ^ 0x3A));
}

TEST(CScrambledFile, ZeroLengthWritesNothingAndShortReadUnmasksWhatItRead) {
    CMemFile mem;
    CScrambledFile f(mem);
    EXPECT_TRUE(f.WriteScrambled("x", 0));
    EXPECT_TRUE(mem.Data().empty());
    f.WriteScrambled("ab", 2);
    f.Seek(0, CFile::begin);
    // The marks show that only the two bytes read are touched. The buffer has no terminator, so it
    // is compared with an explicit length of 4.
    char buf[4] = {'?', '?', '?', '?'};
    EXPECT_EQ(f.ReadScrambled(buf, 4), 2u);
    EXPECT_EQ(std::string(buf, 4), "ab??");
}

TEST(CScrambledFile, CountedTexts) {
    CMemFile mem;
    CScrambledFile f(mem);
    f.WriteCountedText("MOV");
    f.WriteCountedText("");
    f.WriteCountedText(std::string(120, 'A'));
    std::string dbcs(98, 'B');
    dbcs += "\xD6\xD0"; // a double-byte character across the 99-byte limit
    {
        // The cut must know which bytes lead a double-byte character, so code page 936 is in force
        // during the write. The text is 100 bytes; stopping at 99 would keep half a character, so
        // 98 remain.
        const CodePageBytesScope written(CodePage::Gbk936);
        f.WriteCountedText(dbcs);
    }
    f.Seek(0, CFile::begin);
    BinaryReader r(f);
    std::string s;
    ASSERT_TRUE(f.ReadCountedText(r, s));
    EXPECT_EQ(s, "MOV");
    ASSERT_TRUE(f.ReadCountedText(r, s));
    EXPECT_EQ(s, "");
    ASSERT_TRUE(f.ReadCountedText(r, s));
    EXPECT_EQ(s, std::string(99, 'A')) << "a long text is cut so that it can be read back";
    ASSERT_TRUE(f.ReadCountedText(r, s));
    EXPECT_EQ(s, std::string(98, 'B')) << "never inside a double-byte character";
}

TEST(CScrambledFile, CountedTextWithAZeroByteIsCutOrReadWhole) {
    CMemFile mem;
    CScrambledFile f(mem);
    // The explicit length 5 is needed, as the literal alone would end at its first zero byte.
    const std::string text("ab\0cd", 5);
    f.WriteCountedText(text);
    f.WriteCountedText(text);
    f.Seek(0, CFile::begin);
    BinaryReader r(f);
    std::string s;
    ASSERT_TRUE(f.ReadCountedText(r, s));
    EXPECT_EQ(s, "ab") << "element records end their texts at the first zero byte";
    ASSERT_TRUE(f.ReadWholeCountedText(r, s, kMaxCountedTextLength));
    EXPECT_EQ(s, text);
    EXPECT_EQ(f.GetPosition(), f.GetLength()) << "both read every counted byte";
}

QV_BEGIN_STRING_TABLE
TEST(CScrambledFile, BadCountedTextsFailTheRead) {
    // The length is read unmasked, low byte first: 0x64 is 100, one over the longest text, and 5
    // with only two bytes behind it ends early. The last row breaks off inside the length itself.
    struct Case {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {std::string("\x64\0\0\0", 4) + std::string(100, 'x'), "text length"},
        {std::string("\xFF\xFF\xFF\xFF", 4), "text length"},
        {std::string("\x05\0\0\0ab", 6), "ends early"},
        {std::string("\x05\0", 2), "ends early"},
    };
    for (const auto& c : cases) {
        for (bool whole : {false, true}) {
            CMemFile mem(c.bytes);
            CScrambledFile f(mem);
            BinaryReader r(f);
            // A failed read must clear the old value, so a caller can't take it for data.
            std::string s = "stale";
            EXPECT_FALSE(whole ? f.ReadWholeCountedText(r, s, kMaxCountedTextLength)
                               : f.ReadCountedText(r, s));
            EXPECT_TRUE(s.empty());
            EXPECT_FALSE(r.Ok());
            EXPECT_NE(r.Error().find(c.reason), std::string::npos) << r.Error();
        }
    }
}
QV_END_STRING_TABLE

TEST(CScrambledFile, OnDisk) {
    test::TempDir dir;
    {
        // The inner block ends the writer's life before the same path is opened for reading.
        CScrambledFile f;
        ASSERT_TRUE(f.Open(dir.File("a.zrc"), CFile::modeWrite | CFile::modeCreate));
        f.WriteCountedText("abc");
    }
    CScrambledFile f;
    ASSERT_TRUE(f.Open(dir.File("a.zrc"), CFile::modeRead));
    // Four length bytes and three of text.
    EXPECT_EQ(f.GetLength(), 7);
    BinaryReader r(f);
    std::string s;
    EXPECT_TRUE(f.ReadCountedText(r, s));
    EXPECT_EQ(s, "abc");
    CScrambledFile missing;
    std::string error;
    EXPECT_FALSE(missing.Open(dir.File("none.zrc"), CFile::modeRead, &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace qv
