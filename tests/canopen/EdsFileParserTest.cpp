// The EDS reader over files the tests write: identity, PDO objects and
// their default mappings, mappable and manufacturer objects, line ends,
// long lines and the reasons a read fails.
#include "canopen/EdsFileParser.h"
#include "EdsTestFiles.h"
#include "canopen/PdoRules.h"
#include "core/file/FileFormatVersion.h"
#include "document/NodeRecordIO.h"
#include "platform/CodePage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::EdsText;

// Runs the EDS reader over texts composed in each test and compares the EdsDevice it fills. Most
// texts pass through Read, which writes them to a file in a temporary folder and parses that into
// a new device; a few go straight to ParseEdsText or call EdsFileParser on a device that already
// holds data. The reader works in two respects at once: it takes values section by section, then
// ties mapping entries to the objects they name, wherever those stand in the file. The last test
// carries a parsed device through the node record and back.
class EdsFileParserTest : public ::testing::Test {
protected:
    // Reads the text as a file; the read must succeed.
    EdsDevice Read(const std::string& text) {
        const std::string path = dir.File("device.eds");
        test::WriteFileBytes(path, text);
        EdsDevice device;
        const EdsReadResult result = EdsFileParser(device, path);
        // EXPECT is used because a gtest ASSERT returns without a value and so works only in
        // functions returning void. A failed read therefore still hands its device to the test.
        EXPECT_TRUE(result.Ok()) << result.error;
        return device;
    }

    test::TempDir dir;
};

// Section names and keys are found in any letter case, and blanks around key and value are
// dropped. Numbers become eight hexadecimal digits: 401 is decimal and gives 00000191, the ten
// digits of 0x0000000002 shrink to eight, and 0x1a2 keeps its small letter.
TEST_F(EdsFileParserTest, ReadsTheIdentityInAnyLetterCase) {
    const EdsDevice d =
        Read(EdsText({"[deviceinfo]", " productname = Drive X2 ", "VENDORNAME=Acme Motion", "[1000]",
                      "DefaultValue=0x191", "[1018SUB1]", "defaultvalue=0x1a2", "[1018sub2]",
                      "DefaultValue=401", "[1018Sub3]", "DefaultValue=0x0000000002"}));
    EXPECT_EQ(d.productName, "Drive X2");
    EXPECT_EQ(d.vendorName, "Acme Motion");
    EXPECT_EQ(d.deviceType, "00000191");
    EXPECT_EQ(d.vendorId, "000001a2");
    EXPECT_EQ(d.productCode, "00000191");
    EXPECT_EQ(d.revisionNumber, "00000002");
    // The file name joins four of these eight-digit numbers without a separator, the vendor first
    // and the revision last, and keeps the letter case of their digits.
    EXPECT_EQ(d.CanonicalFileName(), "000001a2000001910000019100000002.eds");
}

TEST_F(EdsFileParserTest, AFileWithoutIdentityKeepsTheDefaults) {
    const EdsDevice d = Read(EdsText({"[FileInfo]", "FileName=x.eds"}));
    EXPECT_EQ(d.productName, "Unknown Device");
    // Four numbers that the file does not give stand as eight zeros each, which makes the 32 here.
    EXPECT_EQ(d.CanonicalFileName(), std::string(32, '0') + ".eds");
    EXPECT_EQ(d.edsLines, (std::vector<std::string>{"[FileInfo]", "FileName=x.eds"}));
}

TEST_F(EdsFileParserTest, PdoCommunicationObjects) {
    struct Case {
        const char* what;
        std::string text;
        // Direction 1 stands for receive and 0 for transmit, the opposite of what the order in the
        // file might suggest.
        std::vector<std::pair<int32_t, int32_t>> pdos; // direction, index
        // Only the base is kept: `$NODEID` adds nothing, whether it stands before or after the
        // plus sign. Plain numbers may be decimal, so 384 is 0x180 and 512 is 0x200.
        std::vector<int32_t> cobIds;
    } cases[] = {
        {"none", EdsText({"[1000]", "DefaultValue=0x191"}), {}, {}},
        {"only 1401",
         EdsText({"[1401]", "[1401sub1]", "DefaultValue=$NODEID+0x300"}),
         {{1, 0x1401}},
         {0x300}},
        {"receive and transmit",
         EdsText({"[1400]", "[1400sub1]", "DefaultValue=0x180+$NODEID", "[1800]", "[1800sub1]",
                  "DefaultValue=$NODEID+384", "[1801]", "[1801sub1]", "DefaultValue=0x280", "[1802]",
                  "[1802sub1]", "DefaultValue=512"}),
         {{1, 0x1400}, {0, 0x1800}, {0, 0x1801}, {0, 0x1802}},
         {0x180, 384, 0x280, 512}},
        {"1408 is not a PDO", EdsText({"[1408]", "[1408sub1]", "DefaultValue=0x200"}), {}, {}},
    };
    for (const Case& c : cases) {
        const EdsDevice d = Read(c.text);
        ASSERT_EQ(d.pdoObjects.size(), c.pdos.size()) << c.what;
        for (size_t i = 0; i < c.pdos.size(); ++i) {
            EXPECT_EQ(d.pdoObjects[i].direction, c.pdos[i].first) << c.what;
            EXPECT_EQ(d.pdoObjects[i].index, c.pdos[i].second) << c.what;
            EXPECT_EQ(d.pdoObjects[i].cobId, c.cobIds[i]) << c.what;
            // The file gives these objects no ParameterName; the name follows from the direction
            // alone.
            EXPECT_EQ(d.pdoObjects[i].name,
                      c.pdos[i].first ? "Receive PDO parameter" : "Transmit PDO parameter");
        }
    }
}

