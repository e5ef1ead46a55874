/*
 * Checks network node records for mapped object sizes out of bounds and gives nodes with an
 * unusable layout position a new one. The size check only reports, as a text that is empty when
 * nothing is wrong, while the renumbering changes the nodes in place.
 */
#include "document/NodeRecordChecks.h"

#include <set>

namespace qv {

namespace {

bool MappedSizeFits(int32_t size) {
    return size >= 0 && size <= kMaxMappedObjectBytes;
}

std::string MappingFault(const std::vector<PdoMapEntry>& mapping, const char* owner, int32_t pdoIndex) {
    for (const PdoMapEntry& entry : mapping)
        if (!MappedSizeFits(entry.size))
            return std::string(owner) + " " + std::to_string(pdoIndex) + " maps an object of " +
                   std::to_string(entry.size) + " bytes";
    return {};
}

bool PositionFits(int32_t position) {
    return position >= 0 && position <= kMaxLayoutPosition;
}

} // namespace

// Looks through the node's PDOs, then the PDO objects, then the mappable objects, and describes
// only the first fault met.
std::string MappedSizeFault(const CNetworkNode& node) {
    for (const NodePdo& pdo : node.eds.nodePdos)
        if (std::string fault = MappingFault(pdo.mapping, "PDO", pdo.index); !fault.empty()) return fault;
    for (const EdsPdoObject& pdo : node.eds.pdoObjects)
        if (std::string fault = MappingFault(pdo.mapping, "PDO object", pdo.index); !fault.empty())
            return fault;
    for (const EdsMappableObject& object : node.eds.mappableObjects)
        if (!MappedSizeFits(object.size))
            return "mappable object " + std::to_string(object.index) + " of " + std::to_string(object.size) +
                   " bytes";
    return {};
}

void RenumberStrayPositions(std::vector<CNetworkNode>& nodes) {
    std::set<int32_t> used;
    // The usable positions are collected before any is given out, so a stray node early in the
    // list cannot take the place of a later one.
    for (const CNetworkNode& node : nodes)
        if (PositionFits(node.layoutPosition)) used.insert(node.layoutPosition);
    int32_t next = 0;
    for (CNetworkNode& node : nodes) {
        if (PositionFits(node.layoutPosition)) continue;
        // Positions -1, 0, 2 and -1 become 1, 0, 2 and 3: next skips what is used and is not reset
        // between nodes. Nodes with usable positions keep them, even when two share one.
        while (used.count(next))
            ++next;
        node.layoutPosition = next;
        used.insert(next);
    }
}

} // namespace qv
