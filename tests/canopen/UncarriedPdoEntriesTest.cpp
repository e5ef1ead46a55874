// Objects a PDO cannot carry in its direction never reach it from an EDS
// file's default mapping or from a pasted node: the entry is left out and a
// message names the object and its PDO.
#include "canopen/UncarriedPdoEntries.h"
#include "EdsLibraryFixture.h"
#include "NetworkTestNodes.h"
#include "canopen/EdsDeviceLookups.h"
#include "canopen/EdsNode.h"
#include "canopen/ModifyDevice.h"
#include "canopen/NetworkViewController.h"
#include "document/MessageText.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

constexpr int32_t kLeftOutText = 69460;
constexpr int32_t kLeftOutLine = 69461;
constexpr int32_t kNotMappableLine = 69490;
constexpr int32_t kNoSuchObjectLine = 68763;

// The message for the drive's read-only Statusword left out of RxPDO 1.
std::string StatuswordLeftOut(int32_t nodeId) {
    return FormatMessageArgs(kLeftOutText,
                             {nodeId, "Servo Drive 400",
                              FormatMessageArgs(kLeftOutLine, {"RxPDO 1", "6041", "0", "Statusword", "RO"})});
}

std::vector<std::pair<int32_t, int32_t>> Mapped(const NodePdo& pdo) {
    std::vector<std::pair<int32_t, int32_t>> objects;
    for (const PdoMapEntry& e : pdo.mapping)
        objects.push_back({e.objectIndex, e.subIndex});
    return objects;
}

// The drive's RxPDO 1 keeps the Controlword alone; its transmit PDOs keep
// the Statusword, which they read.
void ExpectStatuswordLeftOutOfRxPdo1(const CNetworkNode& node) {
    ASSERT_EQ(node.eds.nodePdos.size(), 4u);
    const NodePdo& rx1 = node.eds.nodePdos[0];
    EXPECT_EQ(rx1.name, "RxPDO 1");
    EXPECT_EQ(Mapped(rx1), (std::vector<std::pair<int32_t, int32_t>>{{0x6040, 0}}));
    EXPECT_EQ(rx1.mappedLength, 2);
    EXPECT_EQ(Mapped(node.eds.nodePdos[1]), (std::vector<std::pair<int32_t, int32_t>>{{0x6040, 0}}));
    EXPECT_EQ(Mapped(node.eds.nodePdos[2]), (std::vector<std::pair<int32_t, int32_t>>{{0x6041, 0}}));
    EXPECT_EQ(node.eds.nodePdos[2].mappedLength, 2);
}

class UncarriedPdoEntries : public EdsLibraryFixture {
protected:
    CNetworkNode Drive() {
        WriteFileBytes(Eds("drive.eds"), DriveDeviceEds());
        return MakeEdsNode(Eds("drive.eds"), {});
    }

    ScriptedUiServices ui;
    std::vector<CNetworkNode> nodes = TestNetwork(1, {});
    NetworkViewController view{nodes};
};

TEST_F(UncarriedPdoEntries, ADeviceAddedFromTheLibraryLeavesTheReadOnlyObjectOut) {
    ASSERT_TRUE(view.AddNode(Drive()));
    ASSERT_EQ(nodes.size(), 2u);
    ExpectStatuswordLeftOutOfRxPdo1(nodes[1]);
    EXPECT_EQ(ui.shown, std::vector<std::string>{StatuswordLeftOut(2)});
}

// A node copied from a network made before the rule, its RxPDO 1 still
// mapping the Statusword, is pasted without it.
TEST_F(UncarriedPdoEntries, APastedNodeLeavesTheReadOnlyObjectOut) {
    std::vector<CNetworkNode> source{MakeMasterNode(), Drive()};
    source[1].nodeId = 5;
    source[1].selected = 1;
    source[1].eds.nodePdos = PdosOfNewNode(source[1].eds.pdoObjects, 5);
    ASSERT_EQ(source[1].eds.nodePdos[0].mapping.size(), 2u);
    ASSERT_TRUE(NetworkViewController(source).Copy(Outside("clip"), {}));
    ASSERT_TRUE(view.Paste(Outside("clip"), {}, Dir()));
    ASSERT_EQ(nodes.size(), 2u);
    ExpectStatuswordLeftOutOfRxPdo1(nodes[1]);
    EXPECT_EQ(ui.shown, std::vector<std::string>{StatuswordLeftOut(2)});
}

