// The network scan: the flags it sets, the devices it adds, its queries and
// their repeats, and the failures, after each of which the progress window
// is gone.
#include "canopen/CanNetworkScan.h"
#include "CanGatewayRig.h"
#include "EdsLibraryFixture.h"
#include "NetworkTestNodes.h"
#include "canopen/CanGatewaySteps.h"
#include "canopen/EdsCatalogue.h"
#include "document/MessageText.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Bytes = std::vector<uint8_t>;
using Device = FakeCanGateway::Device;

// The identity of SmallDeviceEds.
constexpr Device kSmallDevice{0x191, 0x1A2, 0x1, 0x2};

// Each test gets its own library on disk, fake controller and recording host. Connect has to
// succeed before Scan, which runs over the rig's state; afterwards the host holds the messages,
// pauses and progress calls, and the gateway the queries it got.
class CanNetworkScanTest : public EdsLibraryFixture {
protected:
    // The catalogue is loaded last, when the EDS file, the picture and the index are in place. A
    // test that writes other files later has to load it again.
    CanNetworkScanTest() {
        // The catalogue spells the file's name in lower case; the disk too.
        WriteFileBytes(Eds("000001a2000001910000000100000002.eds"), SmallDeviceEds());
        WriteFileBytes(Bmp("io.bmp"), "BM");
        WriteCatalogue(
            "000001a2000001910000000100000002.eds -*- io.bmp -**- Test Vendor -***- IO Block 8\r\n");
        catalogue = LoadEdsCatalogue(Dir());
    }

    bool Connect() {
        if (!ConnectCanRig(rig, Transport::Pty, true)) return false;
        return true;
    }
    FakeCanGateway& Gateway() { return rig.Fake().CanGateway(); }
    CanScanResult Scan(std::vector<CNetworkNode> nodes) {
        return ScanCanNetwork(rig.state, host, std::move(nodes), catalogue, Dir());
    }

    std::vector<EdsCatalogueEntry> catalogue;
    FakeLinkRig rig;
    RecordingCanHost host;
};

TEST_F(CanNetworkScanTest, MarksListedNodesAndAddsNewDevices) {
    ASSERT_TRUE(Connect());
    std::vector<CNetworkNode> nodes = TestNetwork(1, {2, 3, 4});
    // Node 2 as its EDS wrote it, in lower case; node 3's revision differs;
    // node 4 is absent.
    for (CNetworkNode* n : {&nodes[1], &nodes[2]}) {
        // The gateway answers with numbers, 0x1A2 for the vendor, while the node holds padded hex
        // text, so "000001a2" has to match by value and not by spelling.
        n->eds.vendorId = "000001a2";
        n->eds.deviceType = "00000191";
        n->eds.productCode = "00000001";
        n->eds.revisionNumber = "00000002";
    }
    nodes[2].eds.revisionNumber = "00000003";
    // Set beforehand so that a scan which cleared the flag of a silent node would show; with the
    // flag at 0 the check below could not tell.
    nodes[3].identityMatches = 1;
    Gateway().SetDevice(2, kSmallDevice);
    Gateway().SetDevice(3, kSmallDevice);
    Gateway().SetDevice(5, kSmallDevice);                  // in the catalogue
    // The fields are device type, vendor, product code and revision, so this device is read back
    // below as vendor 00000099 and revision 00000001.
    Gateway().SetDevice(6, Device{0x191, 0x99, 0x7, 0x1}); // unknown

    const CanScanResult result = Scan(nodes);
    ASSERT_TRUE(result.changed);
    EXPECT_TRUE(host.messages.empty());
    const std::vector<CNetworkNode>& scanned = result.nodes;
    // A gateway never downloaded to reports master id 0.
    EXPECT_EQ(NodeIds(scanned), (std::vector<int32_t>{0, 2, 3, 4, 5, 6}));
    for (const CNetworkNode& n : scanned)
        EXPECT_EQ(n.scanned, 1);
    EXPECT_EQ(scanned[1].present, 1);
    EXPECT_EQ(scanned[1].identityMatches, 1);
    EXPECT_EQ(scanned[2].present, 1);
    EXPECT_EQ(scanned[2].identityMatches, 0);
    EXPECT_EQ(scanned[3].present, 0);
    EXPECT_EQ(scanned[3].identityMatches, 1) << "an absent node keeps its flag";

    // The catalogue's device is opened by the entry's own path, with its
    // picture and its PDOs for node 5.
    const CNetworkNode& known = scanned[4];
    EXPECT_EQ(known.edsPath, catalogue[0].edsPath);
    EXPECT_EQ(known.picturePath, catalogue[0].picturePath);
    EXPECT_EQ(known.eds.productName, "IO Block 8");
    EXPECT_EQ(known.layoutPosition, 4);
    ASSERT_EQ(known.eds.nodePdos.size(), 2u);
    // The default identifier of the first receive PDO is 0x200 plus the node id, so node 5 gets
    // 0x205.
    EXPECT_EQ(known.eds.nodePdos[0].cobId, 0x205);
    EXPECT_EQ(known.present + known.identityMatches + known.scanned, 3);
    // The unknown one takes its identity from the file name.
    const CNetworkNode& unknown = scanned[5];
    EXPECT_TRUE(unknown.picturePath.empty());
    EXPECT_EQ(unknown.eds.vendorId, "00000099");
    EXPECT_EQ(unknown.eds.revisionNumber, "00000001");
    EXPECT_EQ(unknown.layoutPosition, 5);

    EXPECT_EQ(host.progressText, kCanScanText);
    EXPECT_EQ(host.progressRange, 32);
    EXPECT_EQ(host.positions.size(), 33u);
    EXPECT_EQ(host.positions.back(), 32);
    EXPECT_FALSE(host.progressVisible);
}

