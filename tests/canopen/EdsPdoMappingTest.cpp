// The default mappings of every PDO of an EDS file, from the reader through
// a node of the network to its W words and the download frames.
#include "CanGatewayRig.h"
#include "EdsTestFiles.h"
#include "NetworkTestNodes.h"
#include "canopen/CanDownload.h"
#include "canopen/EdsFileParser.h"
#include "canopen/NetworkViewController.h"
#include "canopen/PdoPlacement.h"
#include "document/CDeviceCommentStore.h"
#include "document/MessageText.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// What the device of EightPdoDeviceEds maps: RxPDO n the byte 0x6200/n,
// TxPDO n the byte 0x6000/n, TxPDO 8 also the word 0x6401/1.
std::vector<PdoMapEntry> EightPdoMapping(int32_t index) {
    const bool receive = index < kFirstTxPdoIndex;
    const int32_t n = index - (receive ? kFirstRxPdoIndex : kFirstTxPdoIndex) + 1;
    const std::string number = std::to_string(n);
    std::vector<PdoMapEntry> mapping{receive ? PdoMapEntry{0x6200, n, "Out " + number, 8, 1}
                                             : PdoMapEntry{0x6000, n, "In " + number, 8, 1}};
    if (index == kFirstTxPdoIndex + 7) mapping.push_back({0x6401, 1, "Analog 1", 16, 2});
    return mapping;
}

TEST(EdsPdoMapping, EveryPdoOfEightPerDirectionGetsItsOwnMapping) {
    EdsDevice device;
    ParseEdsText(device, EightPdoDeviceEds());
    ASSERT_EQ(device.pdoObjects.size(), 16u);
    for (size_t i = 0; i < 16; ++i) {
        const EdsPdoObject& pdo = device.pdoObjects[i];
        const int32_t index = int32_t(i < 8 ? kFirstRxPdoIndex + i : kFirstTxPdoIndex + i - 8);
        SCOPED_TRACE(PdoName(index));
        EXPECT_EQ(pdo.index, index);
        EXPECT_EQ(pdo.mapping, EightPdoMapping(index));
        EXPECT_EQ(pdo.mappedLength, index == kFirstTxPdoIndex + 7 ? 3 : 1);
    }
}