// A node mapping an object its new device does not let be mapped, and one
// its new device's file does not describe at all: Modify Device leaves
// them out and names each with its reason, as adding does, and lists
// nothing as not carried; a network stored with them is refused by the
// download, naming them.
TEST_F(UncarriedPdoEntries, AnObjectThatIsNotMappableIsLeftOutOnEveryPath) {
    CNetworkNode node = Drive();
    node.nodeId = 5;
    NodePdo rx2 = ConfiguredPdo(0x1401, 0x305);
    rx2.mapping = {{0x6040, 0, "Controlword", 16, 2},
                   {0x6060, 0, "Modes of operation", 8, 1},
                   {0x7000, 1, "Gone", 8, 1}};
    rx2.mappedLength = 4;
    node.eds.nodePdos = {rx2};
    WriteFileBytes(Eds("order.eds"), VendorOrderDriveEds());
    const DeviceReplacement replaced =
        ReplaceNodeDevice(node, {Eds("order.eds"), 0, {}, "Order Works", "Drive V"});
    const std::string line = FormatMessageArgs(kNotMappableLine, {"RxPDO 2", "6060", "0"}) + "\n" +
                             FormatMessageArgs(kNoSuchObjectLine, {"RxPDO 2", "7000", "1"});
    EXPECT_EQ(replaced.leftOut, FormatMessageArgs(kLeftOutText, {5, "Drive V", line}));
    EXPECT_FALSE(replaced.AnyListed());
    EXPECT_EQ(node.eds.nodePdos[0].mapping, std::vector<PdoMapEntry>{rx2.mapping[0]});
    EXPECT_EQ(node.eds.nodePdos[0].mappedLength, 2);

    CNetworkNode stored = node;
    stored.eds.nodePdos = {rx2};
    EXPECT_EQ(UncarriedEntriesRefusal({MakeMasterNode(), stored}),
              FormatMessageArgs(69469, {5, "Drive V", line}));
}

