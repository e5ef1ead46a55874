// The network upload: the requests it makes of the gateway, the network it
// builds from the replies, and the replies and faults it refuses, leaving
// no half network behind.
#include "canopen/CanUpload.h"
#include "CanGatewayRig.h"
#include "NetworkTestNodes.h"
#include "canopen/CanDownload.h"
#include "canopen/CanGatewaySteps.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Node 3 with two Rx PDOs and a Tx PDO, and seven SDOs.
std::vector<CNetworkNode> StoredNetwork() {
    // Master 0x11 and slave 3. The slave's PDOs leave gaps, with no second receive and no first
    // transmit PDO, so a number that counts PDOs differs from one that follows the object index.
    std::vector<CNetworkNode> nodes = TestNetwork(0x11, {3});
    CNetworkNode& slave = nodes[1];
    // The identifiers are the defaults plus node id 3: 0x200, 0x400 and, for the second transmit
    // PDO, 0x280.
    NodePdo rx1 = ConfiguredPdo(0x1400, 0x203);
    rx1.mapping = {{0x6200, 1, "", 8, 1}};
    rx1.mappedLength = 1;
    NodePdo rx3 = ConfiguredPdo(0x1402, 0x403);
    NodePdo tx2 = ConfiguredPdo(0x1801, 0x283);
    // The fourth value of an entry is its length in bits, the fifth in whole bytes, 0 for a single
    // bit. 16 + 1 + 8 = 25 bits round up to the mappedLength of 4 bytes, while the whole bytes
    // would add up to just 3.
    tx2.mapping = {{0x6000, 1, "", 16, 2}, {0x6000, 2, "", 1, 0}, {0x6000, 3, "", 8, 1}};
    tx2.mappedLength = 4;
    slave.eds.nodePdos = {rx1, rx3, tx2};
    // Seven entries need a second SDO block, so the upload has to join two replies in order.
    slave.autoSdos = std::vector<AutoSdoEntry>(7, AutoSdoEntry{"1017", "00", 2, "1234"});
    slave.mapped = 1;
    slave.rxDataStart = 4;
    slave.txDataStart = 6;
    // Comes last because it works from the starts and the PDO list set above.
    AddressFromStarts(slave);
    return nodes;
}

std::vector<Bytes> StoredFrames() {
    std::vector<Bytes> frames;
    // The frames come from the download's own planner, so the upload is tested on what a download
    // would store. The last two bytes are the CRC, which the fake's configuration leaves out.
    for (const CanDownloadFrame& frame : PlanCanDownload(1, StoredNetwork()).frames)
        frames.emplace_back(frame.bytes.begin(), frame.bytes.end() - 2);
    return frames;
}

// The gateway requests of one letter the fake received: (node, byte 5).
std::vector<std::pair<uint8_t, uint8_t>> UploadRequests(const FakeController& fake, char letter) {
    // Byte 1 is the function, byte 3 the letter and byte 4 the node. A request that ends at the
    // node has no byte 5 and is listed with 0, as the record request (3, 0) is.
    std::vector<std::pair<uint8_t, uint8_t>> requests;
    for (const Bytes& frame : GatewayFrames(fake))
        if (frame[1] == 0x32 && frame[3] == uint8_t(letter))
            requests.emplace_back(frame[4], frame.size() > 5 ? frame[5] : 0);
    return requests;
}