TEST_F(EdsFileParserTest, PdoParametersOfTheirOwnSubSections) {
    const EdsDevice d = Read(
        EdsText({"[1800]", "[1800sub2]", "DefaultValue=0xFE", "[1800sub3]", "DefaultValue=100", "[1800sub5]",
                 "DefaultValue=0x3E8", "[1801]", "[1801sub1]", "DefaultValue=$NODEID+0x280"}));
    ASSERT_EQ(d.pdoObjects.size(), 2u);
    // 0xFE is 254 and 0x3E8 is 1000, while the inhibit time is written in decimal.
    EXPECT_EQ(d.pdoObjects[0].transmissionType, 254);
    EXPECT_EQ(d.pdoObjects[0].inhibitTime, 100);
    EXPECT_EQ(d.pdoObjects[0].eventTimer, 1000);
    // A new PDO starts its times at 0; its transmission type carries over
    // until the file sets it.
    EXPECT_EQ(d.pdoObjects[1].inhibitTime, 0);
    EXPECT_EQ(d.pdoObjects[1].eventTimer, 0);
    EXPECT_EQ(d.pdoObjects[1].transmissionType, 254);
}

// A mapping value packs three numbers: 0x60010110 is index 0x6001, sub-index 1 and 0x10 = 16 bits.
// The objects come after the mapping that names them, so names and sizes can be filled in only
// once the later sections are known. 8 + 16 = 24 bits make the length of 3 bytes, and the name
// loses what follows its semicolon.
TEST_F(EdsFileParserTest, DefaultMappingOfLengthThree) {
    const EdsDevice d =
        Read(EdsText({"[1400]", "[1600sub0]", "DefaultValue=2", "[1600sub1]", "DefaultValue=0x60000108",
                      "[1600sub2]", "DefaultValue=0x60010110", "[6000sub1]", "ParameterName=Byte in",
                      "DataType=0x0005", "AccessType=rw", "PDOMapping=1", "[6001sub1]",
                      "ParameterName=Word in;note", "DataType=0x0006", "AccessType=rw", "PDOMapping=1"}));
    ASSERT_EQ(d.pdoObjects.size(), 1u);
    const EdsPdoObject& pdo = d.pdoObjects[0];
    ASSERT_EQ(pdo.mapping.size(), 2u);
    EXPECT_EQ(pdo.mapping[0], (PdoMapEntry{0x6000, 1, "Byte in", 8, 1}));
    EXPECT_EQ(pdo.mapping[1], (PdoMapEntry{0x6001, 1, "Word in", 16, 2}));
    EXPECT_EQ(pdo.mappedLength, 3);
}

TEST_F(EdsFileParserTest, MappingValuesAndSubIndexes) {
    // None of these files describes the mapped objects, so entries have an empty name and size 0,
    // and their bits come from the mapping value alone. The count in sub-index 0 fixes how many
    // entries there are; a place that no valid sub-index fills stays blank. 2684355104 is
    // 0xA0000220, above the largest signed 32-bit number, so the index must be taken from an
    // unsigned value.
    struct Case {
        const char* what;
        std::string text;
        std::vector<PdoMapEntry> mapping;
        int32_t length;
    } cases[] = {
        {"an object index of 0x8000 or more is unsigned",
         EdsText({"[1800]", "[1A00sub0]", "DefaultValue=1", "[1A00sub1]", "DefaultValue=0xA0000220"}),
         {{0xA000, 2, "", 32, 0}},
         4},
        {"the same written in decimal",
         EdsText({"[1800]", "[1A00sub0]", "DefaultValue=1", "[1A00sub1]", "DefaultValue=2684355104"}),
         {{0xA000, 2, "", 32, 0}},
         4},
        {"sub-index FE is the last one",
         EdsText({"[1400]", "[1600sub0]", "DefaultValue=0xFE", "[1600subFE]", "DefaultValue=0x20000108"}),
         std::vector<PdoMapEntry>(253, PdoMapEntry{}), 0},
        {"sub-index 100 lies outside the object",
         EdsText({"[1400]", "[1600sub0]", "DefaultValue=1", "[1600sub1]", "DefaultValue=0x20000108",
                  "[1600sub100]", "DefaultValue=0x30000108"}),
         {{0x2000, 1, "", 8, 0}},
         1},
        {"a sub-index that is not hexadecimal is ignored",
         EdsText({"[1400]", "[1600sub0]", "DefaultValue=1", "[1600sub1x]", "DefaultValue=0x20000108"}),
         {{0, 0, "", 0, 0}},
         0},
        {"a count above 254 stops at 254", EdsText({"[1400]", "[1600sub0]", "DefaultValue=300"}),
         std::vector<PdoMapEntry>(254, PdoMapEntry{}), 0},
        {"a negative count maps nothing", EdsText({"[1400]", "[1600sub0]", "DefaultValue=-1"}), {}, 0},
        {"three single bits fill a byte",
         EdsText({"[1800]", "[1A00sub0]", "DefaultValue=3", "[1A00sub1]", "DefaultValue=0x20000101",
                  "[1A00sub2]", "DefaultValue=0x20000201", "[1A00sub3]", "DefaultValue=0x20000301"}),
         {{0x2000, 1, "", 1, 0}, {0x2000, 2, "", 1, 0}, {0x2000, 3, "", 1, 0}},
         1},
        {"nine bits fill two bytes",
         EdsText({"[1800]", "[1A00sub0]", "DefaultValue=2", "[1A00sub1]", "DefaultValue=0x20000108",
                  "[1A00sub2]", "DefaultValue=0x20000201"}),
         {{0x2000, 1, "", 8, 0}, {0x2000, 2, "", 1, 0}},
         2},
    };
    // A count of 0xFE makes 254 entries: the 253 blank ones given above and this one, which the
    // initializer cannot append. The case is addressed by its position, so a case inserted before
    // it would shift the patch onto the wrong one.
    cases[2].mapping.push_back({0x2000, 1, "", 8, 0});
    cases[2].length = 1;
    for (const Case& c : cases) {
        const EdsDevice d = Read(c.text);
        ASSERT_EQ(d.pdoObjects.size(), 1u) << c.what;
        EXPECT_EQ(d.pdoObjects[0].mapping, c.mapping) << c.what;
        // The length is the sum of the bits rounded up to whole bytes: 3 bits give 1 byte and 9
        // bits give 2.
        EXPECT_EQ(d.pdoObjects[0].mappedLength, c.length) << c.what;
    }
}

