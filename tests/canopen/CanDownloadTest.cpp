// The network download: the frames it plans, what it refuses before the
// first frame, and every failure of the line or the gateway.
#include "canopen/CanDownload.h"
#include "CanGatewayRig.h"
#include "NetworkTestNodes.h"
#include "canopen/CanGatewaySteps.h"
#include "canopen/PdoPlacement.h"
#include "canopen/UncarriedPdoEntries.h"
#include "core/services/ResourceStrings.h"
#include "document/CDeviceCommentStore.h"
#include "document/MessageText.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv::test {
namespace {

using Bytes = std::vector<uint8_t>;
using Kind = CanDownloadFrame::Kind;

// A PDO of node 5 on its predefined COB-ID.
NodePdo MappedPdo(int32_t index, std::initializer_list<int32_t> sizes) {
    NodePdo pdo = ConfiguredPdo(index, PredefinedCobId(index, 5, 0x180));
    int32_t sub = 1;
    for (int32_t size : sizes) {
        pdo.mapping.push_back({0x6000, sub++, "", 0, size});
        pdo.mappedLength += size;
    }
    return pdo;
}

std::vector<AutoSdoEntry> Sdos(size_t count) {
    return std::vector<AutoSdoEntry>(count, AutoSdoEntry{"1017", "00", 2, "03E8"});
}

// A master and one placed slave (id 5): PDOs Tx, Rx, Rx and seven SDOs.
std::vector<CNetworkNode> PlacedNetwork() {
    std::vector<CNetworkNode> nodes = TestNetwork(0x11, {5});
    CNetworkNode& slave = nodes[1];
    slave.eds.nodePdos = {MappedPdo(0x1800, {4}), MappedPdo(0x1400, {2, 1}), MappedPdo(0x1401, {2})};
    slave.autoSdos = Sdos(7);
    for (int32_t sub = 1; sub <= 9; ++sub)
        slave.eds.mappableObjects.push_back({0x6000, sub, "RW", "", 1});
    slave.mapped = 1;
    slave.rxDataStart = 10;
    slave.txDataStart = 0;
    AddressFromStarts(slave);
    return nodes;
}

// The plan refuses node 7 with the message and no frames; the download
// shows the text and sends nothing.
void ExpectNodeSevenRefused(const std::vector<CNetworkNode>& nodes, int32_t message,
                            const std::string& text) {
    const CanDownloadPlan plan = PlanCanDownload(1, nodes);
    EXPECT_EQ(plan.refusal, message);
    EXPECT_EQ(plan.refusedNode, 7);
    EXPECT_TRUE(plan.frames.empty());

    FakeLinkRig rig;
    ASSERT_TRUE(ConnectCanRig(rig));
    RecordingCanHost host;
    EXPECT_FALSE(DownloadCanNetwork(rig.state, host, nodes));
    EXPECT_EQ(host.texts, std::vector<std::string>{text});
    EXPECT_TRUE(rig.Fake().Frames().empty());
}

TEST(CanDownloadPlan, LaysOutTheFramesInTheirOrder) {
    const CanDownloadPlan plan = PlanCanDownload(1, PlacedNetwork());
    ASSERT_EQ(plan.refusal, 0);
    std::vector<Kind> kinds;
    for (const CanDownloadFrame& frame : plan.frames)
        kinds.push_back(frame.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Master, Kind::Node, Kind::Pdo, Kind::Pdo, Kind::Pdo,
                                        Kind::AutoSdo, Kind::AutoSdo, Kind::End}));
    // The defaults' master frame and the end frame, whole.
    EXPECT_EQ(plan.frames.front().bytes, (Bytes{0x01, 0x30, 0x10, 0x30, 0xC8, 0x00, 0x80, 0x00, 0x00, 0x00,
                                                0x50, 0xC3, 0x00, 0x00, 0x00, 0x00, 0x11, 0x07, 0x79, 0x1B}));
    EXPECT_EQ(plan.frames.back().bytes, (Bytes{0x01, 0x30, 0x02, 0x34, 0x01, 0x60}));
    // Tx, Rx, Rx count apart.
    EXPECT_EQ(plan.frames[2].bytes[5], 0x81);
    EXPECT_EQ(plan.frames[3].bytes[5], 0x01);
    EXPECT_EQ(plan.frames[4].bytes[5], 0x02);
    // Seven SDOs: a full block and one of two.
    EXPECT_EQ(plan.frames[5].bytes[5], 0x15);
    EXPECT_EQ(plan.frames[6].bytes[5], 0x22);
    // Byte 37 of the node frame: Rx bytes 3 + 2, Tx bytes 4; the start
    // words follow.
    const Bytes& node = plan.frames[1].bytes;
    EXPECT_EQ(node[37], 0x54);
    EXPECT_EQ((Bytes(node.begin() + 38, node.begin() + 42)), (Bytes{10, 0, 0, 0}));
}