// A device of the library whose EDS file maps the read-only Statusword into
// RxPDO 1 joins without it, and a message says so once the scan is through.
TEST_F(CanNetworkScanTest, AFoundDeviceLeavesTheReadOnlyObjectOutOfItsReceivePdo) {
    WriteFileBytes(Eds("000002F5000201920000012000010002.eds"), DriveDeviceEds());
    // This index replaces the constructor's, which is why one entry is expected after the reload.
    // The file name is vendor, device type, product code and revision, eight hex digits each:
    // 000002F5, 00020192, 00000120, 00010002. The device set below gives the same numbers with the
    // type first.
    WriteCatalogue("000002F5000201920000012000010002.eds-*-io.bmp-**-Drive Works-***-Servo Drive 400\r\n");
    catalogue = LoadEdsCatalogue(Dir());
    ASSERT_EQ(catalogue.size(), 1u);
    ASSERT_TRUE(Connect());
    Gateway().SetDevice(7, Device{0x20192, 0x2F5, 0x120, 0x10002});
    const CanScanResult result = Scan(TestNetwork(1, {}));
    ASSERT_TRUE(result.changed);
    ASSERT_EQ(result.nodes.size(), 2u);
    const CNetworkNode& drive = result.nodes[1];
    ASSERT_EQ(drive.eds.nodePdos.size(), 4u);
    const NodePdo& rx1 = drive.eds.nodePdos[0];
    ASSERT_EQ(rx1.mapping.size(), 1u);
    EXPECT_EQ(rx1.mapping[0].objectIndex, 0x6040);
    EXPECT_EQ(rx1.mappedLength, 2);
    EXPECT_EQ(rx1.cobId, 0x207);
    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_EQ(
        host.texts[0],
        FormatMessageArgs(69460, {7, "Servo Drive 400",
                                  FormatMessageArgs(69461, {"RxPDO 1", "6041", "0", "Statusword", "RO"})}));
}

TEST_F(CanNetworkScanTest, AnAbsentNodeIsAskedOnceAndTheMasterIsRefreshed) {
    ASSERT_TRUE(Connect());
    // Numbers are stored low byte first. Bytes 6 to 9 give the SYNC identifier 0x81; bytes 10 to
    // 13, 20 4E 00 00, are 0x4E20 or 20000 microseconds, which the scan returns as 20 ms; bytes 16
    // and 17 are the master's id 9 and baud rate index 5.
    rig.Fake().CanGateway().SetConfiguration({{1, 0x30, 0x10, 0x30, 0xC8, 0x00, 0x81, 0x00, 0x00, 0x00, 0x20,
                                               0x4E, 0x00, 0x00, 0, 0, 0x09, 0x05}});
    const CanScanResult result = Scan(TestNetwork(1, {}));
    ASSERT_TRUE(result.changed);
    const CNetworkNode& master = result.nodes[0];
    EXPECT_EQ(master.nodeId, 9);
    EXPECT_EQ(master.syncCobId, 0x81);
    EXPECT_EQ(master.syncPeriod, 20);
    EXPECT_EQ(master.baudRateIndex, 5);
    // One query per node id: each answers absent to its device type.
    size_t queries = 0;
    for (const Bytes& frame : GatewayFrames(rig.Fake()))
        queries += frame[3] == 'S';
    EXPECT_EQ(queries, 32u);
}

// The eleventh query is the last one allowed, so ten busy answers are the most a node can give and
// still be scanned. The ten pauses add up to two seconds.
TEST_F(CanNetworkScanTest, BusyTenTimesThenDoneIsElevenQueriesTwoHundredMillisecondsApart) {
    ASSERT_TRUE(Connect());
    Gateway().SetDevice(1, kSmallDevice);
    Gateway().SetBusy(1, 10);
    const CanScanResult result = Scan(TestNetwork(0x11, {}));
    ASSERT_TRUE(result.changed);
    // Mode 1 is a first query and mode 2 a repeat of it. The device type takes 1 + 10 entries,
    // then vendor, product code and revision take one first query each, 14 in all.
    Bytes modes(1, 1);
    modes.insert(modes.end(), 10, 2);
    modes.insert(modes.end(), {1, 1, 1});
    EXPECT_EQ(Gateway().QueryModes(1), modes);
    EXPECT_EQ(host.pauses, std::vector<uint32_t>(10, 200));
    EXPECT_EQ(result.nodes.size(), 2u);
}