TEST_F(EdsFileParserTest, MappableObjectsFromTheWholeFile) {
    const EdsDevice d = Read(EdsText({"[6000sub1]",
                                      "ParameterName=In A",
                                      "DataType=0x0005",
                                      "AccessType=ro",
                                      "PDOMapping=1",
                                      "[6000sub2]",
                                      "ParameterName=In B",
                                      "DataType=0x0007",
                                      "AccessType=RO",
                                      "PDOMapping=1",
                                      "[6100]",
                                      "ParameterName=Not mapped",
                                      "PDOMapping=0",
                                      "[ManufacturerObjects]",
                                      "[2000]",
                                      "ParameterName=Mine",
                                      "ObjectType=0x7",
                                      "DataType=0x0006",
                                      "AccessType=rww",
                                      "PDOMapping=1"}));
    // The list is in order of index, so 0x2000 comes first although its section is last in the
    // file. Manufacturer objects are included, 0x6100 is left out for its flag of 0, and access
    // types are in capitals whatever the file has.
    ASSERT_EQ(d.mappableObjects.size(), 3u);
    EXPECT_EQ(d.mappableObjects[0], (EdsMappableObject{0x2000, 0, "RWW", "Mine", 2, 16}));
    EXPECT_EQ(d.mappableObjects[1], (EdsMappableObject{0x6000, 1, "RO", "In A", 1, 8}));
    EXPECT_EQ(d.mappableObjects[2], (EdsMappableObject{0x6000, 2, "RO", "In B", 4, 32}));
}