TEST(CanDownloadPlan, AMasterAloneSendsTheMasterAndTheEnd) {
    const CanDownloadPlan plan = PlanCanDownload(1, TestNetwork(1, {}));
    ASSERT_EQ(plan.frames.size(), 2u);
    EXPECT_EQ(plan.frames[0].kind, Kind::Master);
    EXPECT_EQ(plan.frames[1].kind, Kind::End);
}

// What the gateway cannot take is refused before any request, naming the
// node.
TEST(CanDownloadRefusal, ANodeTheGatewayCannotTakeIsNamedAndNothingIsSent) {
    struct Case {
        const char* what;
        void (*spoil)(CNetworkNode&);
        int32_t message;
    };
    const Case cases[] = {
        {"nine mapped objects",
         [](CNetworkNode& n) {
             n.eds.nodePdos[1] = MappedPdo(0x1400, {1, 1, 1, 1, 1, 1, 1, 1, 1});
         },
         kMsgCanTooManyMapped},
        {"16 Rx bytes",
         [](CNetworkNode& n) {
             n.eds.nodePdos.push_back(MappedPdo(0x1402, {8, 3}));
         },
         kMsgCanTooManyBytes},
        {"16 Tx bytes",
         [](CNetworkNode& n) {
             n.eds.nodePdos.push_back(MappedPdo(0x1801, {8, 4}));
         },
         kMsgCanTooManyBytes},
        {"21 SDOs", [](CNetworkNode& n) { n.autoSdos = Sdos(21); }, kMsgCanTooManySdos},
        {"an SDO of 9 bytes", [](CNetworkNode& n) { n.autoSdos[6].length = 9; }, kMsgCanSdoTooLong},
        {"Rx not placed", [](CNetworkNode& n) { n.rxDataStart = -1; }, kMsgCanNodeNotPlaced},
        {"Tx not placed", [](CNetworkNode& n) { n.txDataStart = -1; }, kMsgCanNodeNotPlaced},
        {"an identity that is no number", [](CNetworkNode& n) { n.eds.vendorId = "XYZ"; },
         kMsgCanNodeInvalid},
        {"a negative mapped length", [](CNetworkNode& n) { n.eds.nodePdos[1].mappedLength = -1; },
         kMsgCanNodeInvalid},
        {"mapped lengths beyond the range of an int",
         [](CNetworkNode& n) {
             n.eds.nodePdos[1].mappedLength = INT32_MAX;
             n.eds.nodePdos[2].mappedLength = INT32_MAX;
         },
         kMsgCanTooManyBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CNetworkNode> nodes = PlacedNetwork();
        nodes.push_back(nodes[1]);
        nodes[2].nodeId = 7;
        c.spoil(nodes[2]);
        RenumberCobIds(nodes[2].eds.nodePdos, 7);
        const std::string text = FillPlaceholders(ResourceString(c.message), {"7"});
        EXPECT_NE(text.find('7'), std::string::npos);
        ExpectNodeSevenRefused(nodes, c.message, text);
    }
}

// A time stored past what its frame field carries (a project saved before
// the dialogs refused it) is refused naming the node and the range, never
// sent wrapped; at its limit it goes as stored.
TEST(CanDownloadRefusal, ATimeTheFramesCannotCarryIsNamedAndNothingIsSent) {
    struct Case {
        const char* what;
        std::function<void(std::vector<CNetworkNode>&, int32_t)> set;
        int32_t limit;
        bool master;
    };
    const auto pdo = [](std::vector<CNetworkNode>& n) -> NodePdo& { return n[2].eds.nodePdos[0]; };
    const Case cases[] = {
        {"master heartbeat", [](auto& n, int32_t v) { n[0].heartbeatTime = v; }, 65535, true},
        {"SYNC period", [](auto& n, int32_t v) { n[0].syncPeriod = v; }, 65535, true},
        {"heartbeat producer", [](auto& n, int32_t v) { n[2].heartbeatTime = v; }, 65535, false},
        {"monitoring time-out", [](auto& n, int32_t v) { n[2].masterTimeout = v; }, 65535, false},
        {"heartbeat consumer", [](auto& n, int32_t v) { n[2].consumerTime = v; }, 65535, false},
        {"inhibit time", [pdo](auto& n, int32_t v) { pdo(n).inhibitTime = v; }, 65535, false},
        {"event timer", [pdo](auto& n, int32_t v) { pdo(n).eventTimer = v; }, 65535, false},
    };
    for (const Case& c : cases) {
        for (const int32_t value : {c.limit, c.limit + 1, -1}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(value));
            std::vector<CNetworkNode> nodes = PlacedNetwork();
            nodes.push_back(nodes[1]);
            nodes[2].nodeId = 7;
            nodes[2].rxDataStart = 20;
            nodes[2].txDataStart = 4;
            AddressFromStarts(nodes[2]);
            RenumberCobIds(nodes[2].eds.nodePdos, 7);
            c.set(nodes, value);
            const CanDownloadPlan plan = PlanCanDownload(1, nodes);
            if (value == c.limit) {
                ASSERT_EQ(plan.refusal, 0) << plan.refusalText;
                continue;
            }
            if (c.master) {
                EXPECT_EQ(plan.refusal, kMsgCanMasterTimeRange);
                EXPECT_EQ(plan.refusalText, FormatMessageArgs(kMsgCanMasterTimeRange, {65535, 65535}));
            } else {
                EXPECT_EQ(plan.refusal, kMsgCanNodeTimeRange);
                EXPECT_EQ(plan.refusedNode, 7);
                EXPECT_EQ(plan.refusalText, FormatMessageArgs(kMsgCanNodeTimeRange, {7, 65535}));
            }
            EXPECT_TRUE(plan.frames.empty());
        }
    }
}

