// The bytes the memory map makes of the controller's words, and the image
// that holds them.
#include "link/MemoryMapDecoding.h"
#include "link/MemoryMapImage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace qv::test {
namespace {

TEST(MemoryMapDecodingTest, ProgramCountWords) {
    struct Case {
        uint16_t word;
        int32_t programs;
        int32_t refusal;
    };
    // An accepted word has refusal 0, and a refused one gives no programs. 20 is 16 + 4 and 24 is
    // 16 + 8, so the 16 does not count towards the limit of 8; 30 leaves 14, which is refused just
    // as 12 is.
    const Case cases[] = {
        {0, 0, 0},         // no programs
        {3, 3, 0},         // plain count
        {8, 8, 0},         // the most
        {20, 4, 0},        // four programs, one with a password
        {24, 8, 0},        // eight, one with a password
        {12, 0, 61496},    // twelve plain programs are too many
        {30, 0, 61496},    // 30 is too many
        {256, 0, 61502},   // the read-locked mark without programs
        {0x1FF, 0, 61496}, // beyond every flag
    };
    for (const Case& c : cases) {
        const MemoryMapProgramCount count = DecodeMemoryMapProgramCount(c.word);
        EXPECT_EQ(count.programs, c.programs) << c.word;
        EXPECT_EQ(count.refusal, c.refusal) << c.word;
    }
}

TEST(MemoryMapDecodingTest, ProtectionBytesOfRecords) {
    struct Case {
        const char* name;
        std::vector<std::pair<size_t, uint8_t>> bytes; // record bytes set
        // Byte 0 tells whether the program is protected, byte 1 is its kind, and bytes 2-5 are the
        // password code, which stays zero for a plain program even when record byte 28 is set.
        std::array<uint8_t, 6> expected;
    };
    const Case cases[] = {
        {"plain ladder", {{0, 0x01}, {28, 0xAA}}, {0, 1, 0, 0, 0, 0}},
        {"plain, active, kind 3", {{0, 0x83}}, {0, 3, 0, 0, 0, 0}},
        // check byte 0x5F: byte 0 only
        {"protected kind 1",
         {{0, 0x5F}, {28, 0x5F ^ 0x12}, {29, 0x5F ^ 0x34}, {30, 0x5F ^ 0x56}, {31, 0x5F ^ 0x78}},
         {1, 1, 0x12, 0x34, 0x56, 0x78}},
        // check byte (0x6F + 0xF0 + 0x20) & 0xFF = 0x7F; the size bytes 1-2
        // and byte 27 take no part
        {"protected kind 2, sum wraps",
         {{0, 0x6F}, {1, 0x05}, {2, 0x07}, {3, 0xF0}, {26, 0x20}, {27, 0x99}, {28, 0x7F}, {31, 0x80}},
         {1, 2, 0x00, 0x7F, 0x7F, 0xFF}},
    };
    // Record bytes a case does not name stay 0, and a password byte of 0 decodes to the check byte
    // itself. In the last case the check byte 0x7F turns bytes 28-31 (7F 00 00 80) into 00 7F 7F
    // FF.
    for (const Case& c : cases) {
        uint8_t record[32] = {};
        for (const auto& [at, value] : c.bytes)
            record[at] = value;
        EXPECT_EQ(ProgramProtectionBytes(record), c.expected) << c.name;
    }
}

TEST(MemoryMapDecodingTest, ModuleFieldAndAnalogueKinds) {
    struct Case {
        const char* name;
        std::vector<uint8_t> data; // from the count word on
        size_t kept;               // kind bytes copied
        bool analogue;
    };
    // The kinds sit at the edges of the analogue values: 29 and 51 are digital beside 30 and 50,
    // and 199 is digital beside 200. With a count of 61 no kinds are kept, so the two 6 bytes do
    // not make the list analogue.
    const Case cases[] = {
        {"digital only", {0, 3, 1, 2, 29}, 3, false},
        {"kind 6", {0, 2, 1, 6}, 2, true},
        {"kind 8", {0, 1, 8}, 1, true},
        {"kind 30", {0, 1, 30}, 1, true},
        {"kind 50", {0, 1, 50}, 1, true},
        {"kind 51", {0, 1, 51}, 1, false},
        {"kind 199", {0, 1, 199}, 1, false},
        {"kind 200", {0, 1, 200}, 1, true},
        {"analogue byte past the count", {0, 1, 1, 6}, 1, false},
        {"count 60", std::vector<uint8_t>{0, 60}, 60, false},
        {"count 61 counts as 0", {0, 61, 6, 6}, 0, false},
    };
    for (const Case& c : cases) {
        uint8_t data[64] = {};
        std::copy(c.data.begin(), c.data.end(), data);
        const ModuleField field = DecodeModuleField(data);
        EXPECT_EQ(field.analogue, c.analogue) << c.name;
        // The count word is copied as received even where it is out of range: the last case still
        // holds 61 here, with no kinds after it.
        EXPECT_EQ(field.bytes[0], data[0]) << c.name;
        EXPECT_EQ(field.bytes[1], data[1]) << c.name;
        for (size_t i = 0; i < 60; ++i)
            EXPECT_EQ(field.bytes[2 + i], i < c.kept ? data[2 + i] : 0) << c.name << " byte " << i;
    }
}

TEST(MemoryMapDecodingTest, AnalogueBlockSwapsFromRegisterFive) {
    uint8_t data[48];
    // Each byte holds its own offset, so an output value names the byte it came from. Register 5
    // is bytes 10-11.
    for (size_t i = 0; i < 48; ++i)
        data[i] = uint8_t(i);
    const std::array<uint8_t, 48> out = ArrangeAnalogueBlock(data);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[9], 9); // register 4 as received
    EXPECT_EQ(out[10], 11);
    EXPECT_EQ(out[11], 10); // register 5 swapped
    EXPECT_EQ(out[46], 47);
    EXPECT_EQ(out[47], 46);
}