// Only 1600-1607 and 1A00-1A07 are default mappings; the PDO number is the
// section's fourth digit.
TEST(EdsPdoMapping, MappingObjectsAreNamedByTheirFourthDigit) {
    struct Case {
        const char* what;
        const char* mappingSection;
        std::vector<PdoMapEntry> mapping;
        int32_t length;
    } cases[] = {
        {"1A01 maps TxPDO 2", "1A01", {{0x6000, 2, "", 8, 0}}, 1},
        {"1A10 is no mapping object", "1A10", {}, 0},
        {"1A11 is none either", "1A11", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string m = c.mappingSection;
        EdsDevice device;
        ParseEdsText(device, EdsText({"[1800]", "[1801]", ("[" + m + "sub0]").c_str(), "DefaultValue=1",
                                      ("[" + m + "sub1]").c_str(), "DefaultValue=0x60000208"}));
        ASSERT_EQ(device.pdoObjects.size(), 2u);
        EXPECT_TRUE(device.pdoObjects[0].mapping.empty());
        EXPECT_EQ(device.pdoObjects[1].index, 0x1801);
        EXPECT_EQ(device.pdoObjects[1].mapping, c.mapping);
        EXPECT_EQ(device.pdoObjects[1].mappedLength, c.length);
    }
}

// Adds a node of each EDS text to the network (ids 2, 3, ... in order) and
// places them all first fit on the W words in that order; the placement's
// notes go into notes.
void AddAndPlace(std::vector<CNetworkNode>& nodes, std::initializer_list<std::string> texts,
                 CDeviceCommentStore* notes = nullptr) {
    NetworkViewController view(nodes);
    for (const std::string& text : texts) {
        CNetworkNode node(1, {}, {});
        ParseEdsText(node.eds, text);
        EXPECT_TRUE(view.AddNode(std::move(node)));
    }
    PdoPlacement placement(nodes);
    for (int32_t id = 2; id < 2 + int32_t(texts.size()); ++id) {
        size_t i = 0;
        while (i < placement.Available().size() && placement.Available()[i].nodeId != id)
            ++i;
        EXPECT_EQ(placement.Place(i, false).message, 0) << id;
    }
    placement.Apply(nodes);
    if (notes) placement.WriteNotes(*notes);
}

// A network of the eight-PDO device (id 2) and a small device (id 3) after
// it, both placed first fit on the W words.
class EightPdoNetwork : public ::testing::Test {
protected:
    EightPdoNetwork() : nodes(TestNetwork(1, {})) {
        AddAndPlace(nodes, {EightPdoDeviceEds(), SmallDeviceEds()});
    }

    ScriptedUiServices ui;
    std::vector<CNetworkNode> nodes;
};

TEST_F(EightPdoNetwork, EveryPdoPointsAtItsOwnBytesAndTheNextNodeFollows) {
    ASSERT_EQ(nodes.size(), 3u);
    const CNetworkNode& device = nodes[1];
    ASSERT_EQ(device.eds.nodePdos.size(), 16u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(device.eds.nodePdos[i].dataAddress, kPdoAddressBase + kPdoOutputByteBase + int32_t(i)) << i;
        EXPECT_EQ(device.eds.nodePdos[8 + i].dataAddress, kPdoAddressBase + kPdoInputByteBase + int32_t(i))
            << i;
    }
    // Eight output bytes, ten input bytes: the next node starts after them.
    EXPECT_EQ(nodes[2].rxDataStart, 8);
    EXPECT_EQ(nodes[2].txDataStart, 10);
}

TEST_F(EightPdoNetwork, TheDownloadSendsEveryMapping) {
    const CanDownloadPlan plan = PlanCanDownload(1, nodes);
    ASSERT_EQ(plan.refusal, 0);
    // Master, the device's node frame and its 16 PDO frames, the small
    // device's node frame and 2 PDO frames, the end.
    ASSERT_EQ(plan.frames.size(), 1u + 17u + 3u + 1u);
    const CanFrame& node = plan.frames[1].bytes;
    EXPECT_EQ(node[33], 8);    // PDO objects of the larger direction
    EXPECT_EQ(node[37], 0x8A); // 8 output bytes, 10 input bytes
    for (size_t i = 0; i < 16; ++i) {
        const NodePdo& pdo = nodes[1].eds.nodePdos[i];
        SCOPED_TRACE(pdo.name);
        const CanFrame& frame = plan.frames[2 + i].bytes;
        ASSERT_EQ(plan.frames[2 + i].kind, CanDownloadFrame::Kind::Pdo);
        EXPECT_EQ(frame[5], i < 8 ? 1 + i : 0x81 + (i - 8));
        const std::vector<PdoMapEntry> mapping = EightPdoMapping(pdo.index);
        ASSERT_EQ(frame[13], mapping.size());
        for (size_t k = 0; k < mapping.size(); ++k) {
            const size_t at = 18 + 4 * k;
            EXPECT_EQ(frame[at] | frame[at + 1] << 8, mapping[k].objectIndex);
            EXPECT_EQ(frame[at + 2], mapping[k].subIndex);
            EXPECT_EQ(frame[at + 3], 8 * mapping[k].size);
        }
        const uint32_t address =
            uint32_t(frame[50] | frame[51] << 8 | frame[52] << 16 | uint32_t(frame[53]) << 24);
        EXPECT_EQ(address, uint32_t(pdo.dataAddress));
    }
    // The small device's node frame: its data after the first device's.
    const CanFrame& next = plan.frames[18].bytes;
    EXPECT_EQ(next[38] | next[39] << 8, 8);
    EXPECT_EQ(next[40] | next[41] << 8, 10);
}

// The vendor-shaped drive (id 3) placed between the eight-PDO device (id 2)
// and a small device (id 4): every PDO takes on the W words the bytes the
// drive sends or receives, dummy entries and single bits included.
class VendorDriveNetwork : public ::testing::Test {
protected:
    VendorDriveNetwork() : nodes(TestNetwork(1, {})) {
        AddAndPlace(nodes, {EightPdoDeviceEds(), VendorOrderDriveEds(), SmallDeviceEds()}, &notes);
    }

    ScriptedUiServices ui;
    std::vector<CNetworkNode> nodes;
    CDeviceCommentStore notes;
};

TEST_F(VendorDriveNetwork, EveryPdoTakesTheBytesTheDeviceSends) {
    ASSERT_EQ(nodes.size(), 4u);
    const CNetworkNode& drive = nodes[2];
    ASSERT_EQ(drive.eds.productName, "Drive V");
    // RxPDO 2 without the object that is not mappable; the rest as the EDS
    // file maps them.
    std::vector<int32_t> lengths;
    for (const NodePdo& pdo : drive.eds.nodePdos)
        lengths.push_back(pdo.mappedLength);
    EXPECT_EQ(lengths, (std::vector<int32_t>{6, 2, 4, 6, 1, 4}));

    // The eight-PDO device takes output rows 0-7 and input rows 0-9; the
    // drive follows at W4_L and W1005_L, the small device after the drive.
    EXPECT_EQ(drive.rxDataStart, 8);
    EXPECT_EQ(drive.txDataStart, 10);
    EXPECT_EQ(nodes[3].rxDataStart, 16);
    EXPECT_EQ(nodes[3].txDataStart, 25);

    // Each PDO's data address and length cover rows labelled for its own
    // node only.
    const PdoPlacement placed(nodes);
    for (size_t n = 1; n < nodes.size(); ++n)
        for (const NodePdo& pdo : nodes[n].eds.nodePdos) {
            SCOPED_TRACE(std::to_string(nodes[n].nodeId) + " " + pdo.name);
            const bool input = pdo.direction == kTxDirection;
            const int32_t row =
                pdo.dataAddress - kPdoAddressBase - (input ? kPdoInputByteBase : kPdoOutputByteBase);
            const std::string owner = "[00" + std::to_string(nodes[n].nodeId) + "] ";
            for (int32_t k = 0; k < pdo.mappedLength; ++k)
                EXPECT_EQ((input ? placed.InputRows() : placed.OutputRows())[size_t(row + k)].rfind(owner, 0),
                          0u)
                    << PdoPlacement::RowName(row + k, input);
        }

    const struct {
        bool input;
        int32_t row;
        const char* label;
    } rows[] = {
        {false, 8, "[003] RxPDO-Controlword"},
        {false, 10, "[003] RxPDO 1"},
        {false, 11, "[003] RxPDO 1"},
        {false, 12, "[003] RxPDO-Target torque"},
        {false, 13, "[003] RxPDO-Target torque"},
        {false, 14, "[003] RxPDO-Controlword"},
        {false, 16, "[004] RxPDO-Outputs 1-8"},
        {true, 12, "[003] TxPDO 1"},
        {true, 14, "[003] TxPDO-Statusword"},
        {true, 15, "[003] TxPDO-Statusword"},
        {true, 16, "[003] TxPDO-Position actual value"},
        {true, 20, "[003] TxPDO-Input 1"},
        {true, 21, "[003] TxPDO-Ready"},
        {true, 22, "[003] TxPDO-Level"},
        {true, 24, "[003] TxPDO-Speed"},
        {true, 25, "[004] TxPDO-Inputs 1-8"},
    };
    for (const auto& r : rows)
        EXPECT_EQ((r.input ? placed.InputRows() : placed.OutputRows())[size_t(r.row)], r.label)
            << PdoPlacement::RowName(r.row, r.input);

    // The notes name the words the controller puts the data on: TxPDO 2's
    // Statusword on W1007, the single bits on W1010, whose two bytes hold
    // different objects.
    const CDeviceCommentTable* table = notes.FindTable(kWNotesClassKey);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetText(5), "[003] RxPDO 1");
    EXPECT_EQ(table->GetText(6), "[003] RxPDO-Target torque");
    EXPECT_EQ(table->GetText(1007), "[003] TxPDO-Statusword");
    EXPECT_EQ(table->GetText(1010), "L：[003] TxPDO-Input 1；H：[003] TxPDO-Ready");
    EXPECT_EQ(drive.eds.nodePdos[3].dataAddress, kPdoAddressBase + kPdoInputByteBase + 14);
}

