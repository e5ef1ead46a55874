// Copy, cut and paste of slaves through the network clipboard file.
#include "NetworkTestNodes.h"
#include "canopen/NetworkClipboardFile.h"
#include "canopen/NetworkViewController.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "document/ProjectTexts.h"
#include "document/ProjectTextsInOneCodePage.h"
#include "platform/BinaryIO.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/TextOrigins.h"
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
    node.eds.pdoObjects = {OfferedPdo(0x1400, 0x200, 2), OfferedPdo(0x1800, 0x180, 2),
                           OfferedPdo(0x1804, 0x7AB)};
    node.eds.nodePdos = {ConfiguredPdo(0x1400, 0x200 + nodeId), ConfiguredPdo(0x1800, 0x180 + nodeId),
                         ConfiguredPdo(0x1804, 0x7AB)};
    node.eds.nodePdos[0].mapping = {{0x6040, 0, "Controlword", 16, 2}};
    node.eds.nodePdos[0].mappedLength = 2;
    node.eds.nodePdos[0].dataAddress = 0x10057B0;
    node.eds.nodePdos[1].dataAddress = 0x1005F80;
    node.eds.mappableObjects = {{0x6040, 0, "RW", "Controlword", 2}};
    node.autoSdos = {{"6060", "00", 1, "01"}};
    node.monitoredNodeId = 1;
    node.consumerTime = 300;
    node.masterTimeout = 400;
    node.heartbeatTime = 150;
    node.mapped = 1;
    node.rxDataStart = 0;
    node.txDataStart = 0;
    node.edsPath = "/old/project/eds/servo.eds";
    node.picturePath = "/old/project/eds/bmp/servo.bmp";
    return node;
}

class NetworkClipboard : public ::testing::Test {
protected:
    std::string Path() const { return dir.File("~vexornetworkcopy"); }
    std::string Bytes() const {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(Path(), bytes));
        return bytes;
    }
    bool Copy() {
        return view.Copy(Path(), [this](const std::string& p) { recycled.push_back(p); });
    }
    bool Paste() { return view.Paste(Path(), catalogue, "/data"); }
    int32_t CountInFile() const {
        CMemFile file(Bytes());
        int32_t count = -1;
        BinaryReader(file).ReadInt32(count);
        return count;
    }

    TempDir dir;
    ScriptedUiServices ui;
    std::vector<CNetworkNode> nodes = TestNetwork(1, {2, 3});
    NetworkViewController view{nodes};
    std::vector<EdsCatalogueEntry> catalogue;
    std::vector<std::string> recycled;
};

