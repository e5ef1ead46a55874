/*
 * Reads the network stored in the gateway back into a fresh node list. UploadCanNetwork checks the
 * model, the gateway's state register and the run state, then CanUpload works under the link
 * mutex: the master first, then for each configured id the node record, its PDOs and its automatic
 * SDOs. The node's state reply says which PDOs exist and how many SDOs follow, and so steers the
 * later requests. Names and the device description come from the local device library, the
 * configured values from the gateway. The first failure ends the upload and no partial list is
 * returned.
 */
#include "canopen/CanUpload.h"

#include "canopen/CanGatewaySteps.h"
#include "canopen/EdsDeviceLookups.h"
#include "canopen/NetworkNodeList.h"
#include "canopen/PdoMapLengths.h"
#include "canopen/PdoRules.h"
#include "document/NodeRecordChecks.h"
#include "link/CanGatewayFrames.h"
#include "link/LinkMutex.h"
#include "link/LinkResultMessages.h"
#include "link/RoadSteps.h"

#include <cstdio>
#include <mutex>

namespace qv {

namespace {

constexpr uint8_t kCanUploadGroup = '2';
constexpr uint32_t kCanNodeStateBytes = 11;
constexpr uint32_t kCanNodeRecordBytes = 44;
// Room for the 18 bytes before the mapping, eight entries of 4 bytes up to byte 49, and the data
// address from byte 50.
constexpr uint32_t kCanPdoRecordBytes = 56;
constexpr uint32_t kCanSdoRecordBytes = 68;
constexpr uint8_t kCanNodeConfigured = 1;
constexpr uint8_t kCanNodeNotConfigured = 2;
// Both the number of PDOs in one direction, one for each bit of a flag byte, and the most objects
// mapped in one PDO.
constexpr int32_t kCanPdoSlots = 8;
// Two bytes of index, one of subindex, one of length and eight of data.
constexpr size_t kCanSdoSlotBytes = 12;
constexpr int32_t kCanSdoDataBytes = 8;

// The buffer holds 11 characters and the terminator; the formats used here give two or four digits
// for the byte and 16-bit values passed in.
std::string UploadHex(const char* format, unsigned value) {
    char text[12];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A reply of the upload group to the request of this letter.
bool IsUploadReply(const std::vector<uint8_t>& reply, char letter) {
    // The reply repeats the letter of its request in byte 3, so an answer to a different request
    // is not decoded as this one.
    return reply[1] == kCanUploadGroup && reply[3] == uint8_t(letter);
}

// One upload run over an already connected link. It holds references only and is meant to live for
// a single call, during which the caller keeps the link mutex.
class CanUpload {
public:
    CanUpload(CPlcLink& link, uint8_t station, CanTransferHost& host,
              const std::vector<EdsCatalogueEntry>& catalogue, const std::string& programDir)
        : m_link(link), m_station(station), m_host(host), m_catalogue(catalogue), m_programDir(programDir) {}

    // 0 with the nodes in nodes, or the message of the failure.
    int32_t Run(std::vector<CNetworkNode>& nodes) {
        // Filled completely before it joins the list, so the master is always the first node and a
        // failed query adds none.
        CNetworkNode master = MakeMasterNode();
        if (const int32_t message = QueryCanMaster(m_link, m_station, master)) return message;
        nodes.push_back(std::move(master));
        for (int32_t id = 1; id <= kCanLastGatewayNode; ++id)
            if (const int32_t message = UploadNode(id, nodes)) return message;
        return 0;
    }

private:
    // The node's state, asked again while the gateway is busy: 0 with the
    // last reply in reply, or the message of the failure.
    int32_t NodeState(int32_t id, std::vector<uint8_t>& reply) {
        // The pauses run with the link mutex held, so other users of the line wait as well while
        // the gateway is busy.
        for (int32_t attempt = 0; attempt < kCanQueryAttempts; ++attempt) {
            if (attempt > 0) m_host.Pause(kCanRetryPauseMs);
            const CanFrame request = MakeUploadFrame30(m_station, uint8_t(id), attempt == 0 ? 1 : 2);
            if (const int32_t message = CanExchange(m_link, request, reply, kCanNodeStateBytes))
                return message;
            if (reply[1] != kCanUploadGroup) return kMsgCanNotReady;
            if (reply[4] == kCanNodeConfigured || reply[4] == kCanNodeNotConfigured) return 0;
        }
        // Being busy to the end is no failure here: the caller finds a state other than configured
        // in the reply and skips the node.
        return 0;
    }

    int32_t UploadNode(int32_t id, std::vector<CNetworkNode>& nodes) {
        std::vector<uint8_t> reply;
        if (const int32_t message = NodeState(id, reply)) return message;
        // A node not configured, or busy through every attempt, is left out.
        if (reply[4] != kCanNodeConfigured) return 0;
        // These three bytes are saved now because the next exchange overwrites the same reply
        // buffer.
        const uint8_t rxFlags = reply[6];
        const uint8_t txFlags = reply[7];
        const size_t sdoCount = reply[8];
        // The same limit that the download sets for automatic SDOs; a higher count is taken as an
        // invalid reply.
        if (sdoCount > 20) return kMsgCanNotReady;

        if (const int32_t message =
                CanExchange(m_link, MakeUploadFrame31(m_station, uint8_t(id)), reply, kCanNodeRecordBytes))
            return message;
        if (!IsUploadReply(reply, '1')) return kMsgCanNotReady;
        // The record has product code, device type, vendor id and revision from byte 6 on, 4 bytes
        // each; the offsets are arranged here in the order of CanIdentity.
        const CanIdentity identity = {CanReply32(reply, 14), CanReply32(reply, 10), CanReply32(reply, 6),
                                      CanReply32(reply, 18)};
        // The library supplies the description; the assignments that follow replace the
        // configurable values with those of the gateway.
        CNetworkNode node = MakeGatewayNode(identity, m_catalogue, m_programDir);
        node.SetKind(1);
        // Taken from the nodes uploaded so far, which is why each node must be in the list before
        // the next one is read.
        node.SetPosition(FirstFreePosition(nodes));
        node.nodeId = id;
        node.heartbeatTime = CanReply16(reply, 24);
        node.masterTimeout = CanReply16(reply, 26);
        node.consumerTime = CanReply16(reply, 28);
        node.monitoredNodeId = reply[30];
        // The device's PDO object count, which the PDOs the node holds
        // cannot tell when it lacks its highest ones: a node without its EDS
        // file sends it back as it came.
        if (!HasDeviceDescription(node.eds)) node.gatewayPdoObjects = reply[33];
        node.rxDataStart = CanReply16(reply, 38);
        node.txDataStart = CanReply16(reply, 40);
        node.mapped = 1;
        // PDOs and SDOs that came with the library's node are dropped, so both lists hold just
        // what the gateway reports.
        node.eds.nodePdos.clear();
        node.autoSdos.clear();

        // Bit 0 stands for PDO 1: flags of 0x05 ask for PDOs 1 and 3 and skip the others. All
        // receive PDOs are read before the transmit PDOs.
        for (int32_t direction = 0; direction < 2; ++direction) {
            const uint8_t flags = direction == 0 ? rxFlags : txFlags;
            for (int32_t n = 1; n <= kCanPdoSlots; ++n)
                if (flags & (1u << (n - 1)))
                    if (const int32_t message = UploadPdo(node, direction, n)) return message;
        }
        // Rounds up so that a partly filled block is read too. With five entries in a block, 7
        // SDOs give (7 + 4) / 5 = 2 blocks; no SDOs give none.
        const size_t blocks = (sdoCount + kCanEntriesPerBlock - 1) / kCanEntriesPerBlock;
        for (size_t j = 1; j <= blocks; ++j)
            if (const int32_t message = UploadSdos(node, int32_t(j))) return message;
        // The node joins the list only after all its PDOs and SDOs were read.
        nodes.push_back(std::move(node));
        return 0;
    }

    // Appends one PDO to the node. The node must already have its id and its library description,
    // because the request uses the first and the object names come from the second.
    int32_t UploadPdo(CNetworkNode& node, int32_t direction, int32_t number) {
        std::vector<uint8_t> reply;
        if (const int32_t message =
                CanExchange(m_link, MakeUploadFrame32(m_station, uint8_t(node.nodeId), direction, number),
                            reply, kCanPdoRecordBytes))
            return message;
        // The limit of eight entries also keeps the mapping loop inside the reply: the last entry
        // ends at byte 49, just before the data address.
        if (!IsUploadReply(reply, '2') || reply[13] > kCanPdoSlots) return kMsgCanNotReady;
        NodePdo pdo;
        pdo.direction = direction == 0 ? kRxDirection : kTxDirection;
        pdo.cobId = int32_t(CanReply32(reply, 6));
        pdo.index = CanReply16(reply, 10);
        pdo.transmissionType = reply[12];
        pdo.inhibitTime = CanReply16(reply, 14);
        pdo.eventTimer = CanReply16(reply, 16);
        pdo.dataAddress = int32_t(CanReply32(reply, 50));
        pdo.name = PdoName(pdo.index);
        for (size_t m = 0; m < reply[13]; ++m) {
            // Each entry is an index of two bytes, a subindex and a bit length. Entry 2 starts at
            // 18 + 4 * 2 = 26, with its bit length in byte 29.
            const size_t at = 18 + 4 * m;
            PdoMapEntry entry;
            entry.objectIndex = CanReply16(reply, at);
            entry.subIndex = reply[at + 2];
            entry.bitLength = reply[at + 3];
            // Whole bytes, rounded down: 16 bits give 2, a single bit gives 0. The exact length
            // stays in bitLength.
            entry.size = reply[at + 3] / 8;
            // A mapped object holds at most 64 bits; the project refuses
            // larger ones.
            if (entry.size > kMaxMappedObjectBytes) return kMsgCanNotReady;
            // The first object with the same index and subindex gives the name. A mapped object
            // that the description does not list is still kept, so the mapping stays complete.
            for (const EdsMappableObject& object : node.eds.mappableObjects)
                if (object.index == entry.objectIndex && object.subIndex == entry.subIndex) {
                    entry.name = object.parameterName;
                    break;
                }
            pdo.mapping.push_back(std::move(entry));
        }
        // The device sends or receives the mapped bits in whole bytes.
        pdo.mappedLength = int32_t(MappedBytes(pdo.mapping));
        node.eds.nodePdos.push_back(std::move(pdo));
        return 0;
    }

    // Blocks count from 1. Entries are appended in the order received, so reading the blocks in
    // ascending order keeps the gateway's order of SDOs.
    int32_t UploadSdos(CNetworkNode& node, int32_t block) {
        std::vector<uint8_t> reply;
        if (const int32_t message = CanExchange(
                m_link, MakeUploadFrame33(m_station, uint8_t(node.nodeId), block), reply, kCanSdoRecordBytes))
            return message;
        // Only the low four bits are the count: 0x23 means 3 entries.
        const size_t count = reply[5] & 0x0F;
        if (!IsUploadReply(reply, '3') || count > kCanEntriesPerBlock) return kMsgCanNotReady;
        for (size_t m = 0; m < count; ++m) {
            // The second slot starts at 6 + 12 = 18: index in bytes 18 and 19, subindex in 20,
            // length in 21 and data from 22.
            const size_t at = 6 + kCanSdoSlotBytes * m;
            const int32_t length = reply[at + 3];
            // A longer value would run past the slot into the next entry, so it ends the upload.
            if (length > kCanSdoDataBytes) return kMsgCanNotReady;
            AutoSdoEntry entry;
            entry.index = UploadHex("%.4X", CanReply16(reply, at));
            entry.subIndex = UploadHex("%.2X", reply[at + 2]);
            entry.length = length;
            // The data bytes come least significant first; the text reads
            // as a hexadecimal number, so the last byte leads.
            for (int32_t b = length - 1; b >= 0; --b)
                entry.data += UploadHex("%.2X", reply[at + 4 + size_t(b)]);
            // For a length of 2 and the data bytes 34 12, the text is "1234"; a length of 0 adds
            // no digits.
            node.autoSdos.push_back(std::move(entry));
        }
        return 0;
    }

    CPlcLink& m_link;
    uint8_t m_station;
    CanTransferHost& m_host;
    const std::vector<EdsCatalogueEntry>& m_catalogue;
    const std::string& m_programDir;
};

} // namespace

std::optional<std::vector<CNetworkNode>> UploadCanNetwork(OnlineState& online, CanTransferHost& host,
                                                          const std::vector<EdsCatalogueEntry>& catalogue,
                                                          const std::string& programDir) {
    if (!CheckCanModel(online, host, kMsgCanNoCanopen)) return std::nullopt;
    // The gateway's own state is read before any gateway frame is sent; unless it reports ready,
    // the upload ends here.
    const RoadRegister gateway = ReadRoadRegister(online, kCanGatewayStateRegister, kMsgCanNotReady);
    if (gateway.message != 0 || gateway.value != kCanGatewayReady) {
        // A failed read shows the link's message first.
        if (gateway.message != 0 && gateway.message != kMsgCanNotReady) host.ShowMessage(gateway.message);
        host.ShowMessage(kMsgCanNotReady);
        return std::nullopt;
    }
    const uint8_t state = ReadCanRunState(online, host);
    if (state == 0) return std::nullopt;
    if (state == 'S') {
        host.ShowMessage(kMsgCanPlcStopped);
        return std::nullopt;
    }
    // This shared pointer keeps the link object alive until the upload is over, even if the online
    // state lets go of it meanwhile.
    const std::shared_ptr<CPlcLink> link = online.ConnectedLink();
    if (!link) {
        host.ShowMessage(kMsgNotConnected);
        return std::nullopt;
    }
    std::vector<CNetworkNode> nodes;
    int32_t message = 0;
    {
        // Messages wait until the line is free again.
        std::lock_guard<std::recursive_mutex> line(LinkMutex());
        // The whole upload runs under one lock, so no other exchange that takes the mutex falls
        // between the requests for a node.
        message = CanUpload(*link, online.station, host, catalogue, programDir).Run(nodes);
    }
    // The nodes read before the failure are discarded, so a caller never replaces its network with
    // part of one.
    if (message != 0) {
        host.ShowMessage(message);
        return std::nullopt;
    }
    return nodes;
}

} // namespace qv
