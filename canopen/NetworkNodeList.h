#pragma once
// The operations of the network view on the main frame's node list, whose
// element 0 is the master: free places and ids, deleting and sorting the
// slaves, and taking a node out of the placement on PLC words.
#include "document/CNetworkNode.h"

#include <cstdint>
#include <vector>

namespace qv {

// The smallest layout position, from 0, that no node holds.
int32_t FirstFreePosition(const std::vector<CNetworkNode>& nodes);
// The smallest node id from 1 to 127 that no node (the master included)
// holds; 0 when every id of the bus is taken.
int32_t FirstFreeNodeId(const std::vector<CNetworkNode>& nodes);
// How many ids from 1 to 127 no node holds.
int32_t FreeNodeIdCount(const std::vector<CNetworkNode>& nodes);

// The first selected node in list order; -1 when none is.
int32_t FirstSelected(const std::vector<CNetworkNode>& nodes);
void ClearSelection(std::vector<CNetworkNode>& nodes);

// Erases every selected slave; the master stays even when selected, and
// the others keep their layout positions, so gaps stay until the next
// sort. True when a node was erased.
bool DeleteSelection(std::vector<CNetworkNode>& nodes);

// Orders the slaves by node id (a stable order for equal ids) and gives
// every node the layout position of its list index.
void SortNodes(std::vector<CNetworkNode>& nodes);

// Whether a node other than the one at skipIndex has the id (-1 skips
// none).
bool NodeIdUsedByOther(const std::vector<CNetworkNode>& nodes, int32_t skipIndex, int32_t nodeId);

// Takes the node out of the placement on PLC words: mapped flag 0, both
// start words -1 and the PLC address of every PDO 0.
void UnmapNode(CNetworkNode& node);

// Inserts the node at the list index of its layout position (at the end
// when the list is shorter), so that a list ordered by position stays so.
// The index it went to.
size_t InsertAtPosition(std::vector<CNetworkNode>& nodes, CNetworkNode node);

} // namespace qv