// The mapping flag is read as the file's other numbers are.
TEST_F(EdsFileParserTest, PdoMappingFlagIsANumber) {
    struct Case {
        const char* flag;
        bool mappable;
    } cases[] = {{"1", true},  {"0x1", true},  {"0x01", true}, {"0X0001", true},
                 {"0", false}, {"0x0", false}, {"", false},    {"yes", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        const std::string flag = std::string("PDOMapping=") + c.flag;
        const EdsDevice d = Read(
            EdsText({"[1800]", "[1A00sub0]", "DefaultValue=1", "[1A00sub1]", "DefaultValue=0x60000008",
                     "[6000]", "ParameterName=Inputs", "DataType=0x0005", "AccessType=ro", flag.c_str()}));
        ASSERT_EQ(d.mappableObjects.size(), c.mappable ? 1u : 0u);
        ASSERT_EQ(d.pdoObjects.size(), 1u);
        // The mapping entry stays even when its object is not mappable: index and bits come from
        // the mapping value. Name and size come from the list of mappable objects, so without the
        // flag they are empty and 0.
        const PdoMapEntry shown =
            c.mappable ? PdoMapEntry{0x6000, 0, "Inputs", 8, 1} : PdoMapEntry{0x6000, 0, "", 8, 0};
        EXPECT_EQ(d.pdoObjects[0].mapping, std::vector<PdoMapEntry>{shown});
    }
}

// An object's size is its own DataType's: a type of no known size gives 0,
// never the size of the object before it.
TEST_F(EdsFileParserTest, AnObjectWithoutAKnownSizeHasNone) {
    // The object of a known size comes first on purpose: if the reader carried a size over, the
    // two behind it would show 4 instead of 0.
    const EdsDevice d = Read(EdsText({"[1800]",
                                      "[1A00sub0]",
                                      "DefaultValue=2",
                                      "[1A00sub1]",
                                      "DefaultValue=0x60000020",
                                      "[1A00sub2]",
                                      "DefaultValue=0x60010008",
                                      "[6000]",
                                      "ParameterName=Count",
                                      "DataType=0x0007",
                                      "AccessType=ro",
                                      "PDOMapping=1",
                                      "[6001]",
                                      "ParameterName=Ready",
                                      "DataType=0x0001",
                                      "AccessType=ro",
                                      "PDOMapping=1",
                                      "[6002]",
                                      "ParameterName=Untyped",
                                      "AccessType=ro",
                                      "PDOMapping=1"}));
    ASSERT_EQ(d.mappableObjects.size(), 3u);
    EXPECT_EQ(d.mappableObjects[0].size, 4);
    EXPECT_EQ(d.mappableObjects[1].size, 0);
    EXPECT_EQ(d.mappableObjects[2].size, 0);
    // A BOOLEAN is mapped with one bit unless a default mapping says
    // otherwise, as this one does; a type of no known size with none.
    EXPECT_EQ(d.mappableObjects[1].bitLength, 8);
    EXPECT_EQ(d.mappableObjects[2].bitLength, 0);
    ASSERT_EQ(d.pdoObjects.size(), 1u);
    EXPECT_EQ(d.pdoObjects[0].mapping,
              (std::vector<PdoMapEntry>{{0x6000, 0, "Count", 32, 4}, {0x6001, 0, "Ready", 8, 0}}));
    // The length goes by bits, not by the byte sizes: 32 + 8 = 40 bits are 5 bytes, although
    // "Ready" has size 0.
    EXPECT_EQ(d.pdoObjects[0].mappedLength, 5);
}

// A mapping object of compact sub-objects gives its default entries in its
// value section, as one given sub-index by sub-index does.
TEST_F(EdsFileParserTest, CompactMappingObjectsGiveTheirDefaultEntries) {
    const EdsDevice d = Read(test::CompactMappingIoEds());
    ASSERT_EQ(d.pdoObjects.size(), 2u);
    EXPECT_EQ(d.pdoObjects[0].mapping, (std::vector<PdoMapEntry>{{0x6200, 1, "Outputs 1-8", 8, 1},
                                                                 {0x6200, 2, "Outputs 9-16", 8, 1}}));
    EXPECT_EQ(d.pdoObjects[0].mappedLength, 2);
    // The middle entry is a dummy: 0x0005 is a data type, not an object, so it has no name but
    // does get that type's size. It counts towards the length: 8 + 8 + 16 = 32 bits, or 4 bytes.
    EXPECT_EQ(d.pdoObjects[1].mapping,
              (std::vector<PdoMapEntry>{
                  {0x6000, 1, "Inputs 1-8", 8, 1}, {0x0005, 0, "", 8, 1}, {0x6401, 1, "Counter", 16, 2}}));
    EXPECT_EQ(d.pdoObjects[1].mappedLength, 4);

    // Only the value sections of 1600-1607 and 1A00-1A07 are mappings, and
    // only their decimal sub-indexes from 1 are entries.
    const EdsDevice other =
        Read(EdsText({"[1800]", "[1A00Value]", "NrOfEntries=2", "0=0x60000108", "1=0x60000108",
                      "2x=0x60000208", "[1A10Value]", "NrOfEntries=1", "1=0x60000308"}));
    ASSERT_EQ(other.pdoObjects.size(), 1u);
    // NrOfEntries=2 makes two places. Key 1 fills the first; key 0 is no entry and `2x` is no
    // decimal number, so the second place stays blank rather than being dropped.
    EXPECT_EQ(other.pdoObjects[0].mapping,
              (std::vector<PdoMapEntry>{{0x6000, 1, "", 8, 0}, {0x0000, 0, "", 0, 0}}));
}

// A vendor's file may give a PDO's mapping as values configured in its
// sections (ParameterValue): those stand over the defaults, whichever key
// comes first, for the mapping, the communication object and the identity.
TEST_F(EdsFileParserTest, AConfiguredValueStandsOverTheDefault) {
    // The sections give the two keys in both orders, so neither "first wins" nor "last wins" would
    // pass. The configured count of 2 also cuts off sub-index 3, whose default would otherwise map
    // a third object.
    const EdsDevice d = Read(
        EdsText({"[1018sub2]", "DefaultValue=0x44", "ParameterValue=0x55", "[1400]", "[1400sub1]",
                 "ParameterValue=$NODEID+0x210", "DefaultValue=$NODEID+0x200", "[1600sub0]",
                 "ParameterValue=2", "[1600sub1]", "DefaultValue=0x62000108", "ParameterValue=0x62000208",
                 "[1600sub2]", "ParameterValue=0x62000308", "[1600sub3]", "DefaultValue=0x62000408"}));
    EXPECT_EQ(d.productCode, "00000055");
    ASSERT_EQ(d.pdoObjects.size(), 1u);
    EXPECT_EQ(d.pdoObjects[0].cobId, 0x210);
    EXPECT_EQ(d.pdoObjects[0].mapping,
              (std::vector<PdoMapEntry>{{0x6200, 2, "", 8, 0}, {0x6200, 3, "", 8, 0}}));
    EXPECT_EQ(d.pdoObjects[0].mappedLength, 2);
}

// A drive's file saved after configuring it as node 0x20: every PDO's
// COB-ID is configured as that node's plain number (RxPDO 2-4 disabled
// there) beside a default, relative to $NODEID or a plain base; the mapping
// of RxPDO 1 is configured too.
std::string ConfiguredAsNode0x20Eds(bool plainDefaults) {
    // Picks one of two spellings of the same default, so that both runs of the test share the rest
    // of the file.
    const auto cob = [plainDefaults](const char* base, const char* relative) {
        return std::string("DefaultValue=") + (plainDefaults ? base : relative);
    };
    // The strings made by `cob` live until this return statement ends, so the pointers taken from
    // them stay valid while EdsText builds the text. RxPDO 4 varies the spelling: 1280 is 0x500 in
    // decimal, and its relative form puts the node id last and in other letter case.
    return EdsText({"[DeviceInfo]",
                    "ProductName=Drive 20",
                    "[1400]",
                    "[1400sub1]",
                    cob("0x200", "$NODEID+0x200").c_str(),
                    "ParameterValue=0x220",
                    "[1401]",
                    "[1401sub1]",
                    "ParameterValue=0x80000320",
                    cob("0x300", "$NODEID+0x300").c_str(),
                    "[1402]",
                    "[1402sub1]",
                    cob("0x400", "$NODEID+0x400").c_str(),
                    "ParameterValue=0x80000420",
                    "[1403]",
                    "[1403sub1]",
                    cob("1280", "0x500+$NodeId").c_str(),
                    "ParameterValue=0x80000520",
                    "[1600sub0]",
                    "DefaultValue=1",
                    "ParameterValue=2",
                    "[1600sub1]",
                    "DefaultValue=0x60400010",
                    "[1600sub2]",
                    "ParameterValue=0x60600008",
                    "[1800]",
                    "[1800sub1]",
                    cob("0x40000180", "$NODEID+0x40000180").c_str(),
                    "ParameterValue=0x400001A0",
                    "[1801]",
                    "[1801sub1]",
                    cob("0xC0000280", "$NODEID+0xC0000280").c_str(),
                    "ParameterValue=0x400002A0",
                    "[6040]",
                    "ParameterName=Controlword",
                    "DataType=0x0006",
                    "AccessType=rww",
                    "PDOMapping=1"});
}

// A COB-ID configured for one node belongs to that node: a node of any
// other id (or of that id) gets the COB-IDs the defaults give its own id,
// with the defaults' flags, while the configured mapping stands; a default
// written as a plain base is a base all the same.
TEST_F(EdsFileParserTest, ACobIdConfiguredForOneNodeGivesEachNodeItsOwn) {
    for (const bool plainDefaults : {false, true}) {
        SCOPED_TRACE(plainDefaults ? "plain defaults" : "defaults relative to $NODEID");
        const EdsDevice d = Read(ConfiguredAsNode0x20Eds(plainDefaults));
        ASSERT_EQ(d.pdoObjects.size(), 6u);
        EXPECT_EQ(d.pdoObjects[0].mapping,
                  (std::vector<PdoMapEntry>{{0x6040, 0, "Controlword", 16, 2}, {0x6060, 0, "", 8, 0}}));
        // TxPDO 2 is disabled by its default, whatever the configured node had.
        EXPECT_EQ(uint32_t(d.pdoObjects[5].cobId), 0xC0000280u);
        // The ids include the lowest and the highest a node can have, 1 and 0x7F, as well as 0x20,
        // for which the file was configured, and its neighbour.
        for (const int32_t nodeId : {1, 3, 7, 0x20, 0x21, 0x7F}) {
            SCOPED_TRACE(nodeId);
            // Six PDOs are read but five are made, because TxPDO 2 has bit 31 set in its default.
            // RxPDO 2 to 4 are made although the configured values disable them. For node 7, TxPDO
            // 1 gets 0x187: bit 30 of its default 0x40000180 does not show in the new COB-ID.
            const std::vector<NodePdo> pdos = PdosOfNewNode(d.pdoObjects, nodeId);
            std::vector<std::pair<int32_t, int32_t>> cobIds;
            for (const NodePdo& pdo : pdos)
                cobIds.emplace_back(pdo.index, pdo.cobId);
            EXPECT_EQ(cobIds, (std::vector<std::pair<int32_t, int32_t>>{{0x1400, 0x200 + nodeId},
                                                                        {0x1401, 0x300 + nodeId},
                                                                        {0x1402, 0x400 + nodeId},
                                                                        {0x1403, 0x500 + nodeId},
                                                                        {0x1800, 0x180 + nodeId}}));
        }
    }

    // A value configured relative to $NODEID, or without a default, stands;
    // so does a default alone; a plain number beside a plain default is one
    // node's and gives way to the default.
    const struct {
        // The lines go into the section in this order, and the cases put either key first, since
        // the order must not matter.
        std::vector<const char*> values;
        uint32_t cobId;
    } cases[] = {
        {{"ParameterValue=$NODEID+0x80000210", "DefaultValue=$NODEID+0x200"}, 0x80000210u},
        {{"DefaultValue=0x200", "ParameterValue=$NODEID+0x210"}, 0x210u},
        {{"DefaultValue=0x200", "ParameterValue=0x220"}, 0x200u},
        {{"ParameterValue=0x80000320", "DefaultValue=768"}, 0x300u},
        {{"ParameterValue=0x220"}, 0x220u},
        {{"DefaultValue=$NODEID+0x80000200"}, 0x80000200u},
    };
    for (const auto& c : cases) {
        std::string text = EdsText({"[1400]", "[1400sub1]"});
        for (const char* line : c.values)
            text += std::string(line) + "\r\n";
        SCOPED_TRACE(text);
        const EdsDevice one = Read(text);
        ASSERT_EQ(one.pdoObjects.size(), 1u);
        // In the fourth case the configured 0x80000320 gives way to 768, which is 0x300, and its
        // disabled flag goes with it. In the first, `$NODEID` makes the configured value good for
        // any node, so 0x80000210 stands with its flag.
        EXPECT_EQ(uint32_t(one.pdoObjects[0].cobId), c.cobId);
    }
}

// The keys of a section stand in any order: each object takes what its own
// section says and nothing of the section before it.
TEST_F(EdsFileParserTest, EachObjectTakesWhatItsOwnSectionSays) {
    const EdsDevice d = Read(test::VendorOrderDriveEds());
    std::vector<EdsMappableObject> expected;
    // These eight are single bits: a bit length of 1 and a byte size of 0. "Ready" further down
    // has size 0 too, but 8 bits, as a default mapping gives it a whole byte.
    for (int32_t n = 1; n <= 8; ++n)
        expected.push_back({0x2000, n, "RO", "Input " + std::to_string(n), 0, 1});
    const std::vector<EdsMappableObject> rest = {
        {0x2010, 0, "RO", "Ready", 0, 8},
        {0x2011, 0, "RO", "Level", 1, 8},
        {0x2012, 0, "RO", "Speed", 2, 16},
        {0x6040, 0, "RWW", "Controlword", 2, 16},
        {0x6041, 0, "RO", "Statusword", 2, 16},
        {0x6061, 0, "RO", "Modes of operation display", 1, 8},
        {0x6064, 0, "RO", "Position actual value", 4, 32},
        {0x6071, 0, "RWW", "Target torque", 2, 16},
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(d.mappableObjects, expected);

    // A section that says only PDOMapping=1 has neither access, name, size
    // nor bits, whatever came before it.
    const EdsDevice bare = Read(EdsText({"[6000]", "ParameterName=Input", "AccessType=ro", "DataType=0x0005",
                                         "PDOMapping=1", "[6001]", "PDOMapping=1"}));
    // The first object is complete so that anything carried over into 0x6001 would show.
    EXPECT_EQ(bare.mappableObjects,
              (std::vector<EdsMappableObject>{{0x6000, 0, "RO", "Input", 1, 8}, {0x6001, 0, "", "", 0, 0}}));
}

// Default mappings keep the bits each entry is mapped with: dummy entries
// (data types 0005h, 0006h) take their data type's size, entries of single
// bits share a byte, a BOOLEAN may be mapped as a byte.
TEST_F(EdsFileParserTest, DefaultMappingsKeepTheirBitLengths) {
    const EdsDevice d = Read(test::VendorOrderDriveEds());
    std::vector<PdoMapEntry> inputs;
    for (int32_t n = 1; n <= 8; ++n)
        inputs.push_back({0x2000, n, "Input " + std::to_string(n), 1, 0});
    // Each length is the sum of the entries' bits in bytes: three words make 6 for 0x1400, and
    // eight single bits share 1 byte for 0x1802. The object 0x6060 has no name or size because it
    // is not among the mappable ones, yet its 8 bits still count.
    const struct {
        int32_t index;
        std::vector<PdoMapEntry> mapping;
        int32_t length;
    } expected[] = {
        {0x1400,
         {{0x6040, 0, "Controlword", 16, 2}, {0x0006, 0, "", 16, 2}, {0x6071, 0, "Target torque", 16, 2}},
         6},
        {0x1401, {{0x6040, 0, "Controlword", 16, 2}, {0x6060, 0, "", 8, 0}}, 3},
        {0x1800,
         {{0x6041, 0, "Statusword", 16, 2},
          {0x0005, 0, "", 8, 1},
          {0x6061, 0, "Modes of operation display", 8, 1}},
         4},
        {0x1801, {{0x6041, 0, "Statusword", 16, 2}, {0x6064, 0, "Position actual value", 32, 4}}, 6},
        {0x1802, inputs, 1},
        {0x1803, {{0x2010, 0, "Ready", 8, 0}, {0x2011, 0, "Level", 8, 1}, {0x2012, 0, "Speed", 16, 2}}, 4},
    };
    ASSERT_EQ(d.pdoObjects.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.pdoObjects[i].index, expected[i].index);
        EXPECT_EQ(d.pdoObjects[i].mapping, expected[i].mapping);
        EXPECT_EQ(d.pdoObjects[i].mappedLength, expected[i].length);
    }
}

TEST_F(EdsFileParserTest, ManufacturerObjects) {
    // An object is taken only from sections after [ManufacturerObjects], and only when its
    // ObjectType is 7. Hence an array's own section gives nothing, and its sub-index 0 is left out
    // as well. The case at the end of the file matters because no further section follows there to
    // close the last object.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::pair<int32_t, int32_t>> objects; // index, sub-index
    } cases[] = {
        {"a VAR before another section",
         EdsText({"[ManufacturerObjects]", "[2000]", "ObjectType=0x7", "[2001]", "ObjectType=0x9"}),
         {{0x2000, 0}}},
        {"a VAR at the end of the file",
         EdsText({"[MANUFACTUREROBJECTS]", "[2000]", "ObjectType=7"}),
         {{0x2000, 0}}},
        {"an array's sub-indexes from 1",
         EdsText({"[ManufacturerObjects]", "[2100]", "ObjectType=0x8", "[2100sub0]", "ObjectType=0x7",
                  "[2100sub1]", "ObjectType=0x7", "[2100sub2]", "ObjectType=0x7"}),
         {{0x2100, 1}, {0x2100, 2}}},
        {"nothing before the manufacturer area", EdsText({"[2000]", "ObjectType=0x7"}), {}},
    };
    for (const Case& c : cases) {
        const EdsDevice d = Read(c.text);
        ASSERT_EQ(d.objects.size(), c.objects.size()) << c.what;
        for (size_t i = 0; i < c.objects.size(); ++i) {
            EXPECT_EQ(d.objects[i].index, c.objects[i].first) << c.what;
            EXPECT_EQ(d.objects[i].subIndex, c.objects[i].second) << c.what;
        }
        // After a read, both lists hold the same objects.
        EXPECT_EQ(d.edsObjects, d.objects) << c.what;
    }
}