// The master's times at their limits, as the frame carries them: the
// heartbeat in 16 bits, the SYNC period in microseconds in 32.
TEST(CanDownloadPlan, TheMastersTimesAtTheirLimitsGoAsTyped) {
    std::vector<CNetworkNode> nodes = TestNetwork(1, {});
    nodes[0].heartbeatTime = 65535;
    nodes[0].syncPeriod = 65535;
    const CanDownloadPlan plan = PlanCanDownload(1, nodes);
    ASSERT_EQ(plan.refusal, 0);
    const Bytes& master = plan.frames.front().bytes;
    EXPECT_EQ((Bytes(master.begin() + 4, master.begin() + 6)), (Bytes{0xFF, 0xFF}));
    // 65535000 us.
    EXPECT_EQ((Bytes(master.begin() + 10, master.begin() + 14)), (Bytes{0x18, 0xFC, 0xE7, 0x03}));
}

// Two PDOs on one COB-ID, or a PDO on a node's SDO, emergency or heartbeat
// identifier, would be two messages on one identifier: the download names
// every node and PDO or message of each such COB-ID and sends nothing. A
// second node of the same device kept the first one's COB-IDs.
TEST(CanDownloadRefusal, PdosSharingACobIdAreNamedAndNothingIsSent) {
    std::vector<CNetworkNode> nodes = PlacedNetwork();
    nodes.push_back(nodes[1]);
    nodes[2].nodeId = 12;
    nodes[2].eds.nodePdos.pop_back();
    // Node 5's RxPDO 2 is on its TxPDO 1's identifier too.
    nodes[1].eds.nodePdos[2].cobId = 0x185;
    // Node 12's TxPDO 2 on node 5's SDO request, its RxPDO 2 on the
    // master's (id 11h) heartbeat and its TxPDO 3 on node 12's own
    // emergency identifier.
    nodes[2].eds.nodePdos.push_back(MappedPdo(0x1801, {1}));
    nodes[2].eds.nodePdos.back().cobId = 0x605;
    nodes[2].eds.nodePdos.push_back(MappedPdo(0x1401, {1}));
    nodes[2].eds.nodePdos.back().cobId = 0x711;
    nodes[2].eds.nodePdos.push_back(MappedPdo(0x1802, {1}));
    nodes[2].eds.nodePdos.back().cobId = 0x8C;
    FakeLinkRig rig;
    ASSERT_TRUE(ConnectCanRig(rig));
    RecordingCanHost host;
    EXPECT_FALSE(DownloadCanNetwork(rig.state, host, nodes));
    EXPECT_EQ(host.texts, std::vector<std::string>{
                              "以下COB-ID被多个报文使用，多个发送方将共用一个标识符，未下载任何数据：\n"
                              "COB-ID 8Ch：节点12的TxPDO 3、节点12的紧急报文\n"
                              "COB-ID 185h：节点5的TxPDO 1、节点5的RxPDO 2、节点12的TxPDO 1\n"
                              "COB-ID 205h：节点5的RxPDO 1、节点12的RxPDO 1\n"
                              "COB-ID 605h：节点12的TxPDO 2、节点5的SDO请求\n"
                              "COB-ID 711h：节点12的RxPDO 2、节点17的心跳/节点保护"});
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(rig.Fake().Frames().empty());
}