// Adding the drive leaves out the object its EDS file does not let be
// mapped, and says so; the writable Target torque stays in RxPDO 1.
TEST_F(VendorDriveNetwork, TheObjectThatIsNotMappableIsLeftOutAndNamed) {
    const std::vector<PdoMapEntry>& rx1 = nodes[2].eds.nodePdos[0].mapping;
    ASSERT_EQ(rx1.size(), 3u);
    EXPECT_EQ(rx1[2].name, "Target torque");
    EXPECT_EQ(nodes[2].eds.nodePdos[1].mapping,
              (std::vector<PdoMapEntry>{{0x6040, 0, "Controlword", 16, 2}}));
    EXPECT_EQ(ui.shown, (std::vector<std::string>{FormatMessageArgs(
                            69460, {3, "Drive V", FormatMessageArgs(69490, {"RxPDO 2", "6060", "0"})})}));
}

// The download configures the drive with the mappings shown: each entry with
// the bits its EDS file maps it with, dummy entries and single bits
// included, as the gateway receives them.
TEST_F(VendorDriveNetwork, TheDownloadSendsTheMappedBitLengths) {
    FakeLinkRig rig;
    ASSERT_TRUE(ConnectCanRig(rig));
    RecordingCanHost host;
    ASSERT_TRUE(DownloadCanNetwork(rig.state, host, nodes));
    using Bytes = std::vector<uint8_t>;
    Bytes inputs;
    for (uint8_t n = 1; n <= 8; ++n)
        inputs.insert(inputs.end(), {0x00, 0x20, n, 0x01});
    const std::pair<uint8_t, Bytes> expected[] = {
        {0x01, {0x40, 0x60, 0x00, 0x10, 0x06, 0x00, 0x00, 0x10, 0x71, 0x60, 0x00, 0x10}},
        {0x02, {0x40, 0x60, 0x00, 0x10}},
        {0x81, {0x41, 0x60, 0x00, 0x10, 0x05, 0x00, 0x00, 0x08, 0x61, 0x60, 0x00, 0x08}},
        {0x82, {0x41, 0x60, 0x00, 0x10, 0x64, 0x60, 0x00, 0x20}},
        {0x83, inputs},
        {0x84, {0x10, 0x20, 0x00, 0x08, 0x11, 0x20, 0x00, 0x08, 0x12, 0x20, 0x00, 0x10}},
    };
    const std::vector<Bytes> configuration = rig.Fake().CanGateway().Configuration();
    for (const auto& [pdoByte, mapping] : expected) {
        SCOPED_TRACE(int(pdoByte));
        const auto frame = std::find_if(configuration.begin(), configuration.end(), [&](const Bytes& f) {
            return f.size() > 18 && f[3] == '2' && f[4] == 3 && f[5] == pdoByte;
        });
        ASSERT_NE(frame, configuration.end());
        EXPECT_EQ((*frame)[13], mapping.size() / 4);
        EXPECT_EQ(Bytes(frame->begin() + 18, frame->begin() + 18 + std::ptrdiff_t(mapping.size())), mapping);
    }
    // The drive's node frame: 8 output and 15 input bytes from W4_L and
    // W1005_L.
    const auto node = std::find_if(configuration.begin(), configuration.end(),
                                   [](const Bytes& f) { return f.size() > 41 && f[3] == '1' && f[4] == 3; });
    ASSERT_NE(node, configuration.end());
    EXPECT_EQ((*node)[37], 0x8F);
    EXPECT_EQ((*node)[38] | (*node)[39] << 8, 8);
    EXPECT_EQ((*node)[40] | (*node)[41] << 8, 10);
}

