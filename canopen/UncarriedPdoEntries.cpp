#include "canopen/UncarriedPdoEntries.h"

#include "canopen/EdsDeviceLookups.h"
#include "canopen/NodeSettings.h"
#include "canopen/PdoRules.h"
#include "document/MessageText.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t kLeftOutText = 69460;
constexpr int32_t kLeftOutLine = 69461;
constexpr int32_t kDownloadRefusal = 69469;

const EdsMappableObject* MappableOf(const std::vector<EdsMappableObject>& mappable,
                                    const PdoMapEntry& entry) {
    const auto found = std::find_if(mappable.begin(), mappable.end(), [&entry](const EdsMappableObject& o) {
        return o.index == entry.objectIndex && o.subIndex == entry.subIndex;
    });
    return found == mappable.end() ? nullptr : &*found;
}

} // namespace

std::vector<UncarriedEntry> LeaveOutUncarriedEntries(std::vector<NodePdo>& pdos,
                                                     const std::vector<EdsMappableObject>& mappable) {
    std::vector<UncarriedEntry> leftOut;
    for (NodePdo& pdo : pdos) {
        std::vector<PdoMapEntry> kept;
        for (PdoMapEntry& entry : pdo.mapping) {
            const EdsMappableObject* object = MappableOf(mappable, entry);
            if (!object || AccessFitsDirection(object->accessType, pdo.direction)) {
                kept.push_back(std::move(entry));
                continue;
            }
            // The stored length may come from a file: it never goes below 0.
            pdo.mappedLength = std::max(0, pdo.mappedLength - std::max(0, entry.size));
            leftOut.push_back({ShownPdoName(pdo), std::move(entry), object->accessType});
        }
        pdo.mapping = std::move(kept);
    }
    return leftOut;
}

// A line each entry: the PDO and the object with its access type.
std::string UncarriedLines(const std::vector<UncarriedEntry>& entries) {
    std::string lines;
    for (const UncarriedEntry& e : entries) {
        if (!lines.empty()) lines += '\n';
        lines += FormatMessageArgs(kLeftOutLine, {e.pdoName, HexText(e.entry.objectIndex),
                                                  HexText(e.entry.subIndex), e.entry.name, e.accessType});
    }
    return lines;
}

std::string UncarriedEntriesMessage(int32_t nodeId, const std::string& deviceName,
                                    const std::vector<UncarriedEntry>& leftOut) {
    if (leftOut.empty()) return {};
    return FormatMessageArgs(kLeftOutText, {nodeId, deviceName, UncarriedLines(leftOut)});
}

std::string LeaveOutUncarriedEntries(CNetworkNode& node) {
    const std::vector<UncarriedEntry> leftOut =
        LeaveOutUncarriedEntries(node.eds.nodePdos, node.eds.mappableObjects);
    return UncarriedEntriesMessage(node.nodeId, node.eds.productName, leftOut);
}

std::string UncarriedEntriesRefusal(const std::vector<CNetworkNode>& nodes) {
    // Index 0 is the master, whose list holds no PDOs of a device.
    for (size_t i = 1; i < nodes.size(); ++i) {
        std::vector<NodePdo> pdos = nodes[i].eds.nodePdos;
        const std::vector<UncarriedEntry> found = LeaveOutUncarriedEntries(pdos, nodes[i].eds.mappableObjects);
        if (!found.empty())
            return FormatMessageArgs(kDownloadRefusal,
                                     {nodes[i].nodeId, nodes[i].eds.productName, UncarriedLines(found)});
    }
    return {};
}

} // namespace qv