TEST_F(EdsFileParserTest, ManufacturerObjectFields) {
    const EdsDevice d =
        Read(EdsText({"[ManufacturerObjects]", "[2000]", "ParameterName=Gain;x;y", "ObjectType=0x7",
                      "DataType=0x0004", "AccessType=rw", "LowLimit=-100", "HighLimit=0x7FFFFFFF",
                      "DefaultValue=0x10", "[2001]", "ParameterName=Scale", "ObjectType=0x7",
                      "DataType=0x0009", "AccessType=ro", "[3000]", "ObjectType=0x7"}));
    ASSERT_EQ(d.objects.size(), 3u);
    // The name is cut at its last semicolon only, so "Gain;x;y" keeps "Gain;x". Both 16s come from
    // the one DefaultValue of 0x10, and the size of 4 follows from data type 0x0004.
    EXPECT_EQ(d.objects[0], (EdsObject{0x2000, 0, "Gain;x", 0x7FFFFFFF, -100, 16, 16, "RW", 4}));
    // A type the reader cannot size, or none, gives no size; the limits
    // start again at 0, and an object without a name of its own has none.
    EXPECT_EQ(d.objects[1], (EdsObject{0x2001, 0, "Scale", 0, 0, 0, 0, "RO", 0}));
    EXPECT_EQ(d.objects[2], (EdsObject{0x3000, 0, "", 0, 0, 0, 0, "", 0}));
    // The indexes are also kept as a list of their own, in the order of the objects.
    EXPECT_EQ(d.objectIndexes, (std::vector<int32_t>{0x2000, 0x2001, 0x3000}));
}