TEST(CanUpload, RebuildsTheStoredNetwork) {
    FakeLinkRig rig;
    ASSERT_TRUE(ConnectCanRig(rig, Transport::Pty, true));
    rig.Fake().CanGateway().SetConfiguration(StoredFrames());
    RecordingCanHost host;
    // With no catalogue and no library directory, what the slave shows below has to come from the
    // gateway's replies.
    const auto nodes = UploadCanNetwork(rig.state, host, {}, "/nowhere");
    ASSERT_TRUE(nodes.has_value());
    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(nodes->size(), 2u);

    const CNetworkNode& master = nodes->at(0);
    EXPECT_EQ(master.kind, 0);
    EXPECT_EQ(master.nodeId, 0x11);
    EXPECT_EQ(master.syncPeriod, 50);
    const CNetworkNode& slave = nodes->at(1);
    const CNetworkNode stored = StoredNetwork()[1];
    EXPECT_EQ(slave.nodeId, 3);
    EXPECT_EQ(slave.layoutPosition, 1);
    EXPECT_EQ(slave.mapped, 1);
    EXPECT_EQ(slave.rxDataStart, 4);
    EXPECT_EQ(slave.txDataStart, 6);
    // The PDOs are asked for as 1, 2 and 0x81, yet 0x1400, 0x1402 and 0x1801 have to come back, so
    // the object index cannot be worked out from the number.
    EXPECT_EQ(slave.eds.nodePdos, stored.eds.nodePdos);
    // "1234" of length 2 travelled as 34 12 and reads back as written.
    EXPECT_EQ(slave.autoSdos, stored.autoSdos);
    // The PDOs as the download numbered them, Rx first; SDO blocks 1 and 2.
    EXPECT_EQ(UploadRequests(rig.Fake(), '2'),
              (std::vector<std::pair<uint8_t, uint8_t>>{{3, 1}, {3, 2}, {3, 0x81}}));
    EXPECT_EQ(UploadRequests(rig.Fake(), '3'),
              (std::vector<std::pair<uint8_t, uint8_t>>{{3, 0x10}, {3, 0x20}}));
    // Every node id is asked once; only node 3 is read.
    EXPECT_EQ(UploadRequests(rig.Fake(), '0').size(), 32u);
    EXPECT_EQ(UploadRequests(rig.Fake(), '1'), (std::vector<std::pair<uint8_t, uint8_t>>{{3, 0}}));
}

TEST(CanUpload, ThePdoFlagsNameThePdosAsked) {
    FakeLinkRig rig;
    ASSERT_TRUE(ConnectCanRig(rig, Transport::Pty, true));
    rig.Fake().CanGateway().SetConfiguration(StoredFrames());
    // Frame 6 is node 3's state: receive flags 0x05, transmit flags 0x02.
    rig.Fake().EditReply(6, [](Bytes& reply) {
        // Bit 0 stands for PDO 1. 0x05 has bits 0 and 2 set and asks for receive PDOs 1 and 3;
        // 0x02 has bit 1 set and asks for transmit PDO 2, sent as 0x80 + 2 = 0x82.
        reply[6] = 0x05;
        reply[7] = 0x02;
    });
    RecordingCanHost host;
    ASSERT_TRUE(UploadCanNetwork(rig.state, host, {}, "/nowhere").has_value());
    EXPECT_EQ(UploadRequests(rig.Fake(), '2'),
              (std::vector<std::pair<uint8_t, uint8_t>>{{3, 1}, {3, 3}, {3, 0x82}}));
}

TEST(CanUpload, ABusyNodeIsAskedElevenTimesTwoHundredMillisecondsApart) {
    // With 10 the eleventh query gets an answer and the node is read; with 11 that query is busy
    // too. Both runs send one first query and ten repeats, with no pause after the last. In the
    // second case a scan stops with a message, while the upload goes on without the node.
    for (int32_t busy : {10, 11}) {
        SCOPED_TRACE(busy);
        FakeLinkRig rig;
        ASSERT_TRUE(ConnectCanRig(rig, Transport::Pty, true));
        rig.Fake().CanGateway().SetConfiguration(StoredFrames());
        rig.Fake().CanGateway().SetBusy(3, busy);
        RecordingCanHost host;
        const auto nodes = UploadCanNetwork(rig.state, host, {}, "/nowhere");
        ASSERT_TRUE(nodes.has_value());
        Bytes modes(1, 1);
        modes.insert(modes.end(), 10, 2);
        EXPECT_EQ(rig.Fake().CanGateway().QueryModes(3), modes);
        EXPECT_EQ(host.pauses, std::vector<uint32_t>(10, 200));
        // Busy through all eleven: left out without a message.
        EXPECT_EQ(nodes->size(), busy == 10 ? 2u : 1u);
        EXPECT_TRUE(host.messages.empty());
    }
}

