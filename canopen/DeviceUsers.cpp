/*
 * Finds the slaves of a network that use one library device, by file path or by canonical file
 * name.
 */
#include "canopen/DeviceUsers.h"

#include "canopen/EdsLibraryPaths.h"
#include "platform/ByteString.h"

namespace qv {

std::vector<int32_t> NodesUsingDevice(const std::vector<CNetworkNode>& nodes,
                                      const EdsCatalogueEntry& entry) {
    std::vector<int32_t> ids;
    const std::string fileName = ToUpper(PathFileName(entry.edsPath));
    // Index 0 is the master, which no EDS file describes.
    for (size_t i = 1; i < nodes.size(); ++i) {
        const CNetworkNode& node = nodes[i];
        // Two empty paths must not count as a match; the name also finds nodes whose path differs.
        if ((!node.edsPath.empty() && node.edsPath == entry.edsPath) ||
            ToUpper(node.eds.CanonicalFileName()) == fileName)
            ids.push_back(node.nodeId);
    }
    return ids;
}

} // namespace qv
