// Copy, cut and paste of slaves through the network clipboard file.
#include "NetworkTestNodes.h"
#include "canopen/NetworkClipboardFile.h"
#include "canopen/NetworkViewController.h"
#include "document/MessageText.h"
#include "document/ProjectFileTrailer.h"
#include "platform/BinaryIO.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/TextTokens.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qv::test {
namespace {

// A slave carrying a whole configuration: PDOs with mapping and PLC
// addresses, automatic SDOs, error control, an identity.
CNetworkNode ConfiguredSlave(int32_t nodeId, int32_t position) {
    CNetworkNode node = TestSlave(nodeId, position, "Servo Drive 400");
    node.eds.vendorId = "000001A2";
    node.eds.deviceType = "00000191";
    node.eds.productCode = "00000001";
    node.eds.revisionNumber = "00000002";
    // 0x1400 and 0x1800 are the first receive and transmit PDO, whose COB-IDs follow from the node
    // id: node 5 gets 0x205 and 0x185. 0x7AB on 0x1804 follows no such rule, so a paste that
    // renumbered it would show.
    node.eds.pdoObjects = {OfferedPdo(0x1400, 0x200, 2), OfferedPdo(0x1800, 0x180, 2),
                           OfferedPdo(0x1804, 0x7AB)};
    node.eds.nodePdos = {ConfiguredPdo(0x1400, 0x200 + nodeId), ConfiguredPdo(0x1800, 0x180 + nodeId),
                         ConfiguredPdo(0x1804, 0x7AB)};
    node.eds.nodePdos[0].mapping = {{0x6040, 0, "Controlword", 16, 2}};
    node.eds.nodePdos[0].mappedLength = 2;
    // The PLC addresses are not zero, so that a test can tell whether a paste has cleared them.
    node.eds.nodePdos[0].dataAddress = 0x10057B0;
    node.eds.nodePdos[1].dataAddress = 0x1005F80;
    node.eds.mappableObjects = {{0x6040, 0, "RW", "Controlword", 2}};
    node.autoSdos = {{"6060", "00", 1, "01"}};
    node.monitoredNodeId = 1;
    node.consumerTime = 300;
    node.masterTimeout = 400;
    node.heartbeatTime = 150;
    // With mapped at 1 and both starts at 0 the node counts as placed; a paste has to change all
    // three.
    node.mapped = 1;
    node.rxDataStart = 0;
    node.txDataStart = 0;
    // Both paths are filled although the record does not carry them, so a node read back differs
    // from its source here.
    node.edsPath = "/old/project/eds/servo.eds";
    node.picturePath = "/old/project/eds/bmp/servo.bmp";
    return node;
}

// Each test gets its own folder, a master with id 1 and slaves 2 and 3, and a view working on that
// list. A paste through the view therefore shows up in nodes, and the messages it raises are
// collected in ui.shown.
class NetworkClipboard : public ::testing::Test {
protected:
    std::string Path() const { return dir.File("~vexornetworkcopy"); }
    // A file that cannot be read fails the test, but the caller still goes on with what was read.
    std::string Bytes() const {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(Path(), bytes));
        return bytes;
    }
    // The callback stands in for the trash: it only notes the path, so the file stays where it is.
    bool Copy() {
        return view.Copy(Path(), [this](const std::string& p) { recycled.push_back(p); });
    }
    bool Paste() { return view.Paste(Path(), catalogue, "/data"); }
    // Reads just the 32-bit count at the start of the file, without parsing the records behind it.
    int32_t CountInFile() const {
        CMemFile file(Bytes());
        int32_t count = -1;
        BinaryReader(file).ReadInt32(count);
        return count;
    }

    TempDir dir;
    ScriptedUiServices ui;
    // Must stay declared before view, because members are built in this order and the view is
    // constructed from the list.
    std::vector<CNetworkNode> nodes = TestNetwork(1, {2, 3});
    NetworkViewController view{nodes};
    std::vector<EdsCatalogueEntry> catalogue;
    std::vector<std::string> recycled;
};