TEST(CanUpload, TheControllerMustBeReadyBeforeAnythingIsAsked) {
    struct Case {
        const char* what;
        void (*set)(FakeController&);
        int32_t message;
    };
    const Case cases[] = {
        {"model without CANopen", [](FakeController& f) { f.SetModelCode(0x0101); }, kMsgCanNoCanopen},
        {"gateway not ready", [](FakeController& f) { f.SetWord(FakeController::Area::Register, 0x628C, 2); },
         kMsgCanNotReady},
        {"stopped", [](FakeController& f) { f.SetRunning(false); }, kMsgCanPlcStopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeLinkRig rig;
        ASSERT_TRUE(ConnectCanRig(rig, Transport::Pty, true));
        // Changed after connecting, because ConnectCanRig itself sets the model, register 0x628C
        // and the running state; each case spoils one of the three.
        c.set(rig.Fake());
        RecordingCanHost host;
        EXPECT_FALSE(UploadCanNetwork(rig.state, host, {}, "/nowhere").has_value());
        EXPECT_EQ(host.messages, (std::vector<int32_t>{c.message}));
        EXPECT_TRUE(GatewayFrames(rig.Fake()).empty());
    }
}

// Frames on the line: 0 model, 1 gateway register, 2 status, 3 master
// query, 4 state of node 1, 5 state of node 2, 6 state of node 3, 7 its
// record, 8-10 its PDOs, 11-12 its SDO blocks, 13 state of node 4.
TEST(CanUploadFault, LineFaultsAndMalformedRepliesGiveTheirMessagesAndNoNetwork) {
    using Fault = FakeController::Fault;
    struct Case {
        size_t frame;
        Fault fault;
        void (*edit)(Bytes&);
        int32_t message;
    };
    const auto none = static_cast<void (*)(Bytes&)>(nullptr);
    // Rows follow the order of the conversation, so the later ones fail when much of the network
    // is already read. At frame 13 node 3 is complete, and still no network is returned.
    const Case cases[] = {
        {3, Fault::NoReply, none, 61459},
        {3, Fault::BadCrc, none, 61488},
        {3, Fault::None, [](Bytes& r) { r[2] = '1'; }, kMsgCanRequestRefused},
        {3, Fault::None, [](Bytes& r) { r[1] = '2'; }, kMsgCanNotReady},
        {3, Fault::None, [](Bytes& r) { r[4] = 2; }, kMsgCanNotReady},
        {6, Fault::Vanish, none, 61489},
        {6, Fault::None, [](Bytes& r) { r[1] = '1'; }, kMsgCanNotReady},
        {6, Fault::None, [](Bytes& r) { r[8] = 21; }, kMsgCanNotReady},
        {7, Fault::BadCrc, none, 61488},
        {7, Fault::None, [](Bytes& r) { r[3] = '2'; }, kMsgCanNotReady},
        {8, Fault::NoReply, none, 61459},
        {9, Fault::None, [](Bytes& r) { r[13] = 9; }, kMsgCanNotReady},
        // A mapped object of 72 bits.
        {9, Fault::None,
         [](Bytes& r) {
             // One mapped object is declared, and its length of 72 bits is more than the 64 a CAN
             // data frame carries.
             r[13] = 1;
             r[21] = 72;
         },
         kMsgCanNotReady},
        {10, Fault::None, [](Bytes& r) { r[1] = '0'; }, kMsgCanNotReady},
        {11, Fault::None, [](Bytes& r) { r[5] = 0x16; }, kMsgCanNotReady},
        {12, Fault::None, [](Bytes& r) { r[9] = 9; }, kMsgCanNotReady},
        {12, Fault::BadCrc, none, 61488},
        {13, Fault::NoReply, none, 61459},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        FakeLinkRig rig;
        ASSERT_TRUE(ConnectCanRig(rig, Transport::Pty, true));
        rig.Fake().CanGateway().SetConfiguration(StoredFrames());
        if (c.fault != Fault::None) rig.Fake().FailFrame(c.frame, c.fault);
        if (c.edit) rig.Fake().EditReply(c.frame, [edit = c.edit](Bytes& reply) { edit(reply); });
        RecordingCanHost host;
        EXPECT_FALSE(UploadCanNetwork(rig.state, host, {}, "/nowhere").has_value());
        EXPECT_EQ(host.messages, (std::vector<int32_t>{c.message}));
        // The upload stops at the fault without a repeat: a fault at frame 13 leaves 14 frames,
        // and node 5 is not asked.
        EXPECT_EQ(rig.Fake().Frames().size(), c.frame + 1);
    }
}

} // namespace
} // namespace qv::test
