#pragma once
// Download of the project's CANopen network into the controller's gateway:
// the master frame, for every slave its node frame, one frame per PDO and
// one per five automatic SDOs, then the end frame, each acknowledged before
// the next goes out. The controller must be of the CANopen family; a running
// one is stopped with the user's leave and offered a restart after a
// complete download.
//
// Every frame is built before the first is sent: a node whose configuration
// the gateway cannot take (a PDO of more than 8 mapped objects, 16 or more
// mapped bytes in one direction, more than 20 automatic SDOs or one of more
// than 8 data bytes, a PDO of more than 8 bytes, PDOs not yet placed on W
// words, data running past the end of their area of W words or PDO
// addresses that are not where the node's starts put them, a text that is
// no number) is refused by name, and nothing reaches the controller. So are two nodes whose data share a byte
// of the W words, and a network in which two PDOs share a COB-ID: the message names the nodes and PDOs of
// each such COB-ID.
//
// Runs on the online worker; the frames go under LinkMutex(), so the monitor
// never comes between them. The node list is a copy and is never changed.
#include "canopen/CanTransferHost.h"
#include "document/CNetworkNode.h"
#include "link/CanGatewayFrames.h"
#include "link/OnlineState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The refusals that name a node (its id fills the "%d").
inline constexpr int32_t kMsgCanTooManyMapped = 63170;
inline constexpr int32_t kMsgCanTooManyBytes = 63171;
inline constexpr int32_t kMsgCanTooManySdos = 63172;
inline constexpr int32_t kMsgCanSdoTooLong = 63173;
inline constexpr int32_t kMsgCanNodeNotPlaced = 63174;
inline constexpr int32_t kMsgCanNodeInvalid = 63175;
inline constexpr int32_t kMsgCanWritten = 61689; // "写成功"
// PDOs that share a COB-ID, the lines of CobIdClashLines filling its "%s".
inline constexpr int32_t kMsgCanCobIdClash = 69462;
// A PDO of more than 8 bytes: the node, the PDO and its bytes.
inline constexpr int32_t kMsgCanPdoTooLong = 69475;
// Two nodes whose data share a byte: both ids and the byte.
inline constexpr int32_t kMsgCanDataOverlap = 69474;
// A node's heartbeat, monitoring or PDO time past what the frames carry:
// the node and the largest time.
inline constexpr int32_t kMsgCanNodeTimeRange = 70251;
// The master's heartbeat time or SYNC period past what the frames carry:
// the largest of each.
inline constexpr int32_t kMsgCanMasterTimeRange = 70252;
// The gateway takes at most this many automatic SDOs of a node.
inline constexpr size_t kMaxCanAutoSdos = 20;

// One frame of the download and what its acknowledgement may refuse.
struct CanDownloadFrame {
    enum class Kind { Master, Node, Pdo, AutoSdo, End } kind = Kind::End;
    CanFrame bytes;
};

// The frames in the order sent, or, when a node cannot be sent, the refusal
// (message, node id and the message's text) and no frames.
struct CanDownloadPlan {
    std::vector<CanDownloadFrame> frames;
    int32_t refusal = 0;
    int32_t refusedNode = 0;
    std::string refusalText;
};
CanDownloadPlan PlanCanDownload(uint8_t station, const std::vector<CNetworkNode>& nodes);

// The whole command; true once the end frame was acknowledged.
bool DownloadCanNetwork(OnlineState& online, CanTransferHost& host, const std::vector<CNetworkNode>& nodes);

} // namespace qv
