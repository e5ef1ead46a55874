#pragma once
// The nodes of the network that use a device of the library: what the
// uninstall page names before a device goes.
#include "document/CNetworkNode.h"
#include "document/EdsCatalogueEntry.h"

#include <cstdint>
#include <vector>

namespace qv {

// The ids of the slaves whose EDS file is the entry's, by its path or by
// the identity the library names its file after (any letter case), in
// network order.
std::vector<int32_t> NodesUsingDevice(const std::vector<CNetworkNode>& nodes, const EdsCatalogueEntry& entry);

} // namespace qv
