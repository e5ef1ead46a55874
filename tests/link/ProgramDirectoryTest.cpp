// The directory record of a program and the program count word, as the
// program write builds them and the program read takes them apart.
#include "ProgramTransferSupport.h"
#include "document/ProgramEntry.h"
#include "link/ProgramCountWord.h"
#include "link/ProgramHeaderRecord.h"

#include <gtest/gtest.h>

#include <map>

namespace qv::test {
namespace {

// Checks the 32-byte directory record of a program and the 16-bit count word, each in both
// directions. Literal bytes pin down the layout, and round trips show that packing and unpacking
// agree. In a record, byte 0 holds flags, bytes 1 and 2 the length and the name starts at byte 3.
// A password takes bytes 28 to 31, which shortens the name field and moves the FBD mark from byte
// 30 to byte 27. A count word decodes either to a number of programs or to a refusal.
ProgramHeaderBytes ProgramDirectoryBytes(std::map<size_t, uint8_t> set) {
    // Bytes the map does not name stay zero, so a comparison also shows that the packer leaves
    // them zero.
    ProgramHeaderBytes record{};
    for (auto [index, value] : set)
        record[index] = value;
    return record;
}

ProgramHeader Header(int32_t kind, bool active, int32_t words, std::string name, std::string password = {}) {
    ProgramHeader header;
    header.kind = kind;
    header.active = active;
    header.codeWords = words;
    header.name = std::move(name);
    // Asked before the move below, which may leave password empty. An empty string stands for no
    // password.
    header.hasPassword = !password.empty();
    header.password = std::move(password);
    return header;
}

TEST(ProgramHeaderRecord, PacksFlagsLengthNameAndMaskedPassword) {
    struct Case {
        const char* what;
        ProgramHeader header;
        ProgramHeaderBytes bytes;
    };
    // 300 words are 0x012C, so bytes 1 and 2 are 0x01 and 0x2C. An active program adds 0x80 to
    // byte 0. The check byte is the sum of the flags and the name bytes, and each password byte is
    // XORed with it: 0x12 with 0xA0 gives 0xB2.
    const Case cases[] = {
        {"active IL", Header(ProgramKind::IL, true, 300, "MAIN"),
         ProgramDirectoryBytes({{0, 0x80}, {1, 0x01}, {2, 0x2C}, {3, 'M'}, {4, 'A'}, {5, 'I'}, {6, 'N'}})},
        {"FBD marked in byte 30", Header(ProgramKind::FBD, false, 1, "F"),
         ProgramDirectoryBytes({{2, 1}, {3, 'F'}, {30, 1}})},
        {"SFC", Header(ProgramKind::SFC, false, 0, "S"), ProgramDirectoryBytes({{0, 0x02}, {3, 'S'}})},
        // Check byte 0x5F + 'A' = 0xA0 masks the password 12345678.
        {"ladder with password", Header(ProgramKind::Ladder, false, 2, "A", "12345678"),
         ProgramDirectoryBytes(
             {{0, 0x5F}, {2, 2}, {3, 'A'}, {28, 0xB2}, {29, 0x94}, {30, 0xF6}, {31, 0xD8}})},
        // Check byte 0xCF (flags alone); FBD marked in byte 27.
        {"active FBD with password", Header(ProgramKind::FBD, true, 0, "", "abcdef01"),
         ProgramDirectoryBytes({{0, 0xCF}, {27, 1}, {28, 0x64}, {29, 0x02}, {30, 0x20}, {31, 0xCE}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackProgramHeader(c.header), c.bytes) << c.what;
}

TEST(ProgramHeaderRecord, ReadsBackWhatWasPacked) {
    const std::string chinese = Gbk("主程序");
    // The kinds appear both with and without a password, since that changes the flags and the
    // place of the FBD mark. Passwords are written here as eight lower-case digits, the form in
    // which unpacking returns them.
    const ProgramHeader cases[] = {
        Header(ProgramKind::IL, true, 300, "MAIN"),
        Header(ProgramKind::Ladder, false, 24000, chinese),
        Header(ProgramKind::FBD, false, 7, "fbd"),
        Header(ProgramKind::SFC, true, 1, "sfc"),
        Header(ProgramKind::IL, false, 5, chinese, "0badf00d"),
        Header(ProgramKind::Ladder, true, 5, "L", "89abcdef"),
        Header(ProgramKind::FBD, false, 5, "F", "00000000"),
        Header(ProgramKind::SFC, false, 5, "S", "ffffffff"),
    };
    for (const ProgramHeader& header : cases) {
        const ProgramHeaderBytes record = PackProgramHeader(header);
        EXPECT_EQ(UnpackProgramHeader(record.data()), header) << header.name;
    }
}

TEST(ProgramHeaderRecord, PasswordsComeBackAsEightLowerCaseDigits) {
    // Four bytes hold the eight digits as a value, so leading zeros survive but the case of the
    // letters does not.
    const ProgramHeaderBytes record = PackProgramHeader(Header(ProgramKind::IL, false, 1, "P", "0000ABCD"));
    EXPECT_EQ(UnpackProgramHeader(record.data()).password, "0000abcd");
}

TEST(ProgramHeaderRecord, NamesAreCutAtCharacterBoundaries) {
    const std::string thirteen = Gbk("一二三四五六七八九十百千万"); // 26 bytes
    ASSERT_EQ(thirteen.size(), 26u);
    // Without a password the field is bytes 3 to 29, 27 bytes, and all 26 fit. With one it ends at
    // byte 26, which leaves 24 bytes or twelve of these characters.
    EXPECT_EQ(FitProgramHeaderName(thirteen, false), thirteen);
    EXPECT_EQ(FitProgramHeaderName(thirteen, true), thirteen.substr(0, 24));
    // One byte more fills bytes 3-29 of a record without a password; with
    // one, the 24th byte would be half a character.
    EXPECT_EQ(FitProgramHeaderName("A" + thirteen, false), "A" + thirteen);
    EXPECT_EQ(FitProgramHeaderName("A" + thirteen, true), "A" + thirteen.substr(0, 22));
    // Two more: the 27th byte would be half a character.
    EXPECT_EQ(FitProgramHeaderName("AB" + thirteen, false), "AB" + thirteen.substr(0, 24));
    // Single-byte characters can be cut anywhere, so the name fills all 27 bytes.
    EXPECT_EQ(FitProgramHeaderName(std::string(30, 'x'), false), std::string(27, 'x'));

    // The record keeps the name whole as far as it goes.
    const ProgramHeader protectedLong = Header(ProgramKind::IL, false, 1, "A" + thirteen, "12345678");
    EXPECT_EQ(UnpackProgramHeader(PackProgramHeader(protectedLong).data()).name,
              "A" + thirteen.substr(0, 22));
}

TEST(ProgramHeaderRecord, ReadsTheNameOnlyWithinItsField) {
    // No zero byte anywhere: the name stops at byte 29, or at byte 26 with a
    // password, whose bytes would otherwise be read as name.
    ProgramHeaderBytes plain{};
    std::fill(plain.begin() + 3, plain.end(), 'x');
    EXPECT_EQ(UnpackProgramHeader(plain.data()).name, std::string(27, 'x'));
    ProgramHeaderBytes locked = plain;
    // 0x4F in byte 0 says that a password is present, which is what ends the name at byte 26.
    locked[0] = 0x4F;
    EXPECT_EQ(UnpackProgramHeader(locked.data()).name, std::string(24, 'x'));

    // A lead byte whose second half lies outside the field is dropped.
    ProgramHeaderBytes split{};
    // The letters take bytes 3 to 28, 26 of them. Byte 29, the last of the field, then begins a
    // two-byte character that ends at byte 30.
    std::fill(split.begin() + 3, split.begin() + 29, 'a');
    split[29] = 0xB0;
    split[30] = 0xA1;
    EXPECT_EQ(UnpackProgramHeader(split.data()).name, std::string(26, 'a'));
}

// A record read from the controller is written back byte for byte, its name
// filling the whole field.
TEST(ProgramHeaderRecord, AFullNameIsWrittenBackWhole) {
    for (const uint8_t flags : {0x00, 0x01, 0x82}) {
        for (const uint8_t fbdMark : {0, 1}) {
            // The mark in byte 30 means FBD only when the kind bits are zero. With flags 0x01 the
            // record reads as a ladder program, and packing that would not bring the mark back.
            if (flags != 0x00 && fbdMark) continue;
            ProgramHeaderBytes record{};
            record[0] = flags;
            record[1] = 0x01;
            record[2] = 0x20;
            // Twenty-seven letters without a zero byte, from d at byte 3 round to d at byte 29.
            // Neighbours differ, so a name shifted by a byte would show.
            for (size_t i = 3; i <= 29; ++i)
                record[i] = uint8_t('a' + i % 26);
            record[30] = fbdMark;
            const ProgramHeader header = UnpackProgramHeader(record.data());
            EXPECT_EQ(header.name.size(), 27u);
            EXPECT_EQ(PackProgramHeader(header), record) << int(flags) << " " << int(fbdMark);
        }
    }
}

TEST(ProgramHeaderRecord, KindsOfReceivedFlags) {
    struct Case {
        uint8_t flags;
        uint8_t byte27, byte30;
        int32_t kind;
        bool hasPassword;
    };
    // Without a password the low bits give the kind, and a 3 is passed on as it is. With one,
    // 0x4F, 0x5F and 0x6F stand for IL or FBD, ladder and SFC, and 0xDF is 0x5F with the active
    // bit. Byte 30 then belongs to the password, so a 1 there does not make the program FBD; only
    // byte 27 does.
    const Case cases[] = {
        {0x00, 0, 0, ProgramKind::IL, false},     {0x01, 0, 0, ProgramKind::Ladder, false},
        {0x02, 0, 0, ProgramKind::SFC, false},    {0x03, 0, 0, 3, false},
        {0x00, 0, 1, ProgramKind::FBD, false},    {0x00, 1, 0, ProgramKind::IL, false},
        {0x01, 0, 1, ProgramKind::Ladder, false}, {0x4F, 1, 0, ProgramKind::FBD, true},
        {0x4F, 0, 1, ProgramKind::IL, true},      {0xDF, 1, 0, ProgramKind::Ladder, true},
        {0x6F, 0, 0, ProgramKind::SFC, true},
    };
    for (const Case& c : cases) {
        ProgramHeaderBytes record{};
        record[0] = c.flags;
        record[27] = c.byte27;
        record[30] = c.byte30;
        const ProgramHeader header = UnpackProgramHeader(record.data());
        EXPECT_EQ(header.kind, c.kind) << int(c.flags);
        EXPECT_EQ(header.hasPassword, c.hasPassword) << int(c.flags);
        EXPECT_EQ(header.active, (c.flags & 0x80) != 0) << int(c.flags);
    }
}

TEST(ProgramHeaderRecord, AddressesOfTheTwoDirectoryAreas) {
    EXPECT_EQ(ProgramHeaderAddress(0), 0xF000);
    EXPECT_EQ(ProgramHeaderAddress(7), 0xF070);
    // Records lie 0x10 apart, one address for each of their 16 words. The ninth does not follow at
    // 0xF080, where the read tests keep the count word, but starts the second area.
    EXPECT_EQ(ProgramHeaderAddress(8), 0xF400);
    EXPECT_EQ(ProgramHeaderAddress(23), 0xF4F0);
}

TEST(ProgramCountWord, EncodesCountAndFlags) {
    struct Case {
        int32_t family, count;
        bool password;
        int32_t readAllowed, identification;
        uint16_t word;
    };
    // Up to eight programs give the count itself, plus 16 with a password: 8 becomes 24. From nine
    // on, families 4 and 5 count from 32, or from 128 with a password, so 24 programs give 47 or
    // 143. When reading is not allowed or the identification is positive, the word is 0x100 plus
    // the plain count, whatever the password; an identification of -1 has no such effect.
    const Case cases[] = {
        {0, 1, false, 1, 0, 1},     {0, 8, true, 1, 0, 24},     {1, 3, true, 1, 0, 19},
        {0, 3, false, 0, 0, 0x103}, {0, 3, true, 1, 1, 0x103},  {4, 8, false, 1, 0, 8},
        {4, 9, false, 1, 0, 32},    {4, 24, false, 1, 0, 47},   {5, 8, true, 1, 0, 24},
        {5, 9, true, 1, 0, 128},    {5, 24, true, 1, 0, 143},   {4, 24, true, 0, 0, 0x118},
        {3, 2, false, 1, -1, 2},    {2, 2, false, 1, 2, 0x102},
    };
    for (const Case& c : cases) {
        // ProgramCountInputs begins with the count and Case with the family. Both are int32_t, so
        // a swap would compile.
        ProgramCountInputs in{c.count, c.family, c.password, c.readAllowed, c.identification};
        EXPECT_EQ(EncodeProgramCount(in), c.word) << c.family << " " << c.count;
    }
}

TEST(ProgramCountWord, DecodesEveryRange) {
    struct Case {
        uint16_t word;
        int32_t programs, refusal;
    };
    // The rows stand at the edges of the ranges. 17 to 24 lose 16, 32 to 96 lose 23, 97 to 127
    // lose 96 and 128 to 255 lose 119, so 47 and 143 both give 24. The words 1 to 16 and 25 to 31
    // stand for themselves. From 256 up the rows give no programs, only a refusal.
    const Case cases[] = {
        {0, 0, 61502},   {1, 1, 0},       {16, 16, 0},        {17, 1, 0},      {23, 7, 0},
        {24, 8, 0},      {25, 25, 0},     {31, 31, 0},        {32, 9, 0},      {47, 24, 0},
        {96, 73, 0},     {97, 1, 0},      {127, 31, 0},       {128, 9, 0},     {143, 24, 0},
        {255, 136, 0},   {256, 0, 61502}, {257, 0, 62927},    {279, 0, 62927}, {280, 0, 61496},
        {287, 0, 61496}, {288, 0, 62927}, {0xFFFF, 0, 61496},
    };
    for (const Case& c : cases) {
        const DecodedProgramCount decoded = DecodeProgramCount(c.word);
        EXPECT_EQ(decoded.programs, c.programs) << c.word;
        EXPECT_EQ(decoded.refusal, c.refusal) << c.word;
    }
}

TEST(ProgramCountWord, EveryCountWrittenReadsBack) {
    // Eight programs, one protected, give 24: it must read as eight.
    for (int32_t family = 0; family <= 5; ++family)
        for (int32_t count = 1; count <= (family >= 4 ? 24 : 8); ++count)
            for (bool password : {false, true}) {
                // Reading is allowed and the identification is zero, because a word with 0x100 in
                // it would be refused on decoding.
                const uint16_t word = EncodeProgramCount({count, family, password, 1, 0});
                const DecodedProgramCount decoded = DecodeProgramCount(word);
                EXPECT_EQ(decoded.refusal, 0);
                EXPECT_EQ(decoded.programs, count) << family << " " << count << " " << password;
            }
}

TEST(ProgramCountWord, ProgramLimitOfTheController) {
    struct Case {
        int32_t family, version, firmware, limit;
    };
    // Family 4 gets 24 programs from version 20 with firmware 2010, family 5 from version 19 with
    // firmware 1930. A later version needs no particular firmware, and an earlier one stays at
    // eight however high its firmware. Families 0 and 2 stay at eight even at version 99.
    const Case cases[] = {
        {4, 20, 2009, 8},  {4, 20, 2010, 24}, {4, 21, 0, 24},   {4, 19, 9999, 8}, {5, 19, 1929, 8},
        {5, 19, 1930, 24}, {5, 20, 0, 24},    {5, 18, 9999, 8}, {0, 99, 9999, 8}, {2, 99, 9999, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControllerProgramLimit(c.family, c.version, c.firmware), c.limit)
            << c.family << " " << c.version << " " << c.firmware;
}

} // namespace
} // namespace qv::test