// A sensor whose receive PDO lost its only entry and an I/O module whose
// mappings stand in compact value sections, placed beside a small device:
// the sensor's empty receive PDO needs no W word, so the download takes the
// node as placed; the module's PDOs take the bytes their entries fill.
TEST(EdsPdoMappingVendors, EmptyAndCompactMappingsArePlacedAndDownloaded) {
    ScriptedUiServices ui;
    std::vector<CNetworkNode> nodes = TestNetwork(1, {});
    AddAndPlace(nodes, {UnmappableOutputSensorEds(), CompactMappingIoEds(), SmallDeviceEds()});
    ASSERT_EQ(nodes.size(), 4u);
    const CNetworkNode& sensor = nodes[1];
    ASSERT_EQ(sensor.eds.nodePdos.size(), 2u);
    EXPECT_TRUE(sensor.eds.nodePdos[0].mapping.empty());
    EXPECT_EQ(sensor.eds.nodePdos[0].mappedLength, 0);
    EXPECT_EQ(sensor.rxDataStart, -1);
    EXPECT_EQ(sensor.txDataStart, 0);
    // The module: outputs on W0, inputs on W1001-W1002; the small device
    // after it.
    EXPECT_EQ(nodes[2].rxDataStart, 0);
    EXPECT_EQ(nodes[2].txDataStart, 2);
    EXPECT_EQ(nodes[3].rxDataStart, 2);
    EXPECT_EQ(nodes[3].txDataStart, 6);

    FakeLinkRig rig;
    ASSERT_TRUE(ConnectCanRig(rig));
    RecordingCanHost host;
    ASSERT_TRUE(DownloadCanNetwork(rig.state, host, nodes));
    EXPECT_TRUE(host.texts.empty());
    using Bytes = std::vector<uint8_t>;
    const std::vector<Bytes> configuration = rig.Fake().CanGateway().Configuration();
    const auto frameOf = [&](char kind, uint8_t nodeId, uint8_t pdoByte) {
        return std::find_if(configuration.begin(), configuration.end(), [&](const Bytes& f) {
            return f.size() > 41 && f[3] == kind && f[4] == nodeId && (kind == '1' || f[5] == pdoByte);
        });
    };
    // The sensor's node frame: no output byte and no output start word, two
    // input bytes from W1000_L.
    const auto node = frameOf('1', 2, 0);
    ASSERT_NE(node, configuration.end());
    EXPECT_EQ((*node)[37], 0x02);
    EXPECT_EQ((*node)[38] | (*node)[39] << 8, 0);
    EXPECT_EQ((*node)[40] | (*node)[41] << 8, 0);
    const std::pair<uint8_t, Bytes> expected[] = {
        {0x01, {0x00, 0x62, 0x01, 0x08, 0x00, 0x62, 0x02, 0x08}},
        {0x81, {0x00, 0x60, 0x01, 0x08, 0x05, 0x00, 0x00, 0x08, 0x01, 0x64, 0x01, 0x10}},
    };
    for (const auto& [pdoByte, mapping] : expected) {
        SCOPED_TRACE(int(pdoByte));
        const auto frame = frameOf('2', 3, pdoByte);
        ASSERT_NE(frame, configuration.end());
        EXPECT_EQ((*frame)[13], mapping.size() / 4);
        EXPECT_EQ(Bytes(frame->begin() + 18, frame->begin() + 18 + std::ptrdiff_t(mapping.size())), mapping);
    }
}

