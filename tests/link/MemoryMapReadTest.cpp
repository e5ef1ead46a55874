// The memory map read over a fake controller: the image layout from the
// version word to the element-memory tables, and the parts that fail while
// the others still fill the map.
#include "link/MemoryMapRead.h"
#include "ProgramTransferRig.h"
#include "core/services/ResourceStrings.h"
#include "link/ProgramHeaderRecord.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

namespace qv::test {
namespace {

using Area = FakeController::Area;
using Fault = FakeController::Fault;

constexpr uint16_t kCommentArea = 20; // two comments
constexpr int32_t kCapacity = 8000;

// A controller of family 0, version 25, with two programs (100 and 50
// words, the second protected), two comments, three element-memory tables
// and a module list of the given kinds.
class MapRig {
public:
    MapRig() {
        connected = rig.Connect({});
        // A constructor cannot use ASSERT_TRUE, which returns from the function, so the result is
        // kept in connected and the tests stop on it.
        EXPECT_TRUE(connected);
        rig.doc.programCapacity = kCapacity;
        FakeController& fake = rig.rig.Fake();
        fake.SetWord(Area::Data, 0xF082, kCommentArea);
        for (uint16_t i = 0; i < 10; ++i)
            fake.SetWord(Area::Data, uint16_t(0xF084 + i), uint16_t(0x0100 + i));
        // Kind 6 is analogue, which keeps the reader from asking for the coils; a test that needs
        // the coil read sets a list without it.
        SetModules({1, 6});
        // High and low byte differ in these values, so a swap shows: register 5 holds 0xA005 and
        // must reach the map as 05 A0.
        for (uint16_t i = 0; i < 24; ++i)
            fake.SetWord(Area::Register, uint16_t(0x6378 + i), uint16_t(0xA000 + i));
        fake.SetWords(Area::Register, 0x62E6, {0x1122, 0x3344});

        StoreProgram(0, 100, 0x01, {}, 0x8000);
        // The code follows the 100 words of the first program directly, because the reader finds a
        // program's start by adding up the sizes before it.
        StoreProgram(1, 50, 0x5F, "0a0b0c0d", 0x8000 + 100);
        fake.SetWord(Area::Data, 0xF080, 2);

        fake.SetWord(Area::Data, 0xF081, 2);
        // The comment area is the tail of the program capacity. The reader derives this address
        // from the capacity and the size word at 0xF082, so a change to one of them moves the
        // place it reads.
        const uint16_t commentStart = uint16_t(0x8000 + kCapacity - kCommentArea);
        for (uint16_t i = 0; i < kCommentArea; ++i)
            fake.SetWord(Area::Data, uint16_t(commentStart + i), uint16_t(0xC000 + i));

        fake.SetWord(Area::Data, 0xF08E, 3);
        // The tables lie 8 words apart. Of the three words stored for each, the map takes five
        // bytes: table 1 is 0110 2030 4050 and appears as 01 10 20 30 40.
        for (uint16_t j = 0; j < 3; ++j)
            fake.SetWords(Area::Data, uint16_t(0xF090 + 8 * j),
                          {uint16_t(0x0100 * j + 0x10), 0x2030, 0x4050});
    }

    void SetModules(const std::vector<uint8_t>& kinds) {
        // The whole 32-word list is replaced, so kinds of an earlier, longer list do not remain.
        // After the count, two kinds share a word with the first in the high byte: {1, 6} gives 2,
        // 0x0106. The 31 words left hold at most 62 kinds.
        std::vector<uint16_t> words(32, 0);
        words[0] = uint16_t(kinds.size());
        for (size_t i = 0; i < kinds.size(); ++i)
            words[1 + i / 2] |= uint16_t(i % 2 == 0 ? kinds[i] << 8 : kinds[i]);
        rig.rig.Fake().SetWords(Area::Data, 0xF0B0, words);
    }

