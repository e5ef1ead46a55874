// The default mappings of every PDO of an EDS file, from the reader through
// a node of the network to its W words and the download frames.
#include "EdsTestFiles.h"
#include "NetworkTestNodes.h"
#include "canopen/CanDownload.h"
#include "canopen/EdsFileParser.h"
#include "canopen/NetworkViewController.h"
#include "canopen/PdoPlacement.h"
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
    std::vector<PdoMapEntry> mapping{receive ? PdoMapEntry{0x6200, n, "Out " + number, 0, 1}
                                             : PdoMapEntry{0x6000, n, "In " + number, 0, 1}};
    if (index == kFirstTxPdoIndex + 7) mapping.push_back({0x6401, 1, "Analog 1", 0, 2});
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
        {"1A01 maps TxPDO 2", "1A01", {{0x6000, 2, "", 0, 0}}, 1},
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

// A network of the eight-PDO device (id 2) and a small device (id 3) after
// it, both placed first fit on the W words.
class EightPdoNetwork : public ::testing::Test {
protected:
    EightPdoNetwork() : nodes(TestNetwork(1, {})) {
        NetworkViewController view(nodes);
        for (const std::string& text : {EightPdoDeviceEds(), SmallDeviceEds()}) {
            CNetworkNode node(1, {}, {});
            ParseEdsText(node.eds, text);
            EXPECT_TRUE(view.AddNode(std::move(node)));
        }
        PdoPlacement placement(nodes);
        for (int32_t id : {2, 3}) {
            size_t i = 0;
            while (i < placement.Available().size() && placement.Available()[i].nodeId != id)
                ++i;
            EXPECT_EQ(placement.Place(i, false).message, 0) << id;
        }
        placement.Apply(nodes);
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

} // namespace
} // namespace qv::test