TEST_F(NetworkClipboard, CopyWithoutASelectedSlaveWritesNoNodeAndPasteAddsNone) {
    nodes[0].selected = 1; // the master is never copied
    ASSERT_TRUE(Copy());
    // The whole file is the count 0 in four bytes; without records there is no text table either.
    EXPECT_EQ(Bytes(), std::string(4, '\0'));
    // An empty clipboard is a valid file, unlike a damaged one: Paste returns false but shows no
    // message.
    EXPECT_FALSE(Paste());
    EXPECT_EQ(nodes.size(), 3u);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(NetworkClipboard, CopyWritesTheSelectedSlavesInListOrder) {
    // The master is selected as well, so the ids 2 and 3 read back show that it is skipped rather
    // than refused.
    nodes[0].selected = nodes[1].selected = nodes[2].selected = 1;
    ASSERT_TRUE(Copy());
    std::vector<CNetworkNode> read;
    ASSERT_EQ(ParseNetworkClipboard(Bytes(), read), ClipboardReadResult::Read);
    EXPECT_EQ(NodeIds(read), (std::vector<int32_t>{2, 3}));
}

TEST_F(NetworkClipboard, TheFileRoundTripsByteForByte) {
    nodes.push_back(ConfiguredSlave(5, 3));
    // The order of selecting plays no part. The file follows the list, so slave 2 is read[0] and
    // the configured slave is read[1].
    nodes[3].selected = nodes[1].selected = 1;
    ASSERT_TRUE(Copy());
    const std::string bytes = Bytes();
    std::vector<CNetworkNode> read;
    ASSERT_EQ(ParseNetworkClipboard(bytes, read), ClipboardReadResult::Read);
    // These pointers refer into read, which must not grow or shrink until the bytes are made.
    std::vector<const CNetworkNode*> again;
    for (const CNetworkNode& node : read)
        again.push_back(&node);
    // Comparing bytes also catches a field that is written but not read back, as it would return
    // with its default value.
    EXPECT_EQ(NetworkClipboardBytes(again), bytes);
    // Everything the record holds comes back; the paths, the selection and
    // the layout rectangle are not part of it.
    CNetworkNode expected = nodes[3];
    expected.edsPath.clear();
    expected.picturePath.clear();
    expected.selected = 0;
    expected.layoutRect = {};
    EXPECT_EQ(read[1], expected);
}

// A slave named with characters each Chinese code page lacks some of.
CNetworkNode ChineseClipboardSlave(int32_t nodeId, int32_t position) {
    CNetworkNode node = TestSlave(nodeId, position, "伺服驱动器");
    // The texts sit in three different fields, one of them nested in a PDO, so that a field left
    // out of the text conversion is noticed.
    node.name = "输送带马达";
    node.eds.pdoObjects = {OfferedPdo(0x1400, 0x200 + nodeId)};
    node.eds.pdoObjects[0].name = "接收參數";
    return node;
}

// Using at() makes a node that lost its PDO throw, which fails the test instead of reading past
// the end of the vector.
std::vector<std::string> ClipboardNodeTexts(const CNetworkNode& node) {
    return {node.name, node.eds.productName, node.eds.pdoObjects.at(0).name};
}

// A node copied from a GBK project and pasted into a Big5 one (here in
// another network view, as in another window or program) keeps every
// character, also those Big5 lacks: the save of the Big5 project asks about
// them, nothing turns them into other characters on the way.
TEST_F(NetworkClipboard, ANodeCopiedFromAGbkProjectKeepsItsCharactersInABig5One) {
    std::vector<CNetworkNode> gbkNodes{MakeMasterNode(), ChineseClipboardSlave(2, 1)};
    NetworkViewController gbk(gbkNodes);
    // The view asks this function for the project's code page, so it has to be set before Copy or
    // Paste runs.
    gbk.textCodePage = [] { return CodePage::Gbk936; };
    gbkNodes[1].selected = 1;
    // Taken before the copy, to show that writing the record leaves the texts of the node itself
    // as they were.
    const CNetworkNode copied = gbkNodes[1];
    ASSERT_TRUE(gbk.Copy(Path(), {}));
    EXPECT_EQ(gbkNodes[1], copied);
    // The records hold no text as bytes of a code page: their table, after
    // them, holds the characters.
    const std::string bytes = Bytes();
    // The table's from is the offset where the table starts, so the bytes before it are the count
    // and the records.
    const FileTrailer table = TrailerOf(bytes);
    ASSERT_EQ(table.state, FileTrailer::State::Read);
    const std::string records = bytes.substr(0, table.from);
    for (const std::string& text : ClipboardNodeTexts(copied)) {
        // Both forms have to be absent, the UTF-8 the node holds and the GBK bytes of its project.
        EXPECT_EQ(records.find(text), std::string::npos) << text;
        EXPECT_EQ(records.find(FromUtf8(text, CodePage::Gbk936)), std::string::npos) << text;
    }

    // Read and written again, the file keeps its bytes.
    std::vector<CNetworkNode> read;
    // Big5 is passed on purpose although the node came from a GBK project: where a table exists,
    // it decides the characters and the code page has no effect.
    ASSERT_EQ(ParseNetworkClipboard(bytes, read, nullptr, CodePage::Big5_950), ClipboardReadResult::Read);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(NetworkClipboardBytes({&read[0]}), bytes);

    // A second controller with its own list plays the other window; the two share nothing but the
    // file.
    std::vector<CNetworkNode> big5Nodes{MakeMasterNode()};
    NetworkViewController big5(big5Nodes);
    big5.textCodePage = [] { return CodePage::Big5_950; };
    ASSERT_TRUE(big5.Paste(Path(), catalogue, "/data"));
    ASSERT_EQ(big5Nodes.size(), 2u);
    EXPECT_EQ(ClipboardNodeTexts(big5Nodes[1]), ClipboardNodeTexts(copied));
    EXPECT_EQ(big5Nodes[1].eds.productName, "伺服驱动器");
}

// A file of an older build carries its texts as bytes of the project it was
// copied from and no table: they are read in the pasting project's code
// page.
TEST_F(NetworkClipboard, AFileWithoutATableHoldsTheTextsInThePastingProjectsCodePage) {
    // Here the node holds raw Big5 bytes instead of UTF-8, so that Write puts them into the record
    // as they are.
    CNetworkNode older = TestSlave(2, 1, FromUtf8("伺服驅動器", CodePage::Big5_950));
    older.name = FromUtf8("輸送帶", CodePage::Big5_950);
    CMemFile file;
    // The file is put together by hand, count first and then the record, because
    // NetworkClipboardBytes would add a table for such texts.
    BinaryWriter(file).WriteInt32(1);
    older.Write(file);
    ASSERT_TRUE(WriteFileAtomically(Path(), file.Data()));
    view.textCodePage = [] { return CodePage::Big5_950; };
    ASSERT_TRUE(Paste());
    ASSERT_EQ(nodes.size(), 4u);
    // The texts arrive as UTF-8, converted from Big5 on reading.
    EXPECT_EQ(nodes[3].name, "輸送帶");
    EXPECT_EQ(nodes[3].eds.productName, "伺服驅動器");
}

TEST_F(NetworkClipboard, APreviousFileOfThisViewGoesToTheTrashOnlyOnceTheNewOneIsWritten) {
    nodes[1].selected = 1;
    ASSERT_TRUE(Copy());
    // The first copy recycles nothing, and the second hands over the path the view wrote before.
    EXPECT_TRUE(recycled.empty()); // a new view has no file of its own yet
    ASSERT_TRUE(Copy());
    EXPECT_EQ(recycled, (std::vector<std::string>{Path()}));
    // The parent folders do not exist, so the write has to fail.
    const std::string blocked = dir.File("missing/folder/~vexornetworkcopy");
    EXPECT_FALSE(view.Copy(blocked, [this](const std::string& p) { recycled.push_back(p); }));
    // The count stays at 1: the failed copy left the earlier file alone.
    EXPECT_EQ(recycled.size(), 1u);
    // The view takes over the new path even though nothing could be written there.
    EXPECT_EQ(view.ClipboardPath(), blocked);
}

// Cut is a copy followed by a delete, and the delete depends on the copy's success; otherwise the
// slaves would be lost from both the network and the clipboard.
TEST_F(NetworkClipboard, CutDeletesTheCopiedSlavesButKeepsThemWhenTheFileWasNotWritten) {
    nodes[1].selected = 1;
    EXPECT_FALSE(view.Cut(dir.File("missing/folder/file"), {}));
    EXPECT_EQ(NodeIds(nodes), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(view.Cut(Path(), {}));
    EXPECT_EQ(NodeIds(nodes), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(CountInFile(), 1);
}

// The network uses ids 1 to 3, so the copied node 5 becomes node 4, although 5 is free as well.
// Its first PDOs follow the new id: 0x200 + 4 = 0x204 and 0x180 + 4 = 0x184.
TEST_F(NetworkClipboard, PasteGivesTheNextFreeIdAndRenumbersTheFirstPdos) {
    std::vector<CNetworkNode> source{MakeMasterNode(), ConfiguredSlave(5, 1)};
    source[1].selected = 1;
    NetworkViewController other(source);
    ASSERT_TRUE(other.Copy(Path(), {}));

    ASSERT_TRUE(Paste());
    ASSERT_EQ(NodeIds(nodes), (std::vector<int32_t>{1, 2, 3, 4}));
    const CNetworkNode& pasted = nodes[3];
    EXPECT_EQ(pasted.layoutPosition, 3);
    ASSERT_EQ(pasted.eds.nodePdos.size(), 3u);
    EXPECT_EQ(pasted.eds.nodePdos[0].cobId, 0x204);
    EXPECT_EQ(pasted.eds.nodePdos[1].cobId, 0x184);
    EXPECT_EQ(pasted.eds.nodePdos[2].cobId, 0x7AB); // TxPDO 5 keeps its COB-ID
    // It leaves the placement on PLC words.
    EXPECT_EQ(pasted.mapped, 0);
    // The start becomes -1 and not 0, since 0 is a real start, as in the source node.
    EXPECT_EQ(pasted.rxDataStart, -1);
    EXPECT_EQ(pasted.txDataStart, -1);
    EXPECT_EQ(pasted.eds.nodePdos[0].dataAddress, 0);
    EXPECT_EQ(pasted.eds.nodePdos[1].dataAddress, 0);
    // The rest of the configuration, such as the automatic SDOs, is taken over unchanged.
    EXPECT_EQ(pasted.autoSdos, source[1].autoSdos);

    // The file stays: a second paste adds the node again with a new id.
    ASSERT_TRUE(Paste());
    EXPECT_EQ(NodeIds(nodes), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // Node 5 now, hence 0x200 + 5.
    EXPECT_EQ(nodes[4].eds.nodePdos[0].cobId, 0x205);
}

// Deleting node 3 frees id 3 and position 2 in the middle of the list. The pasted node takes both
// and is also inserted there, so ids and positions still ascend; appending it would give positions
// 0, 1, 3, 2.
TEST_F(NetworkClipboard, PasteFillsAGapAtItsOwnPlace) {
    std::vector<CNetworkNode> source{MakeMasterNode(), ConfiguredSlave(9, 1)};
    source[1].selected = 1;
    // The controller is gone after this statement; the paste relies on the file alone.
    ASSERT_TRUE(NetworkViewController(source).Copy(Path(), {}));
    nodes.push_back(TestSlave(4, 3));
    nodes[2].selected = 1;
    ASSERT_TRUE(view.OnDelete()); // positions 0, 1, 3 remain
    ASSERT_TRUE(Paste());
    EXPECT_EQ(Positions(nodes), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(NodeIds(nodes), (std::vector<int32_t>{1, 2, 3, 4}));
}

// The name of a library file is the identity: vendor id, device type, product code and revision
// number, eight digits each. For this node that is 000001A2, 00000191, 00000001 and 00000002.
TEST_F(NetworkClipboard, PasteLinksANodeToTheLibraryEntryOfItsIdentity) {
    std::vector<CNetworkNode> source{MakeMasterNode(), ConfiguredSlave(5, 1)};
    source[1].selected = 1;
    ASSERT_TRUE(NetworkViewController(source).Copy(Path(), {}));
    EdsCatalogueEntry other;
    other.edsPath = "/data/eds/00000009000000090000000900000009.eds";
    other.picturePath = "/data/eds/bmp/other.bmp";
    EdsCatalogueEntry own;
    own.edsPath = "/data/eds/000001a2000001910000000100000002.eds"; // the name in lower case matches too
    own.picturePath = "/data/eds/bmp/servo.bmp";
    catalogue = {other, own};
    ASSERT_TRUE(Paste());
    EXPECT_EQ(nodes.back().edsPath, own.edsPath);
    EXPECT_EQ(nodes.back().picturePath, own.picturePath);

    // Without a matching entry the node is still pasted, with both paths empty rather than those
    // of the source project.
    catalogue = {other};
    ASSERT_TRUE(Paste());
    EXPECT_EQ(nodes.back().edsPath, "");
    EXPECT_EQ(nodes.back().picturePath, "");
}

// The file holds two slaves and one id is left. Adding only the first would leave half a paste, so
// the list must stay as it was and one message tells why.
TEST_F(NetworkClipboard, PasteIntoAFullBusIsRefusedWhole) {
    std::vector<CNetworkNode> source{MakeMasterNode(), ConfiguredSlave(5, 1), ConfiguredSlave(6, 2)};
    source[1].selected = source[2].selected = 1;
    ASSERT_TRUE(NetworkViewController(source).Copy(Path(), {}));
    // Ids 1 to 3 are already there, and each slave sits at the position one below its id.
    for (int32_t id = 4; id <= 126; ++id)
        nodes.push_back(TestSlave(id, id - 1)); // id 127 alone is free
    const size_t before = nodes.size();
    EXPECT_FALSE(Paste());
    EXPECT_EQ(nodes.size(), before);
    EXPECT_EQ(ui.shown, (std::vector<std::string>{FormatMessageText(kNetworkFullText, {})}));
}

TEST_F(NetworkClipboard, AMissingFilePastesNothingWithoutAMessage) {
    EXPECT_FALSE(Paste());
    EXPECT_EQ(nodes.size(), 3u);
    EXPECT_TRUE(ui.shown.empty());
    // The path is remembered even though no file was there.
    EXPECT_EQ(view.ClipboardPath(), Path());
}

// The bytes of a file holding one record, changed by each case.
std::string OneRecordFile(const std::function<void(CNetworkNode&)>& change = {}) {
    CNetworkNode node = ConfiguredSlave(5, 1);
    // The change is made before writing, so the bad value sits in an otherwise well-formed file.
    // An empty function must not be called, as it would throw.
    if (change) change(node);
    return NetworkClipboardBytes({&node});
}

// The bytes of a file holding one record with Chinese texts, and so the
// table of its texts.
std::string ChineseRecordFile() {
    CNetworkNode node = ChineseClipboardSlave(5, 1);
    return NetworkClipboardBytes({&node});
}

// The bytes come from a function, so they are built when the test runs and not when the cases are
// registered.
struct DamageCase {
    const char* what;
    std::function<std::string()> bytes;
};

// Takes the folder, view and message list from the fixture and adds the damage as a parameter.
class DamagedFiles : public NetworkClipboard, public ::testing::WithParamInterface<DamageCase> {};

// Unlike a missing or an empty clipboard, a damaged one is reported, and no node of it is added,
// not even a readable one.
TEST_P(DamagedFiles, PasteNothingAndSaySo) {
    ASSERT_TRUE(WriteFileAtomically(Path(), GetParam().bytes()));
    EXPECT_FALSE(Paste()) << GetParam().what;
    EXPECT_EQ(nodes.size(), 3u);
    EXPECT_EQ(ui.shown, (std::vector<std::string>{FormatMessageText(kDamagedClipboardText, {})}));
}

// The record's name field: 14 ints after the count.
constexpr size_t kNameLengthAt = 4 + 14 * 4;

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFiles,
                         ::testing::Values(DamageCase{"cut short",
                                                      [] {
                                                          std::string b = OneRecordFile();
                                                          // The last three bytes are missing, so the data ends
                                                          // before the record does.
                                                          b.resize(b.size() - 3);
                                                          return b;
                                                      }},
                                           DamageCase{"a count beyond the file",
                                                      [] {
                                                          std::string b = OneRecordFile();
                                                          // The low byte of the count: it now claims two
                                                          // records where one follows.
                                                          b[0] = 2;
                                                          return b;
                                                      }},
                                           DamageCase{"a huge count",
                                                      [] {
                                                          std::string b = OneRecordFile();
                                                          // The high byte of the count, giving 0x7F000001,
                                                          // over two thousand million records.
                                                          b[3] = 0x7F;
                                                          return b;
                                                      }},
                                           DamageCase{"a negative count",
                                                      [] {
                                                          std::string b = OneRecordFile();
                                                          // Sets the sign bit of the count, giving 0x80000001.
                                                          b[3] = char(0x80);
                                                          return b;
                                                      }},
                                           DamageCase{"bytes after the last record",
                                                      [] { return OneRecordFile() + "x"; }},
                                           DamageCase{"a text of 100 bytes",
                                                      [] {
                                                          // The name's length says 100 and 100 bytes follow.
                                                          std::string b = OneRecordFile([](CNetworkNode& n) {
                                                              n.name = std::string(90, 'n');
                                                          });
                                                          // The length sits at offset 4 + 56 = 60 and its text
                                                          // at 64. A length of 90 fills just the low byte, so
                                                          // changing that byte is enough.
                                                          b[kNameLengthAt] = 100;
                                                          // With ten more characters the length and the text
                                                          // agree and the fields behind stay aligned, so it is
                                                          // the length itself that gets refused.
                                                          b.insert(kNameLengthAt + 4, std::string(10, 'n'));
                                                          return b;
                                                      }},
                                           DamageCase{"an empty file", [] { return std::string(); }},
                                           DamageCase{"a token whose text its table lacks",
                                                      [] {
                                                          std::string b = ChineseRecordFile();
                                                          // Cuts off the real table; an empty but correctly
                                                          // framed one takes its place, so the tokens in the
                                                          // records lead nowhere.
                                                          b.resize(TrailerOf(b).from);
                                                          return b +
                                                                 FramedTrailer(TextTokenTable().Serialized());
                                                      }},
                                           DamageCase{"a table changed", [] {
                                                          std::string b = ChineseRecordFile();
                                                          // Flips a single bit inside the table and leaves the
                                                          // file's length as it was.
                                                          b[TrailerOf(b).from + 5] ^= 1;
                                                          return b;
                                                      }}));

// One record whose first PDO maps an object of the size.
std::string MappingOfSize(int32_t size) {
    // The size is in bytes, so the limit of 64 bits is 8 and a size of 9 is the first one too
    // large.
    return OneRecordFile([size](CNetworkNode& n) { n.eds.nodePdos[0].mapping[0].size = size; });
}

// A mapped object holds at most 64 bits; the placement would make a label
// for each byte of a larger one.
INSTANTIATE_TEST_SUITE_P(
    MappedSizes, DamagedFiles,
    ::testing::Values(DamageCase{"a mapped object of 9 bytes", [] { return MappingOfSize(9); }},
                      DamageCase{"a mapped object of 0x7FFFFFFF bytes",
                                 [] { return MappingOfSize(INT32_MAX); }},
                      DamageCase{"a mapped object of -1 bytes", [] { return MappingOfSize(-1); }},
                      DamageCase{"a mappable object of 9 bytes", [] {
                                     // The limit also holds for the objects a device offers for
                                     // mapping, not just for those already mapped.
                                     return OneRecordFile(
                                         [](CNetworkNode& n) { n.eds.mappableObjects[0].size = 9; });
                                 }}));

// The file's positions mean nothing to a paste, but what the reader hands
// out lies on the network.
TEST_F(NetworkClipboard, PositionsOffTheNetworkAreRenumberedWhenRead) {
    CNetworkNode far = ConfiguredSlave(5, 100000000);
    CNetworkNode kept = ConfiguredSlave(6, 0);
    CNetworkNode below = ConfiguredSlave(7, -1);
    std::vector<CNetworkNode> read;
    // The valid position 0 is kept. The other two nodes take the lowest free positions in file
    // order, so 100000000 becomes 1 and -1 becomes 2.
    ASSERT_EQ(ParseNetworkClipboard(NetworkClipboardBytes({&far, &kept, &below}), read),
              ClipboardReadResult::Read);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].layoutPosition, 1);
    EXPECT_EQ(read[1].layoutPosition, 0);
    EXPECT_EQ(read[2].layoutPosition, 2);
}

TEST_F(NetworkClipboard, AnEmptyFolderPathWritesNothing) {
    // With a slave selected, the empty path is what makes the copy fail.
    nodes[1].selected = 1;
    EXPECT_FALSE(view.Copy("", {}));
}

} // namespace
} // namespace qv::test