// A PDO of more than 8 bytes (three UNSIGNED32 objects of a default
// mapping), two nodes with data on one byte, data past the end of their
// area and a PDO addressed elsewhere than its node's start are refused,
// naming them; nothing is sent.
TEST(CanDownloadRefusal, AnOverlongPdoAndNodesOnOneByteAreNamed) {
    struct Case {
        const char* what;
        void (*spoil)(std::vector<CNetworkNode>&);
        int32_t message;
        const char* text;
    };
    const Case cases[] = {
        {"a PDO of 12 bytes",
         [](std::vector<CNetworkNode>& n) {
             NodePdo& pdo = n[2].eds.nodePdos[0];
             pdo.mapping = {{0x6000, 1, "", 32, 4}, {0x6000, 2, "", 32, 4}, {0x6000, 3, "", 32, 4}};
             pdo.mappedLength = 12;
         },
         kMsgCanPdoTooLong,
         "节点7的TxPDO 1有12字节数据，一个PDO最多8字节，未下载任何数据！请在节点配置中编辑其映射。"},
        {"node 7's outputs from W5_H", [](std::vector<CNetworkNode>& n) { n[2].rxDataStart = 11; },
         kMsgCanDataOverlap,
         "节点5与节点7的PDO数据同在W5_H，未下载任何数据！请在节点列表配置中重新放置其中一个节点。"},
        {"node 7's inputs on node 5's last byte", [](std::vector<CNetworkNode>& n) { n[2].txDataStart = 3; },
         kMsgCanDataOverlap,
         "节点5与节点7的PDO数据同在W1001_H，未下载任何数据！请在节点列表配置中重新放置其中一个节点。"},
        // A file edited or damaged: the node frame and the PDO frames would
        // name other bytes, or bytes past the area.
        {"node 7's outputs past W999",
         [](std::vector<CNetworkNode>& n) {
             n[2].rxDataStart = 1996;
             AddressFromStarts(n[2]);
         },
         kMsgCanDataPastEnd,
         "节点7的Rx数据共5字节，从W998_L起超出了W999_H，未下载任何数据！请在节点列表配置中重新放置该节点。"},
        {"node 7's TxPDO 1 addressed elsewhere than its start",
         [](std::vector<CNetworkNode>& n) {
             n[2].eds.nodePdos[0].dataAddress = kPdoAddressBase + kPdoInputByteBase + 8;
         },
         kMsgCanAddressAstray,
         "节点7的TxPDO 1的数据地址指向W1004_L，而该节点的起始位置指向W1002_L，未下载任何数据！"
         "请在节点列表配置中重新放置该节点。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Node 7 beside node 5: outputs W8-W10_L, inputs W1002-W1003.
        std::vector<CNetworkNode> nodes = PlacedNetwork();
        nodes.push_back(nodes[1]);
        nodes[2].nodeId = 7;
        RenumberCobIds(nodes[2].eds.nodePdos, 7);
        nodes[2].rxDataStart = 16;
        nodes[2].txDataStart = 4;
        AddressFromStarts(nodes[2]);
        ASSERT_EQ(PlanCanDownload(1, nodes).refusal, 0);
        c.spoil(nodes);
        ExpectNodeSevenRefused(nodes, c.message, c.text);
    }
}

// A network saved by the version before bit lengths were kept, with node 2
// on node 1's fourth byte, is refused as it was stored; once opened (and so
// placed anew) it goes, and node 1's dummy entry takes the 8 bits of its
// data type, as the device sends it.
TEST(CanDownloadRefusal, ANetworkOfTheEarlierVersionGoesOnceOpened) {
    std::vector<CNetworkNode> nodes = EarlierVersionNetwork();
    const CanDownloadPlan stored = PlanCanDownload(1, nodes);
    EXPECT_EQ(stored.refusal, kMsgCanDataOverlap);
    EXPECT_EQ(stored.refusalText,
              "节点1与节点2的PDO数据同在W1001_H，未下载任何数据！请在节点列表配置中重新放置其中一个节点。");

    CDeviceCommentStore notes;
    EXPECT_FALSE(SettleStoredPlacement(nodes, notes).empty());
    const CanDownloadPlan plan = PlanCanDownload(1, nodes);
    ASSERT_EQ(plan.refusal, 0);
    // Master, node 1 and its PDO, node 2 and its two PDOs, end.
    ASSERT_EQ(plan.frames.size(), 7u);
    const Bytes& status = plan.frames[2].bytes;
    EXPECT_EQ((Bytes(status.begin() + 18, status.begin() + 30)),
              (Bytes{0x41, 0x60, 0, 16, 0x05, 0, 0, 8, 0x01, 0x20, 0, 8}));
    const Bytes& input = plan.frames[5].bytes;
    EXPECT_EQ((Bytes(input.begin() + 50, input.begin() + 54)), (Bytes{0x84, 0x5F, 0, 1}));
}

// A network saved before such objects were left out may still map a
// read-only object into a receive PDO: the download names it and sends
// nothing, so the controller never receives that configuration.
TEST(CanDownloadRefusal, AReadOnlyObjectInAReceivePdoIsNamedAndNothingIsSent) {
    std::vector<CNetworkNode> nodes = PlacedNetwork();
    CNetworkNode& slave = nodes[1];
    slave.eds.productName = "PRL120";
    slave.eds.mappableObjects.push_back({0x6041, 0, "ro", "Statusword", 16});
    slave.eds.nodePdos[1].mapping[0] = {0x6041, 0, "Statusword", 0, 2};
    FakeLinkRig rig;
    ASSERT_TRUE(ConnectCanRig(rig));
    RecordingCanHost host;
    EXPECT_FALSE(DownloadCanNetwork(rig.state, host, nodes));
    EXPECT_EQ(host.texts,
              std::vector<std::string>{"节点5（PRL120）的PDO映射了其不能传送的对象，未下载任何数据：\n"
                                       "RxPDO 1：对象6041h 子索引0h Statusword（访问类型ro）\n"
                                       "请打开该节点的配置并按确定，以去掉这些对象。"});
    EXPECT_TRUE(rig.Fake().Frames().empty());

    // Taken out (as the node dialog's OK does), the network goes.
    LeaveOutUncarriedEntries(slave);
    EXPECT_TRUE(UncarriedEntriesRefusal(nodes).empty());
}

TEST(CanDownloadRefusal, ASlaveIdOutsideTheGatewaysRangeStopsFirst) {
    for (int32_t id : {0, 33}) {
        std::vector<CNetworkNode> nodes = PlacedNetwork();
        nodes[1].nodeId = id;
        FakeLinkRig rig;
        ASSERT_TRUE(ConnectCanRig(rig));
        RecordingCanHost host;
        EXPECT_FALSE(DownloadCanNetwork(rig.state, host, nodes));
        EXPECT_EQ(host.messages, (std::vector<int32_t>{kMsgCanNodeIdRange}));
        EXPECT_TRUE(rig.Fake().Frames().empty());
    }
}

TEST(CanDownload, AStoppedControllerIsNeitherAskedNorRestarted) {
    FakeLinkRig rig;
    ASSERT_TRUE(ConnectCanRig(rig));
    RecordingCanHost host;
    const std::vector<CNetworkNode> nodes = PlacedNetwork();
    EXPECT_TRUE(DownloadCanNetwork(rig.state, host, nodes));
    EXPECT_EQ(host.messages, (std::vector<int32_t>{kMsgCanWritten}));
    EXPECT_TRUE(host.questions.empty());
    std::vector<Bytes> sent;
    for (const CanDownloadFrame& frame : PlanCanDownload(1, nodes).frames)
        sent.emplace_back(frame.bytes.begin(), frame.bytes.end() - 2);
    EXPECT_EQ(GatewayFrames(rig.Fake()), sent);
    EXPECT_EQ(rig.Fake().CanGateway().Configuration(), sent);
}

TEST(CanDownload, ARunningControllerIsStoppedWithLeaveAndOfferedARestart) {
    FakeLinkRig rig;
    ASSERT_TRUE(ConnectCanRig(rig, Transport::Pty, true));
    RecordingCanHost host;
    EXPECT_TRUE(DownloadCanNetwork(rig.state, host, PlacedNetwork()));
    EXPECT_EQ(host.questions, (std::vector<int32_t>{61518, 61521}));
    EXPECT_EQ(host.captions, (std::vector<int32_t>{61519, 61519}));
    EXPECT_EQ(host.panes, (std::vector<int32_t>{61500, 62716}));
    EXPECT_TRUE(rig.Fake().Running());

    // Cancel keeps it running and sends nothing to the gateway.
    RecordingCanHost refusing;
    refusing.answer = false;
    rig.Fake().ClearFrames();
    EXPECT_FALSE(DownloadCanNetwork(rig.state, refusing, PlacedNetwork()));
    EXPECT_TRUE(GatewayFrames(rig.Fake()).empty());
    EXPECT_TRUE(rig.Fake().Running());
}

TEST(CanDownload, AModelWithoutCanopenIsRefused) {
    FakeLinkRig rig;
    ASSERT_TRUE(ConnectCanRig(rig));
    rig.Fake().SetModelCode(0x0101);
    RecordingCanHost host;
    EXPECT_FALSE(DownloadCanNetwork(rig.state, host, PlacedNetwork()));
    EXPECT_EQ(host.messages, (std::vector<int32_t>{kMsgCanNoCanopen}));
    EXPECT_TRUE(GatewayFrames(rig.Fake()).empty());
}

// Frames on the line: 0 model read, 1 status, 2 master, 3 node, 4-6 PDOs,
// 7-8 SDOs, 9 end.
constexpr size_t kFirstGatewayFrame = 2;
constexpr size_t kLastGatewayFrame = 9;

TEST(CanDownloadFault, EveryLineFaultAtEveryFrameEndsWithItsMessage) {
    const std::pair<FakeController::Fault, int32_t> faults[] = {
        {FakeController::Fault::NoReply, 61459},
        {FakeController::Fault::BadCrc, 61488},
        {FakeController::Fault::Vanish, 61489},
        {FakeController::Fault::WrongFunction, kMsgCanNotAcknowledged},
    };
    for (size_t frame = kFirstGatewayFrame; frame <= kLastGatewayFrame; ++frame)
        for (const auto& [fault, message] : faults) {
            SCOPED_TRACE("frame " + std::to_string(frame) + ", message " + std::to_string(message));
            FakeLinkRig rig;
            ASSERT_TRUE(ConnectCanRig(rig));
            rig.Fake().FailFrame(frame, fault);
            RecordingCanHost host;
            EXPECT_FALSE(DownloadCanNetwork(rig.state, host, PlacedNetwork()));
            EXPECT_EQ(host.messages, (std::vector<int32_t>{message}));
            // Nothing after the failed frame; before the end frame came
            // the gateway took no configuration.
            EXPECT_EQ(rig.Fake().Frames().size(), frame + 1);
            if (frame < kLastGatewayFrame) {
                EXPECT_TRUE(rig.Fake().CanGateway().Configuration().empty());
            }
        }
}

TEST(CanDownloadFault, TheGatewaysRefusalsHaveTheirMessages) {
    struct Case {
        size_t frame;
        uint8_t byte;
        uint8_t value;
        int32_t message;
    };
    const Case cases[] = {
        {2, 2, '1', kMsgCanRequestRefused},  {2, 2, '0', kMsgCanMasterRefused},
        {2, 1, '1', kMsgCanNotAcknowledged}, {3, 1, 0x00, kMsgCanNotAcknowledged},
        {4, 1, '2', kMsgCanNotAcknowledged}, {7, 2, '3', kMsgCanSdoRefused},
        {8, 2, '3', kMsgCanSdoRefused},      {9, 1, '4', kMsgCanNotAcknowledged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        FakeLinkRig rig;
        ASSERT_TRUE(ConnectCanRig(rig, Transport::Pty, true));
        rig.Fake().EditReply(c.frame + 1, [c](std::vector<uint8_t>& reply) { reply[c.byte] = c.value; });
        RecordingCanHost host;
        EXPECT_FALSE(DownloadCanNetwork(rig.state, host, PlacedNetwork()));
        EXPECT_EQ(host.messages, (std::vector<int32_t>{c.message}));
        // A failed download offers no restart: the controller stays stopped.
        EXPECT_EQ(host.questions, (std::vector<int32_t>{61518}));
        EXPECT_FALSE(rig.Fake().Running());
    }
}

} // namespace
} // namespace qv::test