// A node whose inputs are eight single bits sends one byte: it gets a row,
// so it is placed and downloaded, and the node after it starts a byte on.
TEST(EdsPdoMappingBits, ANodeOfSingleBitsIsPlacedAndDownloaded) {
    ScriptedUiServices ui;
    std::string text = EdsText({"[DeviceInfo]", "ProductName=Bits 8", "[1800]", "[1800sub1]",
                                "DefaultValue=$NODEID+0x180", "[1A00sub0]", "DefaultValue=8"});
    for (int n = 1; n <= 8; ++n) {
        const std::string sub = std::to_string(n);
        text += EdsText({("[1A00sub" + sub + "]").c_str(), ("DefaultValue=0x60000" + sub + "01").c_str(),
                         ("[6000sub" + sub + "]").c_str(), "PDOMapping=1",
                         ("ParameterName=Bit " + sub).c_str(), "AccessType=ro", "DataType=0x0001"});
    }
    std::vector<CNetworkNode> nodes = TestNetwork(1, {});
    AddAndPlace(nodes, {text, SmallDeviceEds()});
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[1].eds.nodePdos.at(0).mappedLength, 1);
    EXPECT_EQ(nodes[1].txDataStart, 0);
    EXPECT_EQ(nodes[2].txDataStart, 1);
    const CanDownloadPlan plan = PlanCanDownload(1, nodes);
    EXPECT_EQ(plan.refusal, 0);
    EXPECT_EQ(plan.refusedNode, 0);
}

} // namespace
} // namespace qv::test
