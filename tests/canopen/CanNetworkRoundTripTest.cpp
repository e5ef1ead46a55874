// A network made in the network view goes into the controller's gateway,
// comes back equal, and is checked against the devices on the bus, over a
// pseudo-terminal and over loopback TCP.
#include "CanGatewayRig.h"
#include "EdsLibraryFixture.h"
#include "NetworkTestNodes.h"
#include "canopen/CanDownload.h"
#include "canopen/CanNetworkScan.h"
#include "canopen/CanUpload.h"
#include "canopen/EdsCatalogue.h"
#include "canopen/EdsNode.h"
#include "canopen/NetworkViewController.h"
#include "canopen/NodeSettings.h"
#include "canopen/PdoPlacement.h"
#include "core/file/CScrambledFile.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "platform/File.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Bytes = std::vector<uint8_t>;

class CanNetworkRoundTrip : public EdsLibraryFixture, public ::testing::WithParamInterface<Transport> {
protected:
    CanNetworkRoundTrip() {
        WriteFileBytes(Eds("000001A2000001910000000100000002.eds"), SmallDeviceEds("IO Block 8", "0x191"));
        WriteFileBytes(Eds("000001A2000001920000000100000002.eds"), SmallDeviceEds("Valve Block", "0x192"));
        WriteFileBytes(Bmp("io.bmp"), "BM");
        WriteFileBytes(Bmp("valve.bmp"), "BM");
        WriteCatalogue("000001A2000001910000000100000002.eds -*- io.bmp -**- Test Vendor -***- IO Block 8\r\n"
                       "000001A2000001920000000100000002.eds -*- valve.bmp -**- Test Vendor -***- Valve\r\n");
        catalogue = LoadEdsCatalogue(Dir());
    }

    // The master and three slaves added from the device library as the
    // network view adds them (ids 1, 2, 3), then placed on W words and
    // given automatic SDOs.
    std::vector<CNetworkNode> ConfiguredNetwork() const {
        std::vector<CNetworkNode> nodes{MakeMasterNode()};
        NetworkViewController view(nodes);
        for (size_t device : {0, 1, 0})
            EXPECT_TRUE(view.AddNode(MakeEdsNode(catalogue[device].edsPath, catalogue[device].picturePath)));
        int32_t word = 0;
        for (size_t i = 1; i < nodes.size(); ++i) {
            CNetworkNode& node = nodes[i];
            node.mapped = 1;
            node.rxDataStart = word;
            node.txDataStart = word;
            word += int32_t(node.eds.nodePdos.size());
            const std::vector<int32_t> addresses = PdoDataAddresses(node);
            for (size_t k = 0; k < addresses.size(); ++k)
                node.eds.nodePdos[k].dataAddress = addresses[k];
            node.heartbeatTime = 100 * int32_t(i);
            node.monitoredNodeId = int32_t(i) - 1;
        }
        nodes[2].autoSdos = std::vector<AutoSdoEntry>(6, AutoSdoEntry{"2000", "00", 2, "0064"});
        nodes[3].autoSdos = {AutoSdoEntry{"1017", "00", 4, "000003E8"}};
        return nodes;
    }

    // The network saved in a project file and read back from it, as a save
    // and a reopen give it.
    static std::vector<CNetworkNode> SavedAndReopened(const std::vector<CNetworkNode>& nodes) {
        ProjectRecords records;
        records.canNodes = nodes;
        CMemFile memory;
        CScrambledFile out(memory);
        EXPECT_TRUE(ProjectDocument().WriteProject(out, records, CurrentModel()));
        CMemFile saved(memory.Data());
        CScrambledFile in(saved);
        ProjectRecords reopened;
        EXPECT_EQ(ProjectDocument().ReadProjectFile(in, reopened), 1);
        return reopened.canNodes;
    }

    std::vector<EdsCatalogueEntry> catalogue;
};