TEST_F(EdsFileParserTest, LineEndsReadAlike) {
    const auto lines = {"[DeviceInfo]",
                        "ProductName=Valve",
                        "[1800]",
                        "[1800sub1]",
                        "DefaultValue=$NODEID+0x180",
                        "[1A00sub0]",
                        "DefaultValue=1",
                        "[1A00sub1]",
                        "DefaultValue=0x60000108"};
    const EdsDevice crlf = Read(EdsText(lines, "\r\n"));
    const EdsDevice lf = Read(EdsText(lines, "\n"));
    // The whole devices are compared, including their stored lines, so no line end may stay in
    // `edsLines`.
    EXPECT_EQ(crlf, lf);
    EXPECT_EQ(lf.productName, "Valve");
    EXPECT_EQ(lf.edsLines.size(), lines.size());
    EXPECT_EQ(lf.edsLines[1], "ProductName=Valve");
}

TEST_F(EdsFileParserTest, LinesOfAnyLengthAreRead) {
    // 70001 characters are more than a 16-bit length or a 64 KB buffer can hold. If the line were
    // split, its rest would count as a fifth line.
    const std::string longComment = ";" + std::string(70000, 'x');
    const EdsDevice d =
        Read("[Comments]\r\n" + longComment + "\r\n[DeviceInfo]\r\nProductName=After a long line\r\n");
    EXPECT_EQ(d.productName, "After a long line");
    ASSERT_EQ(d.edsLines.size(), 4u);
    // The long line is also stored whole, not just skipped over.
    EXPECT_EQ(d.edsLines[1].size(), longComment.size());
}