// Which objects a file's lines describe: a section of the object, of its
// sub-index, or a count of compact sub-objects; no lines tell nothing.
TEST(UncarriedPdoEntriesRule, TheObjectsAFileDescribes) {
    const std::vector<std::string> lines = {"[DeviceInfo]", "[6000]", "ParameterName=Var",
                                            " [6001sub2] ", "[6002]", "compactsubobj = 3",
                                            "[6002Name]",   "1=First"};
    const struct {
        int32_t index, subIndex;
        bool has;
    } cases[] = {{0x6000, 0, true}, {0x6000, 1, false}, {0x6001, 2, true},  {0x6001, 0, false},
                 {0x6002, 3, true}, {0x6002, 4, false}, {0x6003, 0, false}, {0x0DE1, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(EdsHasObject(lines, c.index, c.subIndex), c.has)
            << std::hex << c.index << " " << c.subIndex;
    EXPECT_EQ(EdsHasObject({}, 0x6000, 0), std::nullopt);
}

TEST(UncarriedPdoEntriesRule, EachDirectionKeepsWhatItCanCarry) {
    const std::vector<EdsMappableObject> mappable = {
        {0x6000, 1, "RO", "Input", 1},   {0x6200, 1, "WO", "Output", 1}, {0x6401, 1, "RW", "Value", 2},
        {0x1000, 0, "CONST", "Type", 4}, {0x6041, 0, "RO", "Status", 2},
    };
    NodePdo rx = ConfiguredPdo(0x1400, 0x205);
    rx.mapping = {{0x6000, 1, "Input", 0, 1},
                  {0x6200, 1, "Output", 0, 1},
                  {0x6401, 1, "Value", 0, 2},
                  {0x1000, 0, "Type", 0, 4},
                  {0x7000, 1, "", 0, 0}};
    rx.mappedLength = 8;
    NodePdo tx = ConfiguredPdo(0x1800, 0x185);
    tx.mapping = {{0x6200, 1, "Output", 0, 1}, {0x6041, 0, "Status", 0, 2}, {0x1000, 0, "Type", 0, 4}};
    tx.mappedLength = 7;
    std::vector<NodePdo> pdos{rx, tx};
    const std::vector<UncarriedEntry> leftOut = LeaveOutUncarriedEntries(pdos, mappable);
    // A receive PDO loses the read-only and the constant object and the
    // entry of no mappable object, a transmit PDO the write-only one.
    EXPECT_EQ(leftOut, (std::vector<UncarriedEntry>{{"RxPDO 1", rx.mapping[0], "RO"},
                                                    {"RxPDO 1", rx.mapping[3], "CONST"},
                                                    {"RxPDO 1", rx.mapping[4], "", false},
                                                    {"TxPDO 1", tx.mapping[0], "WO"}}));
    EXPECT_EQ(pdos[0].mapping, (std::vector<PdoMapEntry>{rx.mapping[1], rx.mapping[2]}));
    EXPECT_EQ(pdos[0].mappedLength, 3);
    EXPECT_EQ(pdos[1].mapping, (std::vector<PdoMapEntry>{tx.mapping[1], tx.mapping[2]}));
    EXPECT_EQ(pdos[1].mappedLength, 6);
    EXPECT_EQ(UncarriedEntriesMessage(3, "IO", {}), "");
}

// An object the EDS file does not let be mapped (PDOMapping=0) is left out
// and named like the others; a dummy entry names no object and stays; the
// PDO loses only the bytes no entry fills any more.
TEST(UncarriedPdoEntriesRule, AnObjectThatIsNotMappableIsLeftOutAndDummyEntriesStay) {
    const std::vector<EdsMappableObject> mappable = {{0x6040, 0, "RWW", "Controlword", 2},
                                                     {0x2000, 1, "RO", "In", 0}};
    NodePdo rx = ConfiguredPdo(0x1400, 0x205);
    rx.mapping = {{0x6040, 0, "Controlword", 16, 2}, {0x0006, 0, "", 16, 2}, {0x6060, 0, "", 8, 0}};
    rx.mappedLength = 5;
    NodePdo tx = ConfiguredPdo(0x1800, 0x185);
    tx.mapping = {{0x2000, 1, "In", 1, 0}, {0x0001, 0, "", 6, 0}, {0x2000, 2, "", 1, 0}};
    tx.mappedLength = 1;
    std::vector<NodePdo> pdos{rx, tx};
    const std::vector<UncarriedEntry> leftOut = LeaveOutUncarriedEntries(pdos, mappable);
    EXPECT_EQ(leftOut, (std::vector<UncarriedEntry>{{"RxPDO 1", rx.mapping[2], "", false},
                                                    {"TxPDO 1", tx.mapping[2], "", false}}));
    EXPECT_EQ(pdos[0].mapping, (std::vector<PdoMapEntry>{rx.mapping[0], rx.mapping[1]}));
    EXPECT_EQ(pdos[0].mappedLength, 4);
    EXPECT_EQ(pdos[1].mapping, (std::vector<PdoMapEntry>{tx.mapping[0], tx.mapping[1]}));
    EXPECT_EQ(pdos[1].mappedLength, 1);
    EXPECT_EQ(UncarriedEntriesMessage(5, "Drive", leftOut),
              FormatMessageArgs(kLeftOutText,
                                {5, "Drive",
                                 FormatMessageArgs(kNotMappableLine, {"RxPDO 1", "6060", "0"}) + "\n" +
                                     FormatMessageArgs(kNotMappableLine, {"TxPDO 1", "2000", "2"})}));
}

} // namespace
} // namespace qv::test
