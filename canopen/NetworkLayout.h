#pragma once
// Where the network view places its nodes and its bus: the master at the top
// left, the slaves in rows of slots 100 pixels apart, each row 200 pixels
// below the last, and one serpentine bus line through every row.
#include "document/CNetworkNode.h"
#include "platform/DrawGeometry.h"

#include <cstdint>
#include <vector>

namespace qv {

// The sizes of the node rectangles: the master's and the slaves' layout
// pictures.
struct NodeLayoutSizes {
    Size master{48, 48};
    Size slave{48, 48};
};

// The view holds room for this many slaves whatever their number.
inline constexpr int32_t kMaxSlaves = 126;

// Slots in a row of a view of this client width: (W - 120) / 100, at
// least 1.
int32_t NodesPerRow(int32_t clientWidth);
// The scroll extent: the client width, and the height of the rows that
// 126 slaves need plus 100.
Size NetworkExtent(int32_t clientWidth);
// The y of the bus of row r.
int32_t BusY(int32_t row);

Rect NodeRect(const CNetworkNode& node);
void SetNodeRect(CNetworkNode& node, const Rect& rect);

// Places the node by its layout position: the master at (40, 20), a slave
// of kind 1 in its slot (a slave of another kind gets an empty rectangle
// there).
void UpdateLayoutRect(CNetworkNode& node, int32_t clientWidth, const NodeLayoutSizes& sizes);
void LayoutNodes(std::vector<CNetworkNode>& nodes, int32_t clientWidth, const NodeLayoutSizes& sizes);

// Whether the node's rectangle and the one spanned by the two corners (in
// any order) overlap, touching edges included. The node's own rectangle is
// normalised and kept so.
bool IntersectsRect(CNetworkNode& node, Point corner1, Point corner2);

// The first node in list order whose rectangle holds the point (left and top
// edges inside, right and bottom outside); -1 when none does.
int32_t HitNode(const std::vector<CNetworkNode>& nodes, Point point);

// The bus as one polyline: along row 0 from x 20 to W - 20, then down and
// back along every further row that a node's layout position reaches,
// turning at the right end after odd rows and at the left end after even
// ones.
std::vector<Point> BusLine(const std::vector<CNetworkNode>& nodes, int32_t clientWidth);

} // namespace qv
