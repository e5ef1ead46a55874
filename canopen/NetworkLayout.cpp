#include "canopen/NetworkLayout.h"

#include "document/NodeRecordChecks.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t kSlotWidth = 100;
constexpr int32_t kRowHeight = 200;
constexpr int32_t kFirstBusY = 100;
constexpr int32_t kBusMargin = 20;
constexpr int32_t kSlaveTopBelowBus = 50;
constexpr Point kMasterOrigin{40, 20};

// The position a node is laid out by: the readers keep positions within the
// network, and a list of more nodes than the bus has ids (only a damaged file
// holds one) stacks its last ones at the end rather than reaching rows
// without end.
int32_t LayoutPosition(const CNetworkNode& node) {
    return std::clamp(node.layoutPosition, -kMaxLayoutPosition, kMaxLayoutPosition);
}

} // namespace

int32_t NodesPerRow(int32_t clientWidth) {
    return std::max(1, (clientWidth - 120) / kSlotWidth);
}

Size NetworkExtent(int32_t clientWidth) {
    const int32_t n = NodesPerRow(clientWidth);
    return {clientWidth, (kMaxSlaves + n - 1) / n * kRowHeight + 100};
}

int32_t BusY(int32_t row) {
    return kFirstBusY + kRowHeight * row;
}

Rect NodeRect(const CNetworkNode& node) {
    return {node.layoutRect[0], node.layoutRect[1], node.layoutRect[2], node.layoutRect[3]};
}

void SetNodeRect(CNetworkNode& node, const Rect& rect) {
    node.layoutRect = {rect.left, rect.top, rect.right, rect.bottom};
}

void UpdateLayoutRect(CNetworkNode& node, int32_t clientWidth, const NodeLayoutSizes& sizes) {
    if (!node.builtFromEds) {
        SetNodeRect(node, {kMasterOrigin.x, kMasterOrigin.y, kMasterOrigin.x + sizes.master.cx,
                           kMasterOrigin.y + sizes.master.cy});
        return;
    }
    const int32_t n = NodesPerRow(clientWidth);
    const int32_t p = LayoutPosition(node);
    // Positions below 1 have no slot; their remainder and quotient follow the
    // integer division all the same, so such a node still has a place.
    const int32_t left = ((p - 1) % n + 1) * kSlotWidth;
    const int32_t top = (p - 1) / n * kRowHeight + kFirstBusY + kSlaveTopBelowBus;
    const Size size = node.kind == 1 ? sizes.slave : Size{};
    SetNodeRect(node, {left, top, left + size.cx, top + size.cy});
}

void LayoutNodes(std::vector<CNetworkNode>& nodes, int32_t clientWidth, const NodeLayoutSizes& sizes) {
    for (CNetworkNode& node : nodes)
        UpdateLayoutRect(node, clientWidth, sizes);
}

bool IntersectsRect(CNetworkNode& node, Point corner1, Point corner2) {
    const Rect own = NodeRect(node).Normalized();
    SetNodeRect(node, own);
    const Rect band = Rect{corner1.x, corner1.y, corner2.x, corner2.y}.Normalized();
    return !(own.right < band.left || own.left > band.right || own.bottom < band.top || own.top > band.bottom);
}

int32_t HitNode(const std::vector<CNetworkNode>& nodes, Point point) {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (NodeRect(nodes[i]).Contains(point)) return int32_t(i);
    return -1;
}

std::vector<Point> BusLine(const std::vector<CNetworkNode>& nodes, int32_t clientWidth) {
    const int32_t n = NodesPerRow(clientWidth);
    int32_t last = 0;
    for (const CNetworkNode& node : nodes)
        last = std::max(last, LayoutPosition(node));
    const int32_t rows = (last + n - 1) / n;
    const int32_t left = kBusMargin;
    const int32_t right = clientWidth - kBusMargin;
    std::vector<Point> line{{left, BusY(0)}, {right, BusY(0)}};
    for (int32_t r = 1; r < rows; ++r) {
        const int32_t turn = r % 2 ? right : left;
        const int32_t end = r % 2 ? left : right;
        line.push_back({turn, BusY(r)});
        line.push_back({end, BusY(r)});
    }
    return line;
}

} // namespace qv