    // Program i of words words with record byte 0 flags; its code word k is
    // 0x5000 + 0x100 * i + k. storedWords: the code words the fake holds
    // when the size word claims more.
    void StoreProgram(int32_t i, int32_t words, uint8_t flags, const std::string& password, uint16_t address,
                      int32_t storedWords = -1) {
        ProgramHeader header;
        header.codeWords = words;
        header.name = "P" + std::to_string(i);
        header.hasPassword = !password.empty();
        header.password = password;
        header.kind = flags & 3;
        ProgramHeaderBytes record = PackProgramHeader(header);
        // The flags byte goes in as given, whatever PackProgramHeader made of the kind.
        record[0] = flags;
        if (!password.empty()) record = PackProtected(record, password, flags);
        std::vector<uint16_t> recordWords;
        for (size_t k = 0; k < 16; ++k)
            recordWords.push_back(uint16_t(record[2 * k] << 8 | record[2 * k + 1]));
        rig.rig.Fake().SetWords(Area::Data, ProgramHeaderAddress(i), recordWords);
        std::vector<uint16_t> code;
        // With storedWords given, the header claims more code than the fake holds, so a case can
        // use a size that would run past the 16-bit addresses.
        for (int32_t k = 0; k < (storedWords < 0 ? words : storedWords); ++k)
            code.push_back(uint16_t(0x5000 + 0x100 * i + k));
        rig.rig.Fake().SetWords(Area::Program, address, code);
    }

    // Bytes 28-31 carry the code XORed with the record's check byte.
    static ProgramHeaderBytes PackProtected(ProgramHeaderBytes record, const std::string& password,
                                            uint8_t flags) {
        record[0] = flags;
        // The check byte is byte 0 plus bytes 3-26, modulo 256, so the flags must be in place
        // before the sum. The size bytes 1-2 and byte 27 stay out, as they do when the reader
        // undoes the XOR.
        uint8_t check = record[0];
        for (size_t i = 3; i <= 26; ++i)
            check = uint8_t(check + record[i]);
        const uint32_t value = ProgramPasswordValue(password);
        // The most significant byte goes to byte 28, so the password 0a0b0c0d comes back in the
        // map as 0a 0b 0c 0d.
        for (size_t i = 0; i < 4; ++i)
            record[28 + i] = uint8_t(value >> (24 - 8 * i)) ^ check;
        return record;
    }

    MemoryMapReadResult Run() {
        return ReadMemoryMap(rig.doc, rig.rig.state, rig.prompt, rig.progress, dir.Path());
    }

