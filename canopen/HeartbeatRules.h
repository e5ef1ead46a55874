#pragma once
// The rules of the error control dialogs: the rows that list the other
// nodes of the network with their heartbeat times, the monitor time a
// consumer entry starts with, and the check that a monitoring time never
// lies below the heartbeat it watches.
#include "document/CNetworkNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// One row of the node and monitor lists: node id, name, monitor time and
// producer time.
struct HeartbeatRow {
    int32_t nodeId = 0;
    std::string name;
    int32_t monitorTime = 0;
    int32_t producerTime = 0;

    bool operator==(const HeartbeatRow&) const = default;
};

// The name a node is listed under: the product name of a slave, the
// master's own name.
const std::string& NodeDisplayName(const CNetworkNode& node);

// The monitor time offered for a producer: one and a half times its
// heartbeat time, cut to a whole number and to the 16 bits the gateway
// frame carries it in.
int32_t ConsumerTimeFor(int32_t producerTime);

// The rows of every node except the one at ownIndex, in list order, each
// with the offered monitor time.
std::vector<HeartbeatRow> OtherNodeRows(const std::vector<CNetworkNode>& nodes, int32_t ownIndex);

// The monitor-list row of the consumer entry: the first node other than
// ownIndex with the monitored id, with the consumer time; none when no
// such node is there.
std::vector<HeartbeatRow> MonitorRows(const std::vector<CNetworkNode>& nodes, int32_t ownIndex,
                                      int32_t monitoredNodeId, int32_t consumerTime);

// Whether a monitoring time may close its dialog: equal or above the
// producer time.
inline bool MonitorTimeAccepted(int32_t monitorTime, int32_t producerTime) {
    return monitorTime >= producerTime;
}

} // namespace qv