TEST_F(NetworkClipboard, CopyWithoutASelectedSlaveWritesNoNodeAndPasteAddsNone) {
    nodes[0].selected = 1; // the master is never copied
    ASSERT_TRUE(Copy());
    EXPECT_EQ(Bytes(), std::string(4, '\0'));
    EXPECT_FALSE(Paste());
    EXPECT_EQ(nodes.size(), 3u);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(NetworkClipboard, CopyWritesTheSelectedSlavesInListOrder) {
    nodes[0].selected = nodes[1].selected = nodes[2].selected = 1;
    ASSERT_TRUE(Copy());
    std::vector<CNetworkNode> read;
    ASSERT_EQ(ParseNetworkClipboard(Bytes(), read), ClipboardReadResult::Read);
    EXPECT_EQ(NodeIds(read), (std::vector<int32_t>{2, 3}));
}

TEST_F(NetworkClipboard, TheFileRoundTripsByteForByte) {
    nodes.push_back(ConfiguredSlave(5, 3));
    nodes[3].selected = nodes[1].selected = 1;
    ASSERT_TRUE(Copy());
    const std::string bytes = Bytes();
    std::vector<CNetworkNode> read;
    ASSERT_EQ(ParseNetworkClipboard(bytes, read), ClipboardReadResult::Read);
    std::vector<const CNetworkNode*> again;
    for (const CNetworkNode& node : read)
        again.push_back(&node);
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

// The texts of a Big5 project's node copied in the simplified interface go
// into the clipboard file in GBK with their characters, and the node pasted
// shows them; the node copied from keeps its bytes.
TEST_F(NetworkClipboard, NodeTextsGoIntoTheFileInTheInterfacesCodePage) {
    const CodePage saved = SystemCodePage();
    SetSystemCodePage(CodePage::Gbk936);
    ProjectDocument doc;
    ProjectRecords records;
    records.canNodes = TestNetwork(1, {2});
    CNetworkNode& copied = records.canNodes[1];
    const std::string name = FromUtf8("輸送帶馬達", CodePage::Big5_950);
    copied.name = name;
    copied.eds.productName = FromUtf8("伺服驅動器", CodePage::Big5_950);
    copied.eds.pdoObjects = {OfferedPdo(0x1400, 0x202)};
    copied.eds.pdoObjects[0].name = FromUtf8("接收參數", CodePage::Big5_950);
    // The project's texts were read from a Big5 file, whose code page no
    // save nor switch has decided yet: their characters decide it.
    doc.textOrigins.AddSource(CollectPlacedProjectTexts(doc, RecordTextsOf(records)));
    NetworkViewController network{records.canNodes};
    network.fileNode = [&](const CNetworkNode& node) {
        return ClipboardFileNode(doc, RecordTextsOf(records), node);
    };
    const auto textsOf = [](const CNetworkNode& node) {
        return std::vector<std::string>{ToUtf8(node.name, CodePage::Gbk936),
                                        ToUtf8(node.eds.productName, CodePage::Gbk936),
                                        ToUtf8(node.eds.pdoObjects.at(0).name, CodePage::Gbk936)};
    };
    const std::vector<std::string> shown{"輸送帶馬達", "伺服驅動器", "接收參數"};

    records.canNodes[1].selected = 1;
    ASSERT_TRUE(network.Copy(Path(), {}));
    std::vector<CNetworkNode> read;
    ASSERT_EQ(ParseNetworkClipboard(Bytes(), read), ClipboardReadResult::Read);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(textsOf(read[0]), shown);
    EXPECT_EQ(records.canNodes[1].name, name);

    ASSERT_TRUE(network.Paste(Path(), catalogue, "/data"));
    ASSERT_EQ(records.canNodes.size(), 3u);
    EXPECT_EQ(textsOf(records.canNodes[2]), shown);
    SetSystemCodePage(saved);
}

TEST_F(NetworkClipboard, APreviousFileOfThisViewGoesToTheTrashOnlyOnceTheNewOneIsWritten) {
    nodes[1].selected = 1;
    ASSERT_TRUE(Copy());
    EXPECT_TRUE(recycled.empty()); // a new view has no file of its own yet
    ASSERT_TRUE(Copy());
    EXPECT_EQ(recycled, (std::vector<std::string>{Path()}));
    const std::string blocked = dir.File("missing/folder/~vexornetworkcopy");
    EXPECT_FALSE(view.Copy(blocked, [this](const std::string& p) { recycled.push_back(p); }));
    EXPECT_EQ(recycled.size(), 1u);
    EXPECT_EQ(view.ClipboardPath(), blocked);
}

TEST_F(NetworkClipboard, CutDeletesTheCopiedSlavesButKeepsThemWhenTheFileWasNotWritten) {
    nodes[1].selected = 1;
    EXPECT_FALSE(view.Cut(dir.File("missing/folder/file"), {}));
    EXPECT_EQ(NodeIds(nodes), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(view.Cut(Path(), {}));
    EXPECT_EQ(NodeIds(nodes), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(CountInFile(), 1);
}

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
    EXPECT_EQ(pasted.rxDataStart, -1);
    EXPECT_EQ(pasted.txDataStart, -1);
    EXPECT_EQ(pasted.eds.nodePdos[0].dataAddress, 0);
    EXPECT_EQ(pasted.eds.nodePdos[1].dataAddress, 0);
    EXPECT_EQ(pasted.autoSdos, source[1].autoSdos);

    // The file stays: a second paste adds the node again with a new id.
    ASSERT_TRUE(Paste());
    EXPECT_EQ(NodeIds(nodes), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(nodes[4].eds.nodePdos[0].cobId, 0x205);
}

TEST_F(NetworkClipboard, PasteFillsAGapAtItsOwnPlace) {
    std::vector<CNetworkNode> source{MakeMasterNode(), ConfiguredSlave(9, 1)};
    source[1].selected = 1;
    ASSERT_TRUE(NetworkViewController(source).Copy(Path(), {}));
    nodes.push_back(TestSlave(4, 3));
    nodes[2].selected = 1;
    ASSERT_TRUE(view.OnDelete()); // positions 0, 1, 3 remain
    ASSERT_TRUE(Paste());
    EXPECT_EQ(Positions(nodes), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(NodeIds(nodes), (std::vector<int32_t>{1, 2, 3, 4}));
}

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

    catalogue = {other};
    ASSERT_TRUE(Paste());
    EXPECT_EQ(nodes.back().edsPath, "");
    EXPECT_EQ(nodes.back().picturePath, "");
}

TEST_F(NetworkClipboard, PasteIntoAFullBusIsRefusedWhole) {
    std::vector<CNetworkNode> source{MakeMasterNode(), ConfiguredSlave(5, 1), ConfiguredSlave(6, 2)};
    source[1].selected = source[2].selected = 1;
    ASSERT_TRUE(NetworkViewController(source).Copy(Path(), {}));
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
    EXPECT_EQ(view.ClipboardPath(), Path());
}

// The bytes of a file holding one record, changed by each case.
std::string OneRecordFile(const std::function<void(CNetworkNode&)>& change = {}) {
    CNetworkNode node = ConfiguredSlave(5, 1);
    if (change) change(node);
    return NetworkClipboardBytes({&node});
}

struct DamageCase {
    const char* what;
    std::function<std::string()> bytes;
};

class DamagedFiles : public NetworkClipboard, public ::testing::WithParamInterface<DamageCase> {};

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
                                                          b.resize(b.size() - 3);
                                                          return b;
                                                      }},
                                           DamageCase{"a count beyond the file",
                                                      [] {
                                                          std::string b = OneRecordFile();
                                                          b[0] = 2;
                                                          return b;
                                                      }},
                                           DamageCase{"a huge count",
                                                      [] {
                                                          std::string b = OneRecordFile();
                                                          b[3] = 0x7F;
                                                          return b;
                                                      }},
                                           DamageCase{"a negative count",
                                                      [] {
                                                          std::string b = OneRecordFile();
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
                                                          b[kNameLengthAt] = 100;
                                                          b.insert(kNameLengthAt + 4, std::string(10, 'n'));
                                                          return b;
                                                      }},
                                           DamageCase{"an empty file", [] { return std::string(); }}));

// One record whose first PDO maps an object of the size.
std::string MappingOfSize(int32_t size) {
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
    ASSERT_EQ(ParseNetworkClipboard(NetworkClipboardBytes({&far, &kept, &below}), read),
              ClipboardReadResult::Read);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].layoutPosition, 1);
    EXPECT_EQ(read[1].layoutPosition, 0);
    EXPECT_EQ(read[2].layoutPosition, 2);
}

TEST_F(NetworkClipboard, AnEmptyFolderPathWritesNothing) {
    nodes[1].selected = 1;
    EXPECT_FALSE(view.Copy("", {}));
}

} // namespace
} // namespace qv::test