    // A file that does not exist yields an empty vector, which the test of a map that is not
    // written relies on.
    std::vector<uint8_t> MapFile() {
        std::ifstream in(dir.File("temp/Mem.map"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::vector<FakeController::Frame> FramesOf(uint8_t function) {
        std::vector<FakeController::Frame> out;
        for (const auto& frame : rig.rig.Fake().Frames())
            if (frame.Function() == function) out.push_back(frame);
        return out;
    }

    ProgramTransferRig rig;
    TempDir dir;
    bool connected = false;
};

// Words in the map are stored high byte first.
uint16_t WordAt(const std::vector<uint8_t>& map, size_t at) {
    return uint16_t(map[at] << 8 | map[at + 1]);
}

TEST(MemoryMapReadTest, LaysOutEveryPart) {
    MapRig t;
    ASSERT_TRUE(t.connected);
    const MemoryMapReadResult result = t.Run();
    EXPECT_TRUE(result.written);
    EXPECT_TRUE(result.messages.empty()) << result.messages.front();
    const std::vector<uint8_t> map = t.MapFile();
    // 10000 bytes come before the code, then 300 bytes for 150 code words, 44 for the comments
    // (count, size and 20 words) and 17 for the tables (count and three times five bytes).
    ASSERT_EQ(map.size(), 10300u + 44 + 17);

    EXPECT_EQ(WordAt(map, 0), 25);   // version
    EXPECT_EQ(WordAt(map, 2), 0x10); // model code
    // parameters from 4
    EXPECT_EQ(WordAt(map, 4), kCommentArea);
    EXPECT_EQ(WordAt(map, 6), 0x0100);
    EXPECT_EQ(WordAt(map, 24), 0x0109);
    EXPECT_EQ(WordAt(map, 26), 2); // module count
    EXPECT_EQ(map[28], 1);
    EXPECT_EQ(map[29], 6);
    EXPECT_EQ(map[30], 0);
    EXPECT_EQ(WordAt(map, 88), 0xA000);  // register 0 as received
    EXPECT_EQ(WordAt(map, 96), 0xA004);  // register 4
    EXPECT_EQ(WordAt(map, 98), 0x05A0);  // register 5 swapped
    EXPECT_EQ(WordAt(map, 134), 0x17A0); // register 23
    EXPECT_EQ(WordAt(map, 136), 0x1122);
    EXPECT_EQ(WordAt(map, 138), 0x3344);
    // programs from 140
    EXPECT_EQ(WordAt(map, 140), 2);
    // Each program has 8 bytes here, its size in words and the six protection bytes, so the second
    // starts at 150 and the entries end at 158.
    EXPECT_EQ(WordAt(map, 142), 100);
    EXPECT_EQ(std::vector<uint8_t>(map.begin() + 144, map.begin() + 150),
              (std::vector<uint8_t>{0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(WordAt(map, 150), 50);
    EXPECT_EQ(std::vector<uint8_t>(map.begin() + 152, map.begin() + 158),
              (std::vector<uint8_t>{1, 1, 0x0a, 0x0b, 0x0c, 0x0d}));
    EXPECT_TRUE(std::all_of(map.begin() + 158, map.begin() + 10000, [](uint8_t b) { return b == 0; }));
    // the code, unmasked, one program after the other
    EXPECT_EQ(WordAt(map, 10000), 0x5000);
    EXPECT_EQ(WordAt(map, 10198), 0x5063);
    EXPECT_EQ(WordAt(map, 10200), 0x5100);
    EXPECT_EQ(WordAt(map, 10298), 0x5131);
    // comments from 10300
    EXPECT_EQ(WordAt(map, 10300), 2);
    EXPECT_EQ(WordAt(map, 10302), kCommentArea);
    EXPECT_EQ(WordAt(map, 10304), 0xC000);
    EXPECT_EQ(WordAt(map, 10342), 0xC013);
    // element-memory tables from 10344
    EXPECT_EQ(WordAt(map, 10344), 3);
    EXPECT_EQ(std::vector<uint8_t>(map.begin() + 10346, map.end()),
              (std::vector<uint8_t>{0x00, 0x10, 0x20, 0x30, 0x40, 0x01, 0x10, 0x20, 0x30, 0x40, 0x02, 0x10,
                                    0x20, 0x30, 0x40}));

    // An analogue module: no coil read. Code blocks of 120 words from 0x8000.
    EXPECT_TRUE(t.FramesOf(0x01).empty());
    const auto code = t.FramesOf(0x66);
    ASSERT_EQ(code.size(), 2u);
    EXPECT_EQ(code[0].Address(), 0x8000);
    EXPECT_EQ(code[0].Count(), 100);
    EXPECT_EQ(code[1].Address(), 0x8000 + 100);
    const auto tables = t.FramesOf(0x6B);
    // The table reads come last, so the first and last of the three are found from the end: 0xF090
    // and 0xF090 + 2 * 8.
    EXPECT_EQ(tables[tables.size() - 3].Address(), 0xF090);
    EXPECT_EQ(tables.back().Address(), 0xF0A0);
}

TEST(MemoryMapReadTest, DigitalModulesReadTheCoilsAndOldFirmwareGivesZeros) {
    MapRig t;
    ASSERT_TRUE(t.connected);
    t.SetModules({1, 2});
    // Family 0 has the end registers from version 17. The fake still holds 0x1122 and 0x3344, so
    // zeros at 136 and 138 show that they were not taken.
    t.rig.rig.Fake().SetVersion(16);
    // A count of 0 is no failure: the map is still filled with zeros up to 10000 before the
    // comments.
    t.rig.rig.Fake().SetWord(Area::Data, 0xF080, 0);
    const MemoryMapReadResult result = t.Run();
    EXPECT_TRUE(result.written);
    const auto coils = t.FramesOf(0x01);
    ASSERT_EQ(coils.size(), 1u);
    EXPECT_EQ(coils[0].Address(), 0x1001);
    EXPECT_EQ(coils[0].Count(), 2);
    const std::vector<uint8_t> map = t.MapFile();
    ASSERT_GE(map.size(), 10000u);
    EXPECT_EQ(WordAt(map, 136), 0);
    EXPECT_EQ(WordAt(map, 138), 0);
    // No programs: the count word, then the comments from 10000.
    EXPECT_EQ(WordAt(map, 140), 0);
    EXPECT_EQ(WordAt(map, 10000), 2);
    EXPECT_EQ(map.size(), 10000u + 44 + 17);
}

TEST(MemoryMapReadTest, FailingPartsLeaveTheOthers) {
    struct Case {
        const char* name;
        std::function<void(MapRig&)> setup;
        std::vector<int32_t> messages;
        size_t length; // of the map written
    };
    // Where the programs fail, the filling up to 10000 and the code are left out, and the comments
    // follow right after what was appended: the count word alone gives 140 + 2. A failed comment
    // part leaves its count and size words, 4 bytes, and the 17 bytes of the tables follow in
    // every case.
    const Case cases[] = {
        {"count word 256",
         [](MapRig& t) { t.rig.rig.Fake().SetWord(Area::Data, 0xF080, 256); },
         {61502},
         140 + 2 + 44 + 17},
        {"program larger than the capacity",
         [](MapRig& t) { t.StoreProgram(1, kCapacity + 1, 0x01, {}, 0x8000 + 100); },
         {62715},
         140 + 2 + 8 + 2 + 44 + 17},
        {"program leaving the program area",
         [](MapRig& t) {
             // The larger capacity lets the size 0x8000 - 99 pass the capacity test, so that the
             // area test decides: 100 + 0x8000 - 99 is 0x8001, one word too many.
             t.rig.doc.programCapacity = 0x9000;
             t.StoreProgram(1, 0x8000 - 99, 0x01, {}, 0x8000 + 100, 1);
         },
         // the capacity also leaves no room for the comment area
         {61538, 61539},
         140 + 2 + 8 + 2 + 4 + 17},
        {"comment area above the capacity",
         [](MapRig& t) { t.rig.rig.Fake().SetWord(Area::Data, 0xF082, kCapacity + 1); },
         {61539},
         10300 + 4 + 17},
        {"comment reply refused",
         [](MapRig& t) {
             // data reads: 4 for the parameters and 5 for the programs (each part
             // first reads the password level), then level, count and size
             t.rig.rig.Fake().FailFunction(0x6B, 4 + 5 + 3, Fault::WrongFunction);
         },
         {61489},
         10300 + 4 + 17},
        {"code read times out",
         [](MapRig& t) { t.rig.rig.Fake().FailFunction(0x66, 1, Fault::NoReply); },
         {61459},
         140 + 2 + 16 + 44 + 17},
    };
    for (const Case& c : cases) {
        MapRig t;
        ASSERT_TRUE(t.connected) << c.name;
        c.setup(t);
        const MemoryMapReadResult result = t.Run();
        EXPECT_TRUE(result.written) << c.name;
        // The messages must also match in order: the one for the programs comes before the one for
        // the comments when both fail.
        std::vector<std::string> expected;
        for (int32_t id : c.messages)
            expected.push_back(ResourceString(id));
        EXPECT_EQ(result.messages, expected) << c.name;
        EXPECT_EQ(t.MapFile().size(), c.length) << c.name;
    }
}

TEST(MemoryMapReadTest, FailingVersionOrModelWritesNoFile) {
    struct Case {
        const char* name;
        // Which read of function 0x03 fails, counted from 0: first the version, then the model
        // code. Failing either one gives up the whole map with a single message, unlike the parts
        // that come later.
        size_t registerRead;
        Fault fault;
        int32_t message;
    };
    const Case cases[] = {
        {"version refused", 0, Fault::WrongFunction, 61489},
        {"version CRC", 0, Fault::BadCrc, 61488},
        {"model refused", 1, Fault::Exception, 62731},
        {"model times out", 1, Fault::NoReply, 61459},
    };
    for (const Case& c : cases) {
        MapRig t;
        ASSERT_TRUE(t.connected) << c.name;
        t.rig.rig.Fake().FailFunction(0x03, c.registerRead, c.fault);
        const MemoryMapReadResult result = t.Run();
        EXPECT_FALSE(result.written) << c.name;
        ASSERT_EQ(result.messages.size(), 1u) << c.name;
        EXPECT_EQ(result.messages[0], ResourceString(c.message)) << c.name;
        EXPECT_TRUE(t.MapFile().empty()) << c.name;
    }
}

} // namespace
} // namespace qv::test
