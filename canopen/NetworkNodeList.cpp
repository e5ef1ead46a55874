/*
 * Works on the plain vector of nodes and keeps no state of its own. Deleting and sorting start at
 * element 1, so the master keeps its place whatever its id or selection. Both searches for free
 * ids ask NodeIdUsedByOther with -1, so that the whole list counts. Deleting, sorting and
 * inserting can shift nodes, so an index taken earlier may then name another node.
 */
#include "canopen/NetworkNodeList.h"

#include "canopen/PdoRules.h"

#include <algorithm>
#include <set>

namespace qv {

int32_t FirstFreePosition(const std::vector<CNetworkNode>& nodes) {
    std::set<int32_t> used;
    for (const CNetworkNode& node : nodes)
        used.insert(node.layoutPosition);
    // Positions 0, 1 and 3 give 2, and an empty list gives 0; negative positions are never
    // reached.
    int32_t position = 0;
    while (used.count(position))
        ++position;
    return position;
}

int32_t FirstFreeNodeId(const std::vector<CNetworkNode>& nodes) {
    for (int32_t id = 1; id <= kMaxNodeId; ++id)
        if (!NodeIdUsedByOther(nodes, -1, id)) return id;
    return 0;
}

int32_t FreeNodeIdCount(const std::vector<CNetworkNode>& nodes) {
    int32_t free = 0;
    for (int32_t id = 1; id <= kMaxNodeId; ++id)
        if (!NodeIdUsedByOther(nodes, -1, id)) ++free;
    return free;
}

int32_t FirstSelected(const std::vector<CNetworkNode>& nodes) {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].selected) return int32_t(i);
    return -1;
}

void ClearSelection(std::vector<CNetworkNode>& nodes) {
    for (CNetworkNode& node : nodes)
        node.selected = 0;
}

bool DeleteSelection(std::vector<CNetworkNode>& nodes) {
    if (nodes.size() < 2) return false;
    // The kept slaves move forward in their order, and the returned end differs from nodes.end()
    // exactly when a slave was selected.
    const auto end = std::remove_if(nodes.begin() + 1, nodes.end(), [](const CNetworkNode& n) { return n.selected; });
    const bool erased = end != nodes.end();
    nodes.erase(end, nodes.end());
    return erased;
}

void SortNodes(std::vector<CNetworkNode>& nodes) {
    if (nodes.size() > 1)
        std::stable_sort(nodes.begin() + 1, nodes.end(),
                         [](const CNetworkNode& a, const CNetworkNode& b) { return a.nodeId < b.nodeId; });
    for (size_t i = 0; i < nodes.size(); ++i)
        nodes[i].SetPosition(int32_t(i));
}

bool NodeIdUsedByOther(const std::vector<CNetworkNode>& nodes, int32_t skipIndex, int32_t nodeId) {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (int32_t(i) != skipIndex && nodes[i].nodeId == nodeId) return true;
    return false;
}

void UnmapNode(CNetworkNode& node) {
    node.mapped = 0;
    node.rxDataStart = -1;
    node.txDataStart = -1;
    for (NodePdo& pdo : node.eds.nodePdos)
        pdo.dataAddress = 0;
}

size_t InsertAtPosition(std::vector<CNetworkNode>& nodes, CNetworkNode node) {
    // Held within the list at both ends: position -2 goes to index 0, and position 7 in a list of
    // three to index 3.
    const size_t index = std::min(size_t(std::max(node.layoutPosition, 0)), nodes.size());
    nodes.insert(nodes.begin() + std::ptrdiff_t(index), std::move(node));
    return index;
}

} // namespace qv