TEST_F(EdsFileParserTest, FailuresSayWhy) {
    EdsDevice device;
    // The device already holds data, which shows what a failed read changes: the old lines go, but
    // the product name stays.
    device.edsLines = {"old"};
    device.productName = "Kept";
    EdsReadResult r = EdsFileParser(device, "");
    EXPECT_EQ(r.status, EdsReadStatus::EmptyPath);
    EXPECT_TRUE(device.edsLines.empty());
    // A path that names a folder must fail like a missing file, rather than give a device without
    // contents.
    for (const std::string& path : {dir.File("missing.eds"), dir.Path()}) {
        r = EdsFileParser(device, path);
        EXPECT_EQ(r.status, EdsReadStatus::CannotOpen) << path;
        EXPECT_FALSE(r.error.empty()) << path;
    }
    EXPECT_EQ(device.productName, "Kept");
}

TEST_F(EdsFileParserTest, ReadingAgainReplacesTheFileListsAndKeepsTheNodePdos) {
    const std::string path = dir.File("again.eds");
    test::WriteFileBytes(path, test::SmallDeviceEds());
    EdsDevice d;
    // The PDOs of the node belong to the project and not to the EDS file, so a read must neither
    // clear them nor add to them.
    d.nodePdos.push_back(NodePdo{0x1400, 0x205, "Rx", 1, 255, "RxPDO 1", {}, 0, 0, 0});
    ASSERT_TRUE(EdsFileParser(d, path).Ok());
    const EdsDevice once = d;
    ASSERT_TRUE(EdsFileParser(d, path).Ok());
    // Without clearing the file's lists first, the second read would double them, and the counts
    // below would be 4, 4 and 2.
    EXPECT_EQ(d, once);
    EXPECT_EQ(d.nodePdos.size(), 1u);
    EXPECT_EQ(d.pdoObjects.size(), 2u);
    EXPECT_EQ(d.mappableObjects.size(), 2u);
    EXPECT_EQ(d.objects.size(), 1u);
}

