// The CANopen gateway frames: whole frames for the worked examples, the
// envelope of every builder, the field layouts of the node, PDO and mapping
// frames, and the values each builder refuses instead of cutting.
#include "link/CanGatewayFrames.h"

#include "core/file/Crc16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kStation = 0x01;

// The bytes of the payload, after station, function, length and letter and
// before the CRC.
Bytes Payload(const CanFrame& frame) {
    // Needs a built frame of at least six bytes. A builder that refuses its values gives an empty
    // frame, and these iterators would then lie outside it, so call this only for values that fit.
    return Bytes(frame.begin() + 4, frame.end() - 2);
}

TEST(CanGatewayFramesTest, WorkedExamplesGiveTheseWholeFrames) {
    CanMasterSettings master;
    // The settings appear in the golden frame in this order: 200 as C8 00, 0x80 as four bytes, 50
    // ms as 50 * 1000 = 50000 = 0xC350 and so 50 C3 00 00, two zero bytes, node 01 and baud rate
    // index 07.
    master.heartbeatTime = 200;
    master.syncCobId = 0x80;
    master.syncPeriodMs = 50;
    master.nodeId = 1;
    master.baudRateIndex = 7;
    struct Case {
        const char* name;
        CanFrame frame;
        Bytes golden;
    };
    // The golden bytes include the CRC, so a change to any byte of a frame shows here. The two SDO
    // writes share one golden frame: the text 1234 is read as hexadecimal and must equal the value
    // 0x1234.
    const Case cases[] = {
        {"status query", BuildCanQueryFrame(kStation), {0x01, 0x31, 0x02, 0x4D, 0x91, 0x42}},
        // 50 ms go as 50,000 us; the 16- and 32-bit values low byte first.
        {"master", BuildCanMasterFrame(kStation, master), {0x01, 0x30, 0x10, 0x30, 0xC8, 0x00, 0x80,
                                                           0x00, 0x00, 0x00, 0x50, 0xC3, 0x00, 0x00,
                                                           0x00, 0x00, 0x01, 0x07, 0x74, 0xDB}},
        // Type 3 asks for object 0x1018 sub-index 2.
        {"node command type 3",
         BuildCanNodeCommandFrame(kStation, 5, 3, 0),
         {0x01, 0x31, 0x09, 0x53, 0x05, 0x03, 0x00, 0x18, 0x10, 0x02, 0x00, 0x2F, 0x6D}},
        // Two data bytes of the text 1234, from its right end.
        {"SDO write from text",
         BuildSdoWriteFrameFromText(kStation, 5, 0, 0x2000, 1, 2, "1234"),
         {0x01, 0x31, 0x0A, 0x57, 0x05, 0x00, 0x00, 0x20, 0x01, 0x02, 0x34, 0x12, 0xEF, 0x27}},
        {"SDO write of a value",
         BuildSdoWriteFrame(kStation, 5, 0, 0x2000, 1, 2, 0x1234),
         {0x01, 0x31, 0x0A, 0x57, 0x05, 0x00, 0x00, 0x20, 0x01, 0x02, 0x34, 0x12, 0xEF, 0x27}},
        {"download end", BuildCanDownloadEndFrame(kStation), {0x01, 0x30, 0x02, 0x34, 0x01, 0x60}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.frame, c.golden) << c.name;
}

TEST(CanGatewayFramesTest, EveryBuilderWritesTheEnvelope) {
    // Three entries still give a mapping frame of 68 bytes: the six envelope bytes, two head bytes
    // and five slots of 12 bytes, used or not.
    const std::vector<AutoSdoEntry> entries(3, AutoSdoEntry{"1017", "0", 2, "3E8"});
    struct Case {
        const char* name;
        CanFrame frame;
        uint8_t function;
        char letter;
        size_t size;
    };
    // Most frames have a fixed size, but an SDO write grows with its data: 6 envelope bytes, 6 for
    // node, object and length, then the data, so 16 bytes for a length of 4 and 13 for a length of
    // 1.
    const Case cases[] = {
        {"query", BuildCanQueryFrame(7), 0x31, 'M', 6},
        {"node command", BuildCanNodeCommandFrame(7, 2, 1, 9), 0x31, 'S', 13},
        {"master", BuildCanMasterFrame(7, {}), 0x30, '0', 20},
        {"node list", BuildCanNodeListFrame(7, {}), 0x30, '1', 44},
        {"PDO", BuildCanPdoFrame(7, 2, {}, 1), 0x30, '2', 56},
        {"mapping", BuildCanMappingFrame(7, 2, entries, 1), 0x30, '3', 68},
        {"download end", BuildCanDownloadEndFrame(7), 0x30, '4', 6},
        {"SDO read", BuildSdoReadFrame(7, 2, 0x1017, 0, 1), 0x31, 'R', 11},
        {"SDO write, 4 bytes", BuildSdoWriteFrame(7, 2, 0, 0x1017, 0, 4, 1), 0x31, 'W', 16},
        {"SDO write from text, 1 byte", BuildSdoWriteFrameFromText(7, 2, 0, 0x1017, 0, 1, "F"), 0x31, 'W',
         13},
        {"upload master", MakeUploadFrame30(7, 1, 2), 0x32, '0', 8},
        {"upload node", MakeUploadFrame31(7, 2), 0x32, '1', 7},
        {"upload PDO", MakeUploadFrame32(7, 2, 1, 1), 0x32, '2', 8},
        {"upload block", MakeUploadFrame33(7, 2, 1), 0x32, '3', 8},
    };
    for (const Case& c : cases) {
        // This must stop the test on a mismatch, because the subscripts below would read past the
        // end of an empty or short frame.
        ASSERT_EQ(c.frame.size(), c.size) << c.name;
        EXPECT_EQ(c.frame[0], 7) << c.name;
        EXPECT_EQ(c.frame[1], c.function) << c.name;
        // The four bytes left out are station, function and the two of the CRC; a query of 6 bytes
        // therefore carries a length of 2.
        EXPECT_EQ(c.frame[2], c.size - 4) << c.name << ": the length counts itself, letter and payload";
        EXPECT_EQ(c.frame[3], uint8_t(c.letter)) << c.name;
        // Sent low byte first, the CRC closes the frame to zero.
        EXPECT_EQ(Crc16Modbus(c.frame.size(), c.frame.data()), 0) << c.name;
    }
}

TEST(CanGatewayFramesTest, NodeCommandTypesReadTheirObjects) {
    struct Case {
        uint8_t type;
        Bytes object;
    };
    // Each object is the index low byte first, the sub-index and a zero byte. Type 1 reads 0x1000
    // sub-index 0; types 2 to 4 read 0x1018 at sub-index type - 1, so type 4 gives 18 10 03 00.
    const Case cases[] = {
        {1, {0x00, 0x10, 0x00, 0x00}},
        {2, {0x18, 0x10, 0x01, 0x00}},
        {3, {0x18, 0x10, 0x02, 0x00}},
        {4, {0x18, 0x10, 0x03, 0x00}},
    };
    for (const Case& c : cases) {
        // The last argument, 0x44, must pass unchanged into the third payload byte, between the
        // type and the object.
        const Bytes payload = Payload(BuildCanNodeCommandFrame(kStation, 9, c.type, 0x44));
        EXPECT_EQ(payload, (Bytes{9, c.type, 0x44, c.object[0], c.object[1], c.object[2], c.object[3]}))
            << "type " << int(c.type);
    }
}

TEST(CanGatewayFramesTest, NodeListFrameCountsObjectsAndMappedBytes) {
    CanNodeSettings node;
    node.nodeId = 0x11;
    // Identity texts are hexadecimal without a prefix, at most eight digits for four bytes. Short
    // ones are filled with zeros at the high end, so "a" goes as 0A 00 00 00.
    node.identity = {"00000191", "12345678", "", "a"};
    node.heartbeatTime = 0x0102;
    node.monitorTime = 0x0304;
    node.furtherTime = 0x0506;
    node.setting = 0x07;
    // Three objects with a nonzero leading value outnumber the two with zero.
    node.objectLeadingValues = {1, 0, 5, 0, -2};
    // Each pair is a direction, true for Tx, and an entry count. The counts are summed per
    // direction: Rx 2 + 3 = 5 and Tx 4 + 1 = 5, whatever their order in the list.
    node.pdos = {{false, 2}, {true, 4}, {false, 3}, {true, 1}};
    node.rxGroupValue = 0x0A0B;
    node.txGroupValue = 0x0C0D;
    // The payload has 38 bytes. The object count stands at offset 29, the packed entry sums at 33
    // and the group values from 34, which are the offsets the second half of this test uses.
    const Bytes expected{0x11, 0x00,                                     // node, 0
                         0x91, 0x01, 0x00, 0x00, 0x78, 0x56, 0x34, 0x12, // identity, low byte first
                         0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, // empty text counts as zero
                         0x00, 0x00,                                     //
                         0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x07,       // times and setting
                         0x00, 0x00, 0x03, 0x00, 0x00, 0x00,             // the larger object count
                         0x55,                                           // Rx 5 bytes, Tx 5 bytes
                         0x0B, 0x0A, 0x0D, 0x0C};
    EXPECT_EQ(Payload(BuildCanNodeListFrame(kStation, node)), expected);

    // Without a PDO of a direction its group value goes as 0.
    node.pdos = {{false, 15}};
    // Two zero values against one nonzero give 2. Together with the case above, 3 against 2, this
    // shows that the field takes the larger group and not the total or one fixed group.
    node.objectLeadingValues = {0, 0, 7};
    const Bytes onlyRx = Payload(BuildCanNodeListFrame(kStation, node));
    EXPECT_EQ(onlyRx[29], 2) << "zero-led objects outnumber here";
    EXPECT_EQ(onlyRx[33], 0xF0);
    EXPECT_EQ((Bytes(onlyRx.begin() + 34, onlyRx.end())), (Bytes{0x0B, 0x0A, 0x00, 0x00}));
}

TEST(CanGatewayFramesTest, PdoFrameLaysOutMappingInBitsAndZeroSlots) {
    CanPdoSettings pdo;
    pdo.transmit = true;
    // The top bit of the identifier has to survive, so the value must travel as an unsigned 32-bit
    // number: 82 01 00 80.
    pdo.identifier = 0x80000182;
    pdo.firstValue = 0x0102;
    pdo.setting = 0xFE;
    pdo.secondValue = 0x0304;
    pdo.thirdValue = 0x0506;
    // A mapping entry is index, sub-index and width in bits, four bytes on the wire: 0x6411, 2, 16
    // becomes 11 64 02 10.
    pdo.mapping = {{0x6000, 1, 8}, {0x6411, 2, 16}};
    pdo.lastValue = 0x0A0B0C0D;
    Bytes expected{0x22, 0x82, 0x82, 0x01, 0x00, 0x80, 0x02, 0x01, 0xFE, 0x02, 0x04,
                   0x03, 0x06, 0x05, 0x00, 0x60, 0x01, 0x08, 0x11, 0x64, 0x02, 0x10};
    // The frame has eight mapping slots. Filling the six unused ones keeps the last value at
    // payload offset 46 for any number of mappings.
    expected.insert(expected.end(), 6 * 4, 0x00);
    expected.insert(expected.end(), {0x0D, 0x0C, 0x0B, 0x0A});
    EXPECT_EQ(Payload(BuildCanPdoFrame(kStation, 0x22, pdo, 2)), expected);

    // "Tx" PDO 2 is byte 0x82, "Rx" PDO 2 byte 0x02, in the download and in
    // the upload request.
    EXPECT_EQ(Payload(BuildCanPdoFrame(kStation, 0x22, pdo, 2))[1], 0x82);
    // The third argument of the upload request is the direction, 1 for Tx and 0 for Rx. It has to
    // give the same byte as the transmit flag of the download, 0x80 + 2 = 0x82.
    EXPECT_EQ(Payload(MakeUploadFrame32(kStation, 0x22, 1, 2)), (Bytes{0x22, 0x82}));
    pdo.transmit = false;
    EXPECT_EQ(Payload(BuildCanPdoFrame(kStation, 0x22, pdo, 2))[1], 0x02);
    EXPECT_EQ(Payload(MakeUploadFrame32(kStation, 0x22, 0, 2)), (Bytes{0x22, 0x02}));
}

TEST(CanGatewayFramesTest, SevenEntriesGoInTwoMappingFrames) {
    std::vector<AutoSdoEntry> entries;
    // Entry i has index 1010 + i in hexadecimal digits, sub-index i and a value of 14 digits
    // ending in i, so each entry can be recognised in the frames by three of its fields.
    for (int i = 0; i < 7; ++i)
        entries.push_back(
            {"10" + std::to_string(10 + i), std::to_string(i), 4, "1122334455667" + std::to_string(i)});
    const Bytes first = Payload(BuildCanMappingFrame(kStation, 3, entries, 1));
    const Bytes second = Payload(BuildCanMappingFrame(kStation, 3, entries, 2));
    // Both sizes are 2 + 5 * 12 = 62, although the second block has only two entries. The fixed
    // offsets used below depend on this.
    ASSERT_EQ(first.size(), 62u);
    ASSERT_EQ(second.size(), 62u);
    EXPECT_EQ(first[0], 3);
    // The high half of the byte is the block number, counted from 1, and the low half the number
    // of entries in this block.
    EXPECT_EQ(first[1], 0x15) << "block 1, five entries";
    EXPECT_EQ(second[1], 0x22) << "block 2, two entries";
    // Entry 0 of the first frame: index, sub-index, length, then the value
    // least significant byte first.
    EXPECT_EQ((Bytes(first.begin() + 2, first.begin() + 14)),
              (Bytes{0x10, 0x10, 0x00, 0x04, 0x70, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0x00}));
    // The second frame holds entries 5 and 6, then three zero entries.
    EXPECT_EQ(second[2], 0x15);
    // Entries start at 2 + 12 * slot, with the sub-index two bytes in and the value four bytes in.
    // Entry 6 is slot 1, so it starts at 14, has its sub-index at 16 and the lowest value byte,
    // 0x76, at 18.
    EXPECT_EQ(second[4], 5);
    EXPECT_EQ(second[14], 0x16);
    EXPECT_EQ(second[16], 6);
    EXPECT_EQ(second[18], 0x76);
    EXPECT_EQ((Bytes(second.begin() + 26, second.end())), Bytes(36, 0x00));
}

TEST(CanGatewayFramesTest, SdoDataIsLeastSignificantFirstAndZeroFilled) {
    // Beyond its fourth byte a 32-bit value gives zeros.
    EXPECT_EQ(Payload(BuildSdoWriteFrame(kStation, 1, 0, 0x2000, 0, 6, 0xAABBCCDD)),
              (Bytes{1, 0, 0x00, 0x20, 0, 6, 0xDD, 0xCC, 0xBB, 0xAA, 0x00, 0x00}));
    // A text takes its digits two at a time from the right; an odd digit
    // left over is the last byte, and the rest is zero-filled.
    EXPECT_EQ(Payload(BuildSdoWriteFrameFromText(kStation, 1, 0, 0x2000, 0, 4, "12345")),
              (Bytes{1, 0, 0x00, 0x20, 0, 4, 0x45, 0x23, 0x01, 0x00}));
    // Sixteen digits fill all eight data bytes. The upper four can be nonzero only through the
    // text builder, since the other one takes a 32-bit value.
    EXPECT_EQ(Payload(BuildSdoWriteFrameFromText(kStation, 1, 0, 0x2000, 0, 8, "0123456789abcdef")),
              (Bytes{1, 0, 0x00, 0x20, 0, 8, 0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01}));
    // The block number sits in the high half, as in the download frame, but a request has no
    // entries to count and the low half stays 0.
    EXPECT_EQ(Payload(MakeUploadFrame33(kStation, 4, 3)), (Bytes{4, 0x30}));
}

TEST(CanGatewayFramesTest, ValuesThatDoNotFitTheirFieldAreRefused) {
    CanNodeSettings tooManyRx;
    // 9 + 7 = 16 is one more than half a byte holds, though each count alone would fit.
    tooManyRx.pdos = {{false, 9}, {false, 7}};
    CanNodeSettings negativeCount;
    // The sum, -1 + 3 = 2, would fit, so the negative count has to be refused by itself before it
    // disappears in the sum.
    negativeCount.pdos = {{true, -1}, {true, 3}};
    CanNodeSettings tooManyObjects;
    tooManyObjects.objectLeadingValues.assign(256, 1);
    CanNodeSettings longIdentity;
    longIdentity.identity[1] = "123456789";
    CanNodeSettings badIdentity;
    badIdentity.identity[0] = "0x12";
    CanPdoSettings nineMappings;
    // One entry more than the eight mapping slots of the frame.
    nineMappings.mapping.assign(9, {0x6000, 1, 1});
    CanPdoSettings wideMapping;
    // 65 bits is one more than the eight data bytes of a CAN frame can carry.
    wideMapping.mapping = {{0x6000, 1, 65}};
    const std::vector<AutoSdoEntry> goodEntries(2, AutoSdoEntry{"1017", "0", 2, "3E8"});
    // 17 digits need nine bytes, one more than the value field of an entry has. The length of 8 is
    // valid, so only the text can cause the refusal.
    const std::vector<AutoSdoEntry> longValue{{"1017", "0", 8, "11223344556677889"}};
    const std::vector<AutoSdoEntry> badIndex{{"10G7", "0", 2, "3E8"}};
    const std::vector<AutoSdoEntry> badLength{{"1017", "0", 9, "3E8"}};
    struct Case {
        const char* name;
        CanFrame frame;
    };
    // Each case breaks one limit and keeps its other values acceptable, so an empty frame can be
    // traced to that limit. PDO number 0x80 would run into the direction bit, and block 16 would
    // not fit half a byte.
    const Case cases[] = {
        {"node command type 0", BuildCanNodeCommandFrame(kStation, 1, 0, 0)},
        {"node command type 5", BuildCanNodeCommandFrame(kStation, 1, 5, 0)},
        {"Rx entry sum 16", BuildCanNodeListFrame(kStation, tooManyRx)},
        {"negative entry count", BuildCanNodeListFrame(kStation, negativeCount)},
        {"256 objects", BuildCanNodeListFrame(kStation, tooManyObjects)},
        {"identity of nine digits", BuildCanNodeListFrame(kStation, longIdentity)},
        {"identity with a prefix", BuildCanNodeListFrame(kStation, badIdentity)},
        {"PDO number 0x80", BuildCanPdoFrame(kStation, 1, {}, 0x80)},
        {"PDO number -1", BuildCanPdoFrame(kStation, 1, {}, -1)},
        {"nine mapping entries", BuildCanPdoFrame(kStation, 1, nineMappings, 1)},
        {"mapping of 65 bits", BuildCanPdoFrame(kStation, 1, wideMapping, 1)},
        {"mapping block 0", BuildCanMappingFrame(kStation, 1, goodEntries, 0)},
        {"mapping block 16", BuildCanMappingFrame(kStation, 1, goodEntries, 16)},
        {"value of 17 digits", BuildCanMappingFrame(kStation, 1, longValue, 1)},
        {"index not hexadecimal", BuildCanMappingFrame(kStation, 1, badIndex, 1)},
        {"entry length 9", BuildCanMappingFrame(kStation, 1, badLength, 1)},
        {"SDO length 0", BuildSdoWriteFrame(kStation, 1, 0, 0x2000, 0, 0, 1)},
        {"SDO length 9", BuildSdoWriteFrame(kStation, 1, 0, 0x2000, 0, 9, 1)},
        {"SDO text longer than 2n digits", BuildSdoWriteFrameFromText(kStation, 1, 0, 0x2000, 0, 2, "12345")},
        {"SDO text not hexadecimal", BuildSdoWriteFrameFromText(kStation, 1, 0, 0x2000, 0, 2, "12G4")},
        {"SDO text, length 0", BuildSdoWriteFrameFromText(kStation, 1, 0, 0x2000, 0, 0, "")},
        {"upload mode 2", MakeUploadFrame32(kStation, 1, 2, 1)},
        {"upload PDO number 0x80", MakeUploadFrame32(kStation, 1, 1, 0x80)},
        {"upload block 16", MakeUploadFrame33(kStation, 1, 16)},
    };
    // An empty frame is the only sign of a refusal, so callers have to check for it before they
    // use the frame.
    for (const Case& c : cases)
        EXPECT_TRUE(c.frame.empty()) << c.name;
    // The largest values that do fit are built.
    tooManyRx.pdos = {{false, 8}, {false, 7}};
    // 8 + 7 = 15 just fits; together with the sum of 16 above this pins the limit from both sides.
    EXPECT_FALSE(BuildCanNodeListFrame(kStation, tooManyRx).empty());
    tooManyObjects.objectLeadingValues.assign(255, 1);
    EXPECT_FALSE(BuildCanNodeListFrame(kStation, tooManyObjects).empty());
    // Two entries reach only block 1, yet block 15 is built: the builder checks the range of the
    // block number, not whether the block has entries.
    EXPECT_FALSE(BuildCanMappingFrame(kStation, 1, goodEntries, 15).empty());
    // 0x7F is the largest number that leaves the direction bit free, and default settings without
    // a mapping are accepted.
    EXPECT_FALSE(BuildCanPdoFrame(kStation, 1, {}, 0x7F).empty());
}

} // namespace
} // namespace qv
