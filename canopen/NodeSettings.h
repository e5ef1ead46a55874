#pragma once
// What the master dialog and the node configuration dialog edit of a node,
// taken from its record as copies and written back only after OK.
#include "document/CNetworkNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The gateway's frames carry each heartbeat, monitoring, inhibit and event
// time in 16 bits. The download sends the SYNC period in microseconds in 32
// bits, but the gateway's master reply gives it back in milliseconds in 16:
// a longer period would come back from an upload as another. The dialogs
// take no time the frames would carry wrapped.
inline constexpr int32_t kMaxFrameTime = 0xFFFF;
inline constexpr int32_t kMaxSyncPeriodMs = 0xFFFF;

struct MasterSettings {
    int32_t nodeId = 0;
    std::string name;
    int32_t syncCobId = 0;
    int32_t syncPeriod = 0;
    int32_t heartbeatTime = 0;
    int32_t baudIndex = 0;

    bool operator==(const MasterSettings&) const = default;
};

MasterSettings MasterSettingsOf(const CNetworkNode& master);
void ApplyMasterSettings(CNetworkNode& master, const MasterSettings& settings);

// The error control of a node: the master's monitoring time-out, the node's
// heartbeat producer time and its one heartbeat consumer entry.
struct ErrorControlSettings {
    int32_t monitorTime = 300;
    int32_t heartbeatTime = 200;
    int32_t monitoredNodeId = 0;
    int32_t consumerTime = 0;

    bool operator==(const ErrorControlSettings&) const = default;
};

struct NodeConfiguration {
    int32_t nodeId = 1;
    std::string name; // the product name of the description
    std::string deviceType;
    std::string productCode;
    std::string vendorId;
    std::string revisionNumber;
    std::vector<NodePdo> pdos;
    std::vector<AutoSdoEntry> autoSdos;
    ErrorControlSettings errorControl;
    // The node's index in the node list, skipped by the id checks.
    int32_t nodePosition = 0;
    // Shown only: "%X" of 0x80 + id and of 0x700 + id when the dialog opened.
    std::string emergencyCobIdText;
    std::string nodeGuardCobIdText;

    bool operator==(const NodeConfiguration&) const = default;
};

NodeConfiguration NodeConfigurationOf(const std::vector<CNetworkNode>& nodes, size_t index);
// Writes the configuration back. A node whose id or whose PDOs' data changed
// (another count, order, direction or length) leaves the placement on PLC
// words (every PDO's PLC address 0); any other keeps its place.
void ApplyNodeConfiguration(CNetworkNode& node, const NodeConfiguration& configuration);

// "%X" of a number.
std::string HexText(int32_t value);

} // namespace qv