TEST_P(CanNetworkRoundTrip, DownloadUploadAndScan) {
    FakeLinkRig rig;
    ASSERT_TRUE(ConnectCanRig(rig, GetParam(), true));
    const std::vector<CNetworkNode> network = ConfiguredNetwork();
    ASSERT_EQ(network.size(), 4u);
    ASSERT_FALSE(network[1].eds.nodePdos.empty());

    // Download: the gateway keeps exactly the planned frames.
    RecordingCanHost download;
    ASSERT_TRUE(DownloadCanNetwork(rig.state, download, network));
    EXPECT_EQ(download.messages, (std::vector<int32_t>{kMsgCanWritten}));
    std::vector<Bytes> planned;
    for (const CanDownloadFrame& frame : PlanCanDownload(1, network).frames)
        planned.emplace_back(frame.bytes.begin(), frame.bytes.end() - 2);
    EXPECT_EQ(rig.Fake().CanGateway().Configuration(), planned);
    EXPECT_TRUE(rig.Fake().Running()) << "restarted after the download";

    // Upload: the same network comes back.
    RecordingCanHost upload;
    const auto uploaded = UploadCanNetwork(rig.state, upload, catalogue, Dir());
    ASSERT_TRUE(uploaded.has_value());
    EXPECT_TRUE(upload.messages.empty());
    EXPECT_EQ(*uploaded, network);

    // Scan: node 1 as configured, node 2 with another revision, node 3
    // absent, and an unknown device under id 7.
    FakeCanGateway& gateway = rig.Fake().CanGateway();
    gateway.SetDevice(1, {0x191, 0x1A2, 0x1, 0x2});
    gateway.SetDevice(2, {0x192, 0x1A2, 0x1, 0x3});
    gateway.SetDevice(7, {0x401, 0x55, 0x9, 0x1});
    RecordingCanHost scan;
    const CanScanResult scanned = ScanCanNetwork(rig.state, scan, *uploaded, catalogue, Dir());
    ASSERT_TRUE(scanned.changed);
    EXPECT_TRUE(scan.messages.empty());
    const std::vector<CNetworkNode>& nodes = scanned.nodes;
    EXPECT_EQ(NodeIds(nodes), (std::vector<int32_t>{17, 1, 2, 3, 7}));
    EXPECT_EQ((std::vector<int32_t>{nodes[1].present, nodes[2].present, nodes[3].present, nodes[4].present}),
              (std::vector<int32_t>{1, 1, 0, 1}));
    EXPECT_EQ(nodes[1].identityMatches, 1);
    EXPECT_EQ(nodes[2].identityMatches, 0);
    EXPECT_EQ(nodes[4].eds.vendorId, "00000055");
    EXPECT_TRUE(nodes[4].picturePath.empty());
    EXPECT_FALSE(scan.progressVisible);
}

// A project whose library lacks the devices (a new project on another
// computer) takes the network up from the controller: its nodes know their
// identity and what the controller holds, nothing of their EDS files. The
// same network goes down again, frame for frame.
TEST_P(CanNetworkRoundTrip, ANetworkUploadedIntoAnEmptyLibraryGoesBackAsItCame) {
    FakeLinkRig rig;
    ASSERT_TRUE(ConnectCanRig(rig, GetParam(), true));
    const std::vector<CNetworkNode> network = ConfiguredNetwork();
    RecordingCanHost download;
    ASSERT_TRUE(DownloadCanNetwork(rig.state, download, network));
    const std::vector<Bytes> stored = rig.Fake().CanGateway().Configuration();

    RecordingCanHost upload;
    const auto uploaded = UploadCanNetwork(rig.state, upload, {}, Outside("elsewhere"));
    ASSERT_TRUE(uploaded.has_value());
    ASSERT_EQ(uploaded->size(), network.size());
    for (size_t i = 1; i < uploaded->size(); ++i) {
        EXPECT_TRUE((*uploaded)[i].eds.mappableObjects.empty());
        EXPECT_EQ((*uploaded)[i].eds.nodePdos.size(), network[i].eds.nodePdos.size());
    }

    RecordingCanHost again;
    EXPECT_TRUE(DownloadCanNetwork(rig.state, again, *uploaded));
    EXPECT_TRUE(again.texts.empty()) << again.texts.front();
    EXPECT_EQ(again.messages, (std::vector<int32_t>{kMsgCanWritten}));
    EXPECT_EQ(rig.Fake().CanGateway().Configuration(), stored);
}