TEST(MemoryMapDecodingTest, IoEndRegistersByFamilyAndVersion) {
    struct Case {
        int32_t family, version;
        bool has;
    };
    // Families 0 and 1 have the registers from version 17 and family 2 from version 14; families 3
    // and 5 have them even at version 0, and family 6 lacks them at 99.
    const Case cases[] = {{0, 16, false}, {0, 17, true}, {1, 16, false}, {1, 17, true}, {2, 13, false},
                          {2, 14, true},  {3, 0, true},  {5, 0, true},   {6, 99, false}};
    for (const Case& c : cases)
        EXPECT_EQ(HasIoEndRegisters(c.family, c.version), c.has) << c.family << " v" << c.version;
}

TEST(MemoryMapDecodingTest, AreaBoundsAndCounts) {
    // The area holds 0x8000 words and a program may finish exactly at its end; 0x7FFF + 2 is one
    // word too many.
    EXPECT_TRUE(ProgramFitsArea(0, 0x8000));
    EXPECT_FALSE(ProgramFitsArea(0, 0x8001));
    EXPECT_FALSE(ProgramFitsArea(0x7FFF, 2));
    EXPECT_FALSE(ProgramFitsArea(-1, 1));

    struct Start {
        int32_t capacity, area, start;
    };
    // The comment area takes the last words of the capacity, so it starts at 0x8000 + capacity -
    // area: 8000 - 20 gives 7980. A result of -1 means that there is no valid start.
    const Start starts[] = {
        {8000, 0, 0x8000 + 8000}, {8000, 20, 0x8000 + 7980}, {8000, 8000, 0x8000},
        {8000, 8001, -1},         {0x8001, 10, -1}, // a capacity past the area
    };
    for (const Start& s : starts)
        EXPECT_EQ(CommentAreaStart(s.capacity, s.area), s.start) << s.capacity << "/" << s.area;

    EXPECT_EQ(MemoryMapCommentCount(0xFFFF, 1), 0xFFFF);
    // The word 0xFFFF is a real count when the second argument is 1, but gives no comments when it
    // is 2.
    EXPECT_EQ(MemoryMapCommentCount(0xFFFF, 2), 0);
    EXPECT_EQ(MemoryMapCommentCount(7, 5), 7);
    EXPECT_EQ(MemoryMapTableCount(4), 4);
    EXPECT_EQ(MemoryMapTableCount(5), 0);
    EXPECT_EQ(MemoryMapTableCount(0xFFFF), 0);
}

TEST(MemoryMapImageTest, GrowsAndWritesTheLengthWhole) {
    MemoryMapImage image;
    image.AppendWord(0x1234);
    const uint8_t code[3] = {7, 8, 9};
    image.PutAt(20000, code, 3); // far beyond the length: the image grows
    // PutAt makes room but leaves the length at the two bytes of the appended word.
    // SetLength(20003) below then takes the three code bytes into the image unchanged.
    EXPECT_EQ(image.Length(), 2u);
    image.AppendZeros(2);
    image.SetLength(20003);
    EXPECT_EQ(image.Data()[20001], 8);
    EXPECT_EQ(image.Data()[2], 0);
    image.SetLength(6);
    image.SetLength(20003); // shrunk bytes come back as zeros
    EXPECT_EQ(image.Data()[20001], 0);

    TempDir dir;
    image.SetLength(5);
    ASSERT_TRUE(image.WriteFile(dir.File("m.map")));
    std::ifstream in(dir.File("m.map"), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, (std::vector<char>{0x12, 0x34, 0, 0, 0}));
    EXPECT_FALSE(image.WriteFile(dir.File("missing/m.map")));
}

} // namespace
} // namespace qv::test
