// Cam table files: the layout, a write-read-write that keeps every byte,
// and files that are refused whole.
#include "params/CamFile.h"
#include "platform/File.h"
#include "platform/FileErrorText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace qv {
namespace {

// Checks the cam file's byte layout, its round trip through disk and its refusal of damaged input,
// all from one set of sample tables. Each field's value is built from its table number and, for
// points, the index, so a swapped field, table or point shows up as a wrong number. The tests turn
// these tables into bytes, then read single integers at fixed offsets or alter a byte and parse
// the result.
CamFileTables SampleCamTables() {
    CamFileTables tables;
    for (int32_t t = 0; t < kCamTableCount; ++t) {
        tables.set.modeIndex[t] = t;
        tables.set.cycleLength[t] = 1000 + t;
        tables.set.value1093[t] = -t;
        tables.set.value1022[t] = 10 * t;
        tables.value1142[size_t(t)] = 100 + t;
        tables.value1144[size_t(t)] = 200 + t;
        for (int32_t k = 0; k < kCamPointCount; ++k) {
            tables.set.master[t][k] = t * 1000 + k;
            tables.set.slave[t][k] = -(t * 1000 + k);
        }
    }
    return tables;
}

int32_t CamInt32At(const std::string& bytes, size_t at) {
    uint32_t u = 0;
    // Lowest byte first, whatever the host's byte order. The uint8_t cast keeps a byte such as
    // 0xFD from sign-extending over the higher bits.
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(uint8_t(bytes[at + size_t(i)])) << (8 * i);
    return int32_t(u);
}

TEST(CamFile, LayoutAndWriteReadWrite) {
    const CamFileTables tables = SampleCamTables();
    const std::string bytes = CamFileBytes(tables);
    ASSERT_EQ(int64_t(bytes.size()), kCamFileBytes);
    EXPECT_EQ(CamInt32At(bytes, 0), 1);
    // Table 3's record: 4 bytes of version, then three records of 1052 bytes (28 of header, 512 of
    // master values, 512 of slave values).
    const size_t record = 4 + 1052 * 3;
    // In file order: table number, modeIndex, cycleLength, value1093, value1142, value1022,
    // value1144. The two outer arrays are interleaved with the set's fields.
    const int32_t header[] = {3, 3, 1003, -3, 103, 30, 203};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(CamInt32At(bytes, record + 4 * i), header[i]) << i;
    EXPECT_EQ(CamInt32At(bytes, record + 28 + 4 * 5), 3005);
    // The last slave point: 540 + 4 * 127 + 4 = 1052, the record's end.
    EXPECT_EQ(CamInt32At(bytes, record + 540 + 4 * 127), -3127);

    test::TempDir dir;
    const std::string path = dir.File("cams.ecm");
    ASSERT_TRUE(WriteCamFile(path, tables));
    const CamFileRead read = ReadCamFile(path);
    ASSERT_EQ(read.message, 0);
    EXPECT_EQ(read.tables, tables);
    EXPECT_EQ(CamFileBytes(read.tables), bytes);
}

// A file of another size or with table numbers out of order is no cam
// file: nothing of it is used. The version is not examined.
TEST(CamFile, DamagedFilesAreRefusedWhole) {
    const std::string good = CamFileBytes(SampleCamTables());
    std::string secondNumberFive = good;
    // The low byte of the second record's number, 1 in a good file. The size stays right, so only
    // the number can cause the refusal.
    secondNumberFive[4 + 1052] = 5;
    std::string lastNumberWrong = good;
    lastNumberWrong[4 + 1052 * 7] = 0;
    std::string otherVersion = good;
    otherVersion[0] = 9;
    struct Case {
        const char* name;
        std::string bytes;
        int32_t message;
    };
    const Case cases[] = {
        {"empty", "", kMsgCamFileDamaged},
        {"one byte short", good.substr(0, good.size() - 1), kMsgCamFileDamaged},
        {"one byte more", good + "x", kMsgCamFileDamaged},
        {"second record numbered 5", secondNumberFive, kMsgCamFileDamaged},
        {"last record numbered 0", lastNumberWrong, kMsgCamFileDamaged},
        {"another version", otherVersion, 0},
    };
    for (const Case& c : cases) {
        const CamFileRead read = ParseCamFile(c.bytes);
        EXPECT_EQ(read.message, c.message) << c.name;
        if (c.message != 0) {
            // Records ahead of the bad one must not leak into the result either.
            EXPECT_EQ(read.tables, CamFileTables{}) << c.name;
        }
    }
    EXPECT_EQ(ReadCamFile("/nonexistent/folder/cams.ecm").message, kMsgCamFileCannotOpen);
    std::string reason;
    EXPECT_FALSE(WriteCamFile("/nonexistent/folder/cams.ecm", SampleCamTables(), &reason));
    EXPECT_EQ(reason, FileErrorReason(ENOENT));
}

} // namespace
} // namespace qv
