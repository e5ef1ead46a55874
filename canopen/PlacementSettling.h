#pragma once
// Settling a network's stored placement where the user works: whenever the
// network is replaced (a project opened, a network uploaded or scanned) or
// is about to be placed anew (Node List Configuration opened), its W notes
// are made again and nodes stored on each other's bytes are placed anew or
// taken out, which a message tells, naming both nodes of each.
#include "document/CNetworkNode.h"

#include <vector>

namespace qv {

class CDeviceCommentStore;

// True when the nodes changed (and the user was told): the project must be
// saved again.
bool SettleNetworkPlacement(std::vector<CNetworkNode>& nodes, CDeviceCommentStore& notes);

} // namespace qv