TEST_F(CanNetworkScanTest, TheEndOfScanStopsWithoutAMessage) {
    ASSERT_TRUE(Connect());
    Gateway().SetDevice(1, kSmallDevice);
    // Node 1 is already read when the end is reported at node 2, so it stays in the result, and
    // node 3 is not asked.
    Gateway().SetScanEnd(2);
    const CanScanResult result = Scan(TestNetwork(0x11, {}));
    ASSERT_TRUE(result.changed);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(result.nodes.size(), 2u);
    EXPECT_TRUE(Gateway().QueryModes(3).empty());
    EXPECT_FALSE(host.progressVisible);
}

// Frames on the line: 0 model, 1 status, 2 master query, 3 device type of
// node 1, 4 vendor id of node 1 ...
TEST_F(CanNetworkScanTest, FailuresGiveTheirMessagesAndHideTheProgress) {
    using Fault = FakeController::Fault;
    struct Case {
        const char* what;
        size_t frame;
        Fault fault;
        void (*edit)(Bytes&);
        int32_t message;
        // False for the failures of the master query, true once the scan has reached the node
        // queries, even if the first of them fails.
        bool changed;
    };
    const auto none = static_cast<void (*)(Bytes&)>(nullptr);
    const Case cases[] = {
        {"master time-out", 2, Fault::NoReply, none, 61459, false},
        {"master refused", 2, Fault::None, [](Bytes& r) { r[2] = '1'; }, kMsgCanRequestRefused, false},
        {"master not ready", 2, Fault::None, [](Bytes& r) { r[4] = 0; }, kMsgCanNotReady, false},
        {"query CRC", 3, Fault::BadCrc, none, 61488, true},
        {"query lost", 4, Fault::Vanish, none, 61489, true},
        {"query of another group", 5, Fault::None, [](Bytes& r) { r[1] = '2'; }, kMsgCanNotReady, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each case starts the frame numbers at 0 again, which the table counts on.
        FakeLinkRig local;
        ASSERT_TRUE(ConnectCanRig(local, Transport::Pty, true));
        local.Fake().CanGateway().SetDevice(1, kSmallDevice);
        if (c.fault != Fault::None) local.Fake().FailFrame(c.frame, c.fault);
        if (c.edit) local.Fake().EditReply(c.frame, [edit = c.edit](Bytes& reply) { edit(reply); });
        RecordingCanHost failing;
        const CanScanResult result =
            ScanCanNetwork(local.state, failing, TestNetwork(0x11, {}), catalogue, Dir());
        EXPECT_EQ(failing.messages, (std::vector<int32_t>{c.message}));
        EXPECT_EQ(result.changed, c.changed);
        EXPECT_FALSE(failing.progressVisible);
        // Frames count from 0, so a failure at frame 3 leaves four received: the failed request is
        // not repeated and nothing follows it.
        EXPECT_EQ(local.Fake().Frames().size(), c.frame + 1);
    }
}

TEST_F(CanNetworkScanTest, ANodeBusyThroughEveryAttemptStopsTheScan) {
    ASSERT_TRUE(Connect());
    Gateway().SetDevice(1, kSmallDevice);
    // One busy answer more than the attempts can outlast. Unlike the reported end of the scan,
    // this gives a message, yet changed is still true.
    Gateway().SetBusy(1, 11);
    const CanScanResult result = Scan(TestNetwork(0x11, {}));
    EXPECT_EQ(host.messages, (std::vector<int32_t>{kMsgCanNotReady}));
    EXPECT_TRUE(result.changed);
    EXPECT_FALSE(host.progressVisible);
    EXPECT_EQ(Gateway().QueryModes(1).size(), 11u);
}

TEST_F(CanNetworkScanTest, AStoppedControllerOrAnotherModelIsRefusedBeforeTheGateway) {
    ASSERT_TRUE(Connect());
    rig.Fake().SetRunning(false);
    EXPECT_FALSE(Scan(TestNetwork(1, {})).changed);
    // Running again, so that the second refusal comes from the model and not from the stopped
    // state.
    rig.Fake().SetRunning(true);
    rig.Fake().SetModelCode(0x0101);
    EXPECT_FALSE(Scan(TestNetwork(1, {})).changed);
    EXPECT_EQ(host.messages, (std::vector<int32_t>{kMsgCanPlcStopped, kMsgCanScanNoCanopen}));
    EXPECT_TRUE(GatewayFrames(rig.Fake()).empty());
}

} // namespace
} // namespace qv::test