// The master's times at the limits its dialog takes come back from the
// gateway as they went, the SYNC period too, which the download sends in
// microseconds in 32 bits and the gateway gives back in milliseconds in 16.
TEST_P(CanNetworkRoundTrip, TheMastersTimesAtTheirLimitsComeBackAsSent) {
    FakeLinkRig rig;
    ASSERT_TRUE(ConnectCanRig(rig, GetParam(), true));
    std::vector<CNetworkNode> network = ConfiguredNetwork();
    network[0].heartbeatTime = kMaxFrameTime;
    network[0].syncPeriod = kMaxSyncPeriodMs;
    RecordingCanHost download;
    ASSERT_TRUE(DownloadCanNetwork(rig.state, download, network));
    ASSERT_EQ(download.messages, (std::vector<int32_t>{kMsgCanWritten}));

    RecordingCanHost upload;
    const auto uploaded = UploadCanNetwork(rig.state, upload, catalogue, Dir());
    ASSERT_TRUE(uploaded.has_value());
    EXPECT_EQ((*uploaded)[0].heartbeatTime, kMaxFrameTime);
    EXPECT_EQ((*uploaded)[0].syncPeriod, kMaxSyncPeriodMs);
    EXPECT_EQ(*uploaded, network);
}

// A node that lacks its device's highest PDOs (a device of eight per
// direction, node 2 keeping RxPDO 1-3 and TxPDO 1-2) tells the gateway the
// device's object count, which its PDOs cannot: uploaded into an empty
// library, it sends the count back as it came, and the CRC with it.
TEST_P(CanNetworkRoundTrip, ANodeWithoutItsHighestPdosGoesBackWithItsDevicesObjectCount) {
    const std::string eightPdos = Eds("000001A2000001910000000800000001.eds");
    WriteFileBytes(eightPdos, EightPdoDeviceEds());
    std::vector<CNetworkNode> network = ConfiguredNetwork();
    network.resize(2);
    NetworkViewController view(network);
    ASSERT_TRUE(view.AddNode(MakeEdsNode(eightPdos, {})));
    CNetworkNode& node = network[2];
    ASSERT_EQ(node.nodeId, 2);
    std::vector<NodePdo> kept;
    for (const NodePdo& pdo : node.eds.nodePdos)
        if ((pdo.direction == kRxDirection && pdo.index <= 0x1402) ||
            (pdo.direction == kTxDirection && pdo.index <= 0x1801))
            kept.push_back(pdo);
    ASSERT_EQ(kept.size(), 5u);
    node.eds.nodePdos = kept;
    node.mapped = 1;
    node.rxDataStart = 10;
    node.txDataStart = 10;
    const std::vector<int32_t> addresses = PdoDataAddresses(node);
    for (size_t k = 0; k < addresses.size(); ++k)
        node.eds.nodePdos[k].dataAddress = addresses[k];

    FakeLinkRig rig;
    ASSERT_TRUE(ConnectCanRig(rig, GetParam(), true));
    RecordingCanHost download;
    ASSERT_TRUE(DownloadCanNetwork(rig.state, download, network));
    ASSERT_EQ(download.messages, (std::vector<int32_t>{kMsgCanWritten}));
    const std::vector<Bytes> stored = rig.Fake().CanGateway().Configuration();

    RecordingCanHost upload;
    const auto uploaded = UploadCanNetwork(rig.state, upload, {}, Outside("elsewhere"));
    ASSERT_TRUE(uploaded.has_value());
    ASSERT_EQ(uploaded->size(), 3u);
    EXPECT_EQ((*uploaded)[2].eds.nodePdos.size(), 5u);

    // Downloaded at once, and after the uploaded network was saved in a
    // project and the project reopened.
    const std::vector<CNetworkNode> reopened = SavedAndReopened(*uploaded);
    ASSERT_EQ(reopened.size(), 3u);
    EXPECT_EQ(reopened[2].gatewayPdoObjects, 8);
    for (const std::vector<CNetworkNode>* sent : {&*uploaded, &reopened}) {
        SCOPED_TRACE(sent == &reopened ? "saved and reopened" : "as uploaded");
        RecordingCanHost again;
        EXPECT_TRUE(DownloadCanNetwork(rig.state, again, *sent));
        EXPECT_EQ(again.messages, (std::vector<int32_t>{kMsgCanWritten}));
        const std::vector<Bytes> sentAgain = rig.Fake().CanGateway().Configuration();
        EXPECT_EQ(sentAgain, stored);
        // The node frame of node 2: its object count in byte 33.
        int32_t nodeFrames = 0;
        for (const Bytes& frame : sentAgain) {
            if (frame.size() > 33 && frame[3] == '1' && frame[4] == 2) {
                ++nodeFrames;
                EXPECT_EQ(frame[33], 8);
            }
        }
        EXPECT_EQ(nodeFrames, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(PtyAndTcp, CanNetworkRoundTrip, ::testing::Values(Transport::Pty, Transport::Tcp));

} // namespace
} // namespace qv::test
