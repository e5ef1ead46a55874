#include "canopen/CanDownload.h"

#include "canopen/CanGatewaySteps.h"
#include "canopen/CobIdClashes.h"
#include "canopen/EdsDeviceLookups.h"
#include "canopen/NodeSettings.h"
#include "canopen/PdoMapLengths.h"
#include "canopen/PdoPlacement.h"
#include "canopen/PdoRules.h"
#include "canopen/UncarriedPdoEntries.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "link/LinkMutex.h"
#include "link/LinkResultMessages.h"
#include "link/StopRestartSteps.h"

#include <algorithm>
#include <mutex>
#include <string>

namespace qv {

namespace {

constexpr uint32_t kCanAckBytes = 5;
constexpr uint8_t kCanDownloadGroup = '0';
constexpr int32_t kCanLargestWord = 0xFFFF;

CanMasterSettings CanMasterOf(const CNetworkNode& master) {
    CanMasterSettings settings;
    settings.heartbeatTime = uint16_t(master.heartbeatTime);
    settings.syncCobId = uint32_t(master.syncCobId);
    settings.syncPeriodMs = uint32_t(master.syncPeriod);
    settings.nodeId = uint8_t(master.nodeId);
    settings.baudRateIndex = uint8_t(master.baudRateIndex);
    return settings;
}

CanNodeSettings CanNodeOf(const CNetworkNode& node) {
    CanNodeSettings settings;
    settings.nodeId = uint8_t(node.nodeId);
    settings.identity = {node.eds.productCode, node.eds.deviceType, node.eds.vendorId,
                         node.eds.revisionNumber};
    settings.heartbeatTime = uint16_t(node.heartbeatTime);
    settings.monitorTime = uint16_t(node.masterTimeout);
    settings.furtherTime = uint16_t(node.consumerTime);
    settings.setting = uint8_t(node.monitoredNodeId);
    // The frame counts the EDS file's receive and transmit PDO objects by
    // their direction flag. A node without its file (uploaded from a device
    // the library lacks) has the count the gateway gave at the upload, and
    // at least the PDOs up to the highest number it holds in each direction.
    for (const EdsPdoObject& offered : node.eds.pdoObjects)
        settings.objectLeadingValues.push_back(offered.direction);
    if (!HasDeviceDescription(node.eds)) {
        int32_t rxCount = 0;
        int32_t txCount = 0;
        for (const NodePdo& pdo : node.eds.nodePdos) {
            if (pdo.direction != kRxDirection && pdo.direction != kTxDirection) continue;
            const int32_t first = pdo.direction == kTxDirection ? kFirstTxPdoIndex : kFirstRxPdoIndex;
            if (pdo.index < first || pdo.index >= first + kPdoSlotsPerDirection) continue;
            int32_t& count = pdo.direction == kTxDirection ? txCount : rxCount;
            count = std::max(count, pdo.index - first + 1);
        }
        // The gateway gave only the larger direction's count.
        rxCount = std::max(rxCount, node.gatewayPdoObjects);
        txCount = std::max(txCount, node.gatewayPdoObjects);
        settings.objectLeadingValues.insert(settings.objectLeadingValues.end(), size_t(rxCount), 1);
        settings.objectLeadingValues.insert(settings.objectLeadingValues.end(), size_t(txCount), 0);
    }
    for (const NodePdo& pdo : node.eds.nodePdos)
        settings.pdos.push_back({pdo.direction == kTxDirection, pdo.mappedLength});
    // A direction without data bytes lies on no W word: its start stays 0.
    settings.rxGroupValue = uint16_t(std::max(node.rxDataStart, 0));
    settings.txGroupValue = uint16_t(std::max(node.txDataStart, 0));
    return settings;
}

CanPdoSettings CanPdoOf(const NodePdo& pdo) {
    CanPdoSettings settings;
    settings.transmit = pdo.direction == kTxDirection;
    settings.identifier = uint32_t(pdo.cobId);
    settings.firstValue = uint16_t(pdo.index);
    settings.setting = uint8_t(pdo.transmissionType);
    settings.secondValue = uint16_t(pdo.inhibitTime);
    settings.thirdValue = uint16_t(pdo.eventTimer);
    // Each entry goes with the bits it is mapped with, as the EDS file or the
    // mapping editor gave them: a dummy entry or a single bit included.
    for (const PdoMapEntry& entry : pdo.mapping)
        settings.mapping.push_back(
            {uint16_t(entry.objectIndex), uint8_t(entry.subIndex), uint8_t(MappedBits(entry))});
    settings.lastValue = uint32_t(pdo.dataAddress);
    return settings;
}

bool FitsFrameTime(int32_t time) {
    return time >= 0 && time <= kMaxFrameTime;
}

// Whether the master's times reach the gateway as stored, not wrapped.
bool MasterTimesFit(const CNetworkNode& master) {
    return FitsFrameTime(master.heartbeatTime) && master.syncPeriod >= 0 &&
           master.syncPeriod <= kMaxSyncPeriodMs;
}

bool NodeTimesFit(const CNetworkNode& node) {
    if (!FitsFrameTime(node.heartbeatTime) || !FitsFrameTime(node.masterTimeout) ||
        !FitsFrameTime(node.consumerTime))
        return false;
    for (const NodePdo& pdo : node.eds.nodePdos)
        if (!FitsFrameTime(pdo.inhibitTime) || !FitsFrameTime(pdo.eventTimer)) return false;
    return true;
}

// What keeps the gateway from taking the node: a message naming it, or 0.
int32_t CanNodeRefusal(const CNetworkNode& node) {
    // Summed wide: the lengths come from the project file as stored.
    int64_t rxBytes = 0;
    int64_t txBytes = 0;
    bool hasRx = false;
    bool hasTx = false;
    for (const NodePdo& pdo : node.eds.nodePdos) {
        if (pdo.mapping.size() > 8) return kMsgCanTooManyMapped;
        for (const PdoMapEntry& entry : pdo.mapping)
            if (entry.size < 0 || entry.size > kMaxPdoBytes || MappedBits(entry) < 0 ||
                MappedBits(entry) > 8 * kMaxPdoBytes)
                return kMsgCanNodeInvalid;
        if (pdo.mappedLength < 0) return kMsgCanNodeInvalid;
        const bool transmit = pdo.direction == kTxDirection;
        (transmit ? txBytes : rxBytes) += pdo.mappedLength;
        // A PDO whose entries were all left out carries no bytes and needs
        // no place on the W words.
        if (pdo.mappedLength > 0) (transmit ? hasTx : hasRx) = true;
    }
    if (rxBytes > kMaxNodeDirectionBytes || txBytes > kMaxNodeDirectionBytes) return kMsgCanTooManyBytes;
    // The start words say where the node's data lie on W words; -1 means
    // they were never placed, which matters only for a direction with data.
    if ((hasRx && node.rxDataStart < 0) || (hasTx && node.txDataStart < 0)) return kMsgCanNodeNotPlaced;
    if (node.rxDataStart > kCanLargestWord || node.txDataStart > kCanLargestWord) return kMsgCanNodeInvalid;
    if (node.autoSdos.size() > kMaxCanAutoSdos) return kMsgCanTooManySdos;
    for (const AutoSdoEntry& entry : node.autoSdos)
        if (entry.length < 0 || entry.length > 8) return kMsgCanSdoTooLong;
    return 0;
}

// The frames of one slave, appended to frames; false when one cannot be
// built.
bool PlanCanSlave(uint8_t station, const CNetworkNode& node, std::vector<CanDownloadFrame>& frames) {
    using Kind = CanDownloadFrame::Kind;
    frames.push_back({Kind::Node, BuildCanNodeListFrame(station, CanNodeOf(node))});
    int32_t rxNumber = 0;
    int32_t txNumber = 0;
    for (const NodePdo& pdo : node.eds.nodePdos) {
        const int32_t number = pdo.direction == kTxDirection ? ++txNumber : ++rxNumber;
        frames.push_back({Kind::Pdo, BuildCanPdoFrame(station, uint8_t(node.nodeId), CanPdoOf(pdo), number)});
    }
    const size_t blocks = (node.autoSdos.size() + kCanEntriesPerBlock - 1) / kCanEntriesPerBlock;
    for (size_t j = 1; j <= blocks; ++j)
        frames.push_back(
            {Kind::AutoSdo, BuildCanMappingFrame(station, uint8_t(node.nodeId), node.autoSdos, int32_t(j))});
    for (const CanDownloadFrame& frame : frames)
        if (frame.bytes.empty()) return false;
    return true;
}

// The acknowledgement of a frame: 0, or the message of its refusal.
int32_t CanAckRefusal(CanDownloadFrame::Kind kind, const std::vector<uint8_t>& ack) {
    if (kind == CanDownloadFrame::Kind::Master) {
        if (ack[2] == '1') return kMsgCanRequestRefused;
        if (ack[2] == '0') return kMsgCanMasterRefused;
    }
    if (kind == CanDownloadFrame::Kind::AutoSdo && ack[2] == '3') return kMsgCanSdoRefused;
    return ack[1] == kCanDownloadGroup ? 0 : kMsgCanNotAcknowledged;
}

// Sends the frames in order: 0 once the last was acknowledged, else the
// message of the first failure.
int32_t SendCanFrames(CPlcLink& link, const std::vector<CanDownloadFrame>& frames) {
    std::lock_guard<std::recursive_mutex> line(LinkMutex());
    std::vector<uint8_t> ack;
    for (const CanDownloadFrame& frame : frames) {
        if (const int32_t message = CanExchange(link, frame.bytes, ack, kCanAckBytes)) return message;
        if (const int32_t refusal = CanAckRefusal(frame.kind, ack)) return refusal;
    }
    return 0;
}

} // namespace

CanDownloadPlan PlanCanDownload(uint8_t station, const std::vector<CNetworkNode>& nodes) {
    CanDownloadPlan plan;
    const auto refuse = [&plan](int32_t message, int32_t nodeId, std::string text) {
        plan.refusal = message;
        plan.refusedNode = nodeId;
        plan.refusalText = std::move(text);
        plan.frames.clear();
        return plan;
    };
    const auto refuseNode = [&refuse](int32_t message, int32_t nodeId) {
        return refuse(message, nodeId, FillPlaceholders(ResourceString(message), {std::to_string(nodeId)}));
    };
    if (nodes.empty()) return refuseNode(kMsgCanNodeInvalid, 0);
    // A project stored before the dialogs refused such times.
    if (!MasterTimesFit(nodes[0]))
        return refuse(kMsgCanMasterTimeRange, nodes[0].nodeId,
                      FormatMessageArgs(kMsgCanMasterTimeRange, {kMaxFrameTime, kMaxSyncPeriodMs}));
    plan.frames.push_back(
        {CanDownloadFrame::Kind::Master, BuildCanMasterFrame(station, CanMasterOf(nodes[0]))});
    for (size_t i = 1; i < nodes.size(); ++i) {
        const CNetworkNode& node = nodes[i];
        int32_t refusal = CanNodeRefusal(node);
        if (refusal == 0 && !NodeTimesFit(node))
            return refuse(kMsgCanNodeTimeRange, node.nodeId,
                          FormatMessageArgs(kMsgCanNodeTimeRange, {node.nodeId, kMaxFrameTime}));
        // A frame carries 8 bytes: the gateway would cut a longer PDO short.
        if (const NodePdo* pdo = OverlongPdo(node.eds.nodePdos); refusal == 0 && pdo)
            return refuse(kMsgCanPdoTooLong, node.nodeId,
                          FormatMessageArgs(kMsgCanPdoTooLong,
                                            {node.nodeId, ShownPdoName(*pdo),
                                             int32_t(std::min<int64_t>(CarriedPdoBytes(*pdo), INT32_MAX))}));
        // The gateway would write the data past the end of their area.
        if (const PdoPlacementFault fault = PastEndFault(node); refusal == 0 && fault.message != 0)
            return refuse(fault.message, node.nodeId, fault.text);
        if (refusal == 0 && !PlanCanSlave(station, node, plan.frames)) refusal = kMsgCanNodeInvalid;
        if (refusal != 0) return refuseNode(refusal, node.nodeId);
    }
    // The controller would write two nodes' data into one byte.
    if (const PdoDataOverlap overlap = FindPdoDataOverlap(nodes); !overlap.row.empty())
        return refuse(
            kMsgCanDataOverlap, overlap.secondNodeId,
            FormatMessageArgs(kMsgCanDataOverlap, {overlap.firstNodeId, overlap.secondNodeId, overlap.row}));
    // The node frame's starts and the PDO frames' addresses must name the
    // same bytes.
    for (size_t i = 1; i < nodes.size(); ++i)
        if (const PdoPlacementFault fault = AddressFault(nodes[i]); fault.message != 0)
            return refuse(fault.message, nodes[i].nodeId, fault.text);
    plan.frames.push_back({CanDownloadFrame::Kind::End, BuildCanDownloadEndFrame(station)});
    return plan;
}

bool DownloadCanNetwork(OnlineState& online, CanTransferHost& host, const std::vector<CNetworkNode>& nodes) {
    for (size_t i = 1; i < nodes.size(); ++i)
        if (nodes[i].nodeId < 1 || nodes[i].nodeId > kCanLastGatewayNode) {
            host.ShowMessage(kMsgCanNodeIdRange);
            return false;
        }
    // Two PDOs on one COB-ID would put two messages on one identifier.
    if (const std::vector<CobIdClash> clashes = FindCobIdClashes(nodes); !clashes.empty()) {
        host.ShowMessageText(FormatMessageArgs(kMsgCanCobIdClash, {CobIdClashLines(clashes)}));
        return false;
    }
    // A network stored before objects a PDO cannot carry were left out.
    if (const std::string refusal = UncarriedEntriesRefusal(nodes); !refusal.empty()) {
        host.ShowMessageText(refusal);
        return false;
    }
    const CanDownloadPlan plan = PlanCanDownload(online.station, nodes);
    if (plan.refusal != 0) {
        host.ShowMessageText(plan.refusalText);
        return false;
    }
    if (!CheckCanModel(online, host, kMsgCanNoCanopen)) return false;
    const uint8_t state = ReadCanRunState(online, host);
    if (state == 0) return false;
    const bool stopped = state == 'R';
    if (stopped && !StopAfterAsking(online, host)) return false;
    const std::shared_ptr<CPlcLink> link = online.ConnectedLink();
    if (!link) {
        host.ShowMessage(kMsgNotConnected);
        return false;
    }
    if (const int32_t message = SendCanFrames(*link, plan.frames)) {
        host.ShowMessage(message);
        return false;
    }
    host.ShowMessage(kMsgCanWritten);
    if (stopped) OfferRestart(online, host);
    return true;
}

} // namespace qv
