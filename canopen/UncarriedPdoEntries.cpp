/*
 * Removes from PDO mappings the entries the device cannot carry and words what was removed. The
 * list form of LeaveOutUncarriedEntries does the judging. The node form applies it to the node's
 * own PDOs and returns the message, while UncarriedEntriesRefusal runs it on a copy, so that a
 * check before download changes nothing. Both word their entries through UncarriedLines.
 */
#include "canopen/UncarriedPdoEntries.h"

#include "canopen/EdsDeviceLookups.h"
#include "canopen/NodeSettings.h"
#include "canopen/PdoMapLengths.h"
#include "canopen/PdoRules.h"
#include "document/MessageText.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t kLeftOutText = 69460;
constexpr int32_t kLeftOutLine = 69461;
constexpr int32_t kNotMappableLine = 69490;
constexpr int32_t kNoSuchObjectLine = 68763;
constexpr int32_t kDownloadRefusal = 69469;

// The pointer returned points into the caller's vector and holds only while that vector is left
// unchanged.
const EdsMappableObject* MappableOf(const std::vector<EdsMappableObject>& mappable,
                                    const PdoMapEntry& entry) {
    const auto found = std::find_if(mappable.begin(), mappable.end(), [&entry](const EdsMappableObject& o) {
        return o.index == entry.objectIndex && o.subIndex == entry.subIndex;
    });
    return found == mappable.end() ? nullptr : &*found;
}

} // namespace

std::vector<UncarriedEntry> LeaveOutUncarriedEntries(std::vector<NodePdo>& pdos,
                                                     const std::vector<EdsMappableObject>& mappable,
                                                     const std::vector<std::string>& edsLines) {
    std::vector<UncarriedEntry> leftOut;
    for (NodePdo& pdo : pdos) {
        std::vector<PdoMapEntry> kept;
        // Measured before the loop, which moves entries out of the mapping. With entries of 4, 2
        // and 2 bytes and a mapped length of 8, losing a 2-byte entry gives 8 - (8 - 6) = 6.
        const int64_t bytesBefore = MappedBytes(pdo.mapping);
        for (PdoMapEntry& entry : pdo.mapping) {
            const EdsMappableObject* object = MappableOf(mappable, entry);
            // The dummy test comes first because a dummy entry is kept even when no mappable
            // object matches it.
            if (IsDummyEntry(entry) || (object && AccessFitsDirection(object->accessType, pdo.direction))) {
                kept.push_back(std::move(entry));
                continue;
            }
            UncarriedEntry out{ShownPdoName(pdo), entry, {}, object != nullptr};
            // A mappable object got here through its direction, so its access type is recorded.
            // Otherwise the EDS lines are asked whether the object exists; when the lookup has no
            // answer, value_or(true) leaves the entry unmarked as absent.
            if (object)
                out.accessType = object->accessType;
            else
                out.absent = !EdsHasObject(edsLines, entry.objectIndex, entry.subIndex).value_or(true);
            leftOut.push_back(std::move(out));
        }
        // The PDO loses the bytes its entries no longer fill; the stored
        // length may come from a file: it never goes below 0.
        if (kept.size() < pdo.mapping.size())
            pdo.mappedLength =
                int32_t(std::max<int64_t>(0, int64_t(pdo.mappedLength) - (bytesBefore - MappedBytes(kept))));
        // Needed even when nothing was left out: the kept entries were moved from, so the old
        // mapping no longer holds them reliably.
        pdo.mapping = std::move(kept);
    }
    return leftOut;
}

// A line each entry: the PDO and the object with its access type.
std::string UncarriedLines(const std::vector<UncarriedEntry>& entries) {
    std::string lines;
    for (const UncarriedEntry& e : entries) {
        // The break goes before each line but the first, so the text has no trailing newline when
        // it is set into a larger message.
        if (!lines.empty()) lines += '\n';
        if (e.mappable)
            lines += FormatMessageArgs(kLeftOutLine, {e.pdoName, HexText(e.entry.objectIndex),
                                                      HexText(e.entry.subIndex), e.entry.name, e.accessType});
        else
            lines += FormatMessageArgs(e.absent ? kNoSuchObjectLine : kNotMappableLine,
                                       {e.pdoName, HexText(e.entry.objectIndex), HexText(e.entry.subIndex)});
    }
    return lines;
}

std::string UncarriedEntriesMessage(int32_t nodeId, const std::string& deviceName,
                                    const std::vector<UncarriedEntry>& leftOut) {
    if (leftOut.empty()) return {};
    return FormatMessageArgs(kLeftOutText, {nodeId, deviceName, UncarriedLines(leftOut)});
}

// Changes the node in place; the returned text is the caller's only record of what was lost.
std::string LeaveOutUncarriedEntries(CNetworkNode& node) {
    if (!HasDeviceDescription(node.eds)) return {};
    const std::vector<UncarriedEntry> leftOut =
        LeaveOutUncarriedEntries(node.eds.nodePdos, node.eds.mappableObjects, node.eds.edsLines);
    return UncarriedEntriesMessage(node.nodeId, node.eds.productName, leftOut);
}

std::string UncarriedEntriesRefusal(const std::vector<CNetworkNode>& nodes) {
    // Index 0 is the master, whose list holds no PDOs of a device.
    for (size_t i = 1; i < nodes.size(); ++i) {
        if (!HasDeviceDescription(nodes[i].eds)) continue;
        // The judging function edits the list it is given, so it gets a copy and the stored
        // network keeps its mapping.
        std::vector<NodePdo> pdos = nodes[i].eds.nodePdos;
        const std::vector<UncarriedEntry> found =
            LeaveOutUncarriedEntries(pdos, nodes[i].eds.mappableObjects, nodes[i].eds.edsLines);
        // Returns at the first node with a finding; later nodes are only named once this one has
        // been put right.
        if (!found.empty())
            return FormatMessageArgs(kDownloadRefusal,
                                     {nodes[i].nodeId, nodes[i].eds.productName, UncarriedLines(found)});
    }
    return {};
}

} // namespace qv
