/*
 * Builds the heartbeat rows from the node list, leaving out the node being edited by its position
 * in the list, not by its id.
 */
#include "canopen/HeartbeatRules.h"

#include "canopen/NodeSettings.h"

#include <algorithm>

namespace qv {

// The reference points into node, so it must not outlive it.
const std::string& NodeDisplayName(const CNetworkNode& node) {
    return node.builtFromEds ? node.eds.productName : node.name;
}

int32_t ConsumerTimeFor(int32_t producerTime) {
    // The product is taken in 64 bits so that it cannot overflow; 1001 gives 3003 / 2 = 1501.
    return int32_t(std::min<int64_t>(int64_t(producerTime) * 3 / 2, kMaxFrameTime));
}

std::vector<HeartbeatRow> OtherNodeRows(const std::vector<CNetworkNode>& nodes, int32_t ownIndex) {
    std::vector<HeartbeatRow> rows;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (int32_t(i) == ownIndex) continue;
        const CNetworkNode& node = nodes[i];
        rows.push_back(
            {node.nodeId, NodeDisplayName(node), ConsumerTimeFor(node.heartbeatTime), node.heartbeatTime});
    }
    return rows;
}

std::vector<HeartbeatRow> MonitorRows(const std::vector<CNetworkNode>& nodes, int32_t ownIndex,
                                      int32_t monitoredNodeId, int32_t consumerTime) {
    // Id 0 stands for no monitored node, so it must not match a node that has id 0.
    if (monitoredNodeId == 0) return {};
    for (size_t i = 0; i < nodes.size(); ++i) {
        const CNetworkNode& node = nodes[i];
        if (int32_t(i) != ownIndex && node.nodeId == monitoredNodeId)
            return {{node.nodeId, NodeDisplayName(node), consumerTime, node.heartbeatTime}};
    }
    return {};
}

} // namespace qv
