/*
 * Checks the binary reader and writer against in-memory files: the byte order on disk, reading
 * back, and the refusal of bad input. Writer and reader share the file's position, so a test seeks
 * to the start before it reads what it wrote. A failed read is reported by its return value, and
 * the short-read test also checks Ok and Error.
 */
#include "platform/BinaryIO.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(BinaryIO, WritesLittleEndianAndReadsBack) {
    CMemFile f;
    BinaryWriter w(f);
    w.WriteInt32(-2);
    w.WriteUInt16(0x1234);
    w.WriteUInt8(0xAB);
    ASSERT_TRUE(w.Ok());
    // The length 7 is 4 + 2 + 1 bytes; -2 is 0xFFFFFFFE, so FE comes first.
    EXPECT_EQ(f.Data(), std::string("\xFE\xFF\xFF\xFF\x34\x12\xAB", 7));

    f.Seek(0, CFile::begin);
    BinaryReader r(f);
    int32_t i = 0;
    uint16_t u = 0;
    uint8_t b = 0;
    EXPECT_TRUE(r.ReadInt32(i));
    EXPECT_TRUE(r.ReadUInt16(u));
    EXPECT_TRUE(r.ReadUInt8(b));
    EXPECT_EQ(i, -2);
    EXPECT_EQ(u, 0x1234);
    EXPECT_EQ(b, 0xAB);
    EXPECT_TRUE(r.Ok());
}

TEST(BinaryIO, ShortReadFailsAndStaysFailed) {
    CMemFile f(std::string("\x01\x02\x03", 3));
    BinaryReader r(f);
    int32_t v = 7;
    EXPECT_FALSE(r.ReadInt32(v));
    EXPECT_FALSE(r.Ok());
    EXPECT_FALSE(r.Error().empty());
    uint8_t b;
    // With three bytes in reach again, only the remembered failure can refuse this one-byte read.
    f.Seek(0, CFile::begin);
    EXPECT_FALSE(r.ReadUInt8(b)) << "a failed reader stays failed";
}

TEST(BinaryIO, RangeCheckedReadAndHugeCountsAreRefused) {
    CMemFile f;
    BinaryWriter w(f);
    w.WriteInt32(100);
    w.WriteInt32(5);
    f.Seek(0, CFile::begin);
    BinaryReader r(f);
    int32_t v;
    // 100 is one above the upper limit of 99.
    EXPECT_FALSE(r.ReadInt32InRange(v, 0, 99, "text length"));
    EXPECT_NE(r.Error().find("text length"), std::string::npos);

    CMemFile g(std::string(4, 'x'));
    BinaryReader r2(g);
    std::string s;
    EXPECT_FALSE(r2.ReadBytes(s, 0x7FFFFFFF)) << "must not allocate for a count beyond the file";
}

} // namespace
} // namespace qv