// Whatever a damaged file holds is read without fault: what names no object
// adds none.
TEST_F(EdsFileParserTest, DamagedFilesAreReadWithoutFault) {
    // The counts show where a line has something to attach to. PDOMapping before any section adds
    // nothing, so the first case has one mappable object and not two. An empty name in brackets
    // still opens a section, so the flag below it does give one, while stray brackets open none.
    struct Case {
        const char* what;
        std::string text;
        size_t mappable;
        size_t objects;
    } cases[] = {
        {"PDOMapping before any section", EdsText({"PDOMapping=1", "[6000]", "PDOMapping=1"}), 1, 0},
        {"only entries", EdsText({"ObjectType=7", "DefaultValue=0x10", "ParameterName=x"}), 0, 0},
        {"an empty section name", EdsText({"[]", "PDOMapping=1"}), 1, 0},
        {"an empty manufacturer section",
         EdsText({"[ManufacturerObjects]", "[]", "ObjectType=7", "[SUB]", "ObjectType=7"}), 0, 1},
        {"brackets alone", EdsText({"[", "]", "][", "PDOMapping=1"}), 0, 0},
        {"mapping sections without a sub-index",
         EdsText({"[1400]", "[1600sub]", "DefaultValue=1", "[1600SUB", "DefaultValue=1"}), 0, 0},
        {"no line end", "[DeviceInfo]\r\nProductName=P", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EdsDevice d;
        // The text is parsed directly rather than through Read, so that an exception is caught
        // here and reported with its case.
        EXPECT_NO_THROW(ParseEdsText(d, c.text));
        EXPECT_EQ(d.mappableObjects.size(), c.mappable);
        EXPECT_EQ(d.objects.size(), c.objects);
    }
}

// A PDO whose section comes again is one PDO, its later values winning, so
// that repeating a section cannot make the list grow without end.
TEST_F(EdsFileParserTest, ARepeatedPdoSectionIsOnePdo) {
    // The mapping count for 0x1400 comes before any section of that PDO and must not be lost: it
    // gives the two blank entries checked at the end.
    std::string text =
        EdsText({"[1600sub0]", "DefaultValue=2", "[1800]", "[1800sub1]", "DefaultValue=0x181"});
    for (int i = 0; i < 100; ++i)
        text += EdsText({"[1400]", "[1400sub1]", ("DefaultValue=" + std::to_string(0x200 + i)).c_str()});
    const EdsDevice d = Read(text);
    // The PDOs stand in the order in which they first appear, so 0x1800 stays ahead of 0x1400
    // however often the latter comes back. Of the hundred COB-IDs, the last one, 0x200 + 99,
    // holds.
    ASSERT_EQ(d.pdoObjects.size(), 2u);
    EXPECT_EQ(d.pdoObjects[0].index, 0x1800);
    EXPECT_EQ(d.pdoObjects[0].cobId, 0x181);
    EXPECT_EQ(d.pdoObjects[1].index, 0x1400);
    EXPECT_EQ(d.pdoObjects[1].cobId, 0x200 + 99);
    EXPECT_EQ(d.pdoObjects[1].mapping.size(), 2u);
}

// A device maker's file in UTF-8 or in either Chinese code page gives the
// device its names' characters, whichever code page the project is in: the
// file's texts together decide their code page.
TEST_F(EdsFileParserTest, NamesAreTheFilesCharactersInAnyCodePage) {
    const auto file = [](const std::string& product, const std::string& vendor, const std::string& object) {
        return "[DeviceInfo]\r\nProductName=" + product + "\r\nVendorName=" + vendor +
               "\r\n[ManufacturerObjects]\r\n[2000]\r\nParameterName=" + object +
               "\r\nObjectType=0x7\r\nAccessType=rw\r\n";
    };
    // The object's name is written alike in traditional and simplified characters, so one text
    // serves all three files.
    const std::string product = "伺服驅動器", vendor = "臺灣機電股份有限公司", object = "速度增益";
    const std::string simplifiedProduct = "伺服驱动器", simplifiedVendor = "上海机电有限公司";
    const struct {
        const char* what;
        std::string bytes;
        std::string product, vendor;
    } cases[] = {
        {"UTF-8", file(product, vendor, object), product, vendor},
        {"Big5",
         file(FromUtf8(product, CodePage::Big5_950), FromUtf8(vendor, CodePage::Big5_950),
              FromUtf8(object, CodePage::Big5_950)),
         product, vendor},
        {"GBK",
         file(FromUtf8(simplifiedProduct, CodePage::Gbk936), FromUtf8(simplifiedVendor, CodePage::Gbk936),
              FromUtf8(object, CodePage::Gbk936)),
         simplifiedProduct, simplifiedVendor},
    };
    const CodePage saved = SystemCodePage();
    // Each file is read under both project code pages, so in each round at least one file is in a
    // code page the project does not use. Reading by the project's setting instead of by the
    // file's texts would garble it.
    for (const CodePage project : {CodePage::Gbk936, CodePage::Big5_950}) {
        SetSystemCodePage(project);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in a project of " + CodePageName(project));
            const EdsDevice d = Read(c.bytes);
            EXPECT_EQ(d.productName, c.product);
            EXPECT_EQ(d.vendorName, c.vendor);
            ASSERT_EQ(d.objects.size(), 1u);
            EXPECT_EQ(d.objects[0].parameterName, object);
        }
    }
    SetSystemCodePage(saved);
}

// A text ends at its first zero byte, as the node record stores it, so a
// project saved, reopened and saved again keeps its bytes.
TEST_F(EdsFileParserTest, TextsEndAtTheirFirstZeroByte) {
    using namespace std::string_literals;
    // The `s` suffix keeps the whole length of the literal; as a plain C string the text would end
    // at its first zero byte.
    const EdsDevice d =
        Read("[DeviceInfo]\r\nProductName=Valve\0Block\r\nVendorName=Acme\0 Inc\r\n[1000]\r\n"
             "DefaultValue=0x191\0FF\r\n[6000sub1]\r\nParameterName=In\0put\r\nDataType=0x0005\r\n"
             "PDOMapping=1\r\n[ManufacturerObjects]\r\n[2000]\r\nParameterName=Gain\0x\r\n"
             "ObjectType=0x7\r\nAccessType=rw\0x\r\n"s);
    EXPECT_EQ(d.productName, "Valve");
    EXPECT_EQ(d.vendorName, "Acme");
    // The rest after the zero byte must not join the number: 0x191FF would give 000191FF.
    EXPECT_EQ(d.deviceType, "00000191");
    ASSERT_EQ(d.mappableObjects.size(), 1u);
    EXPECT_EQ(d.mappableObjects[0].parameterName, "In");
    ASSERT_EQ(d.objects.size(), 1u);
    EXPECT_EQ(d.objects[0].parameterName, "Gain");
    // The cut comes before the text is compared or put in capitals, so "rw" with a tail is still
    // RW.
    EXPECT_EQ(d.objects[0].accessType, "RW");

    CMemFile saved;
    d.Write(saved);
    // Writing leaves the position at the end, so the file has to be wound back before it can be
    // read.
    saved.Seek(0, CFile::begin);
    BinaryReader binary(saved);
    // Write takes no version, so its record is read back as one of the current format.
    NodeRecordReader reader(binary, kCurrentFileFormatVersion);
    EdsDevice reopened;
    ASSERT_TRUE(reopened.Read(reader));
    CMemFile savedAgain;
    reopened.Write(savedAgain);
    // The bytes are compared rather than the devices. A text stored with more than its part before
    // the zero byte would come back shorter, and the second record would then differ from the
    // first.
    EXPECT_EQ(savedAgain.Data(), saved.Data());
}

} // namespace
} // namespace qv
