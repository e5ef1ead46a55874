#include "canopen/PdoRules.h"

#include "canopen/NodeSettings.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t kPdosPerDirection = 8;
constexpr uint32_t kCobIdInvalidBit = 0x80000000u;
// Bit 30 of an EDS COB-ID is a flag (no remote request allowed), not part of
// the identifier; bit 29 marks a 29-bit identifier, which stays with the
// identifier bits and so exceeds the 11 bits of the bus.
constexpr uint32_t kCobIdFlagBits = 0xC0000000u;
constexpr size_t kMaxNotedPdos = 100;

// The predefined connection set for the first four PDOs of each direction.
constexpr int32_t kRxBases[] = {0x200, 0x300, 0x400, 0x500};
constexpr int32_t kTxBases[] = {0x180, 0x280, 0x380, 0x480};

// The identifier bits plus the node id, cut to the 11 COB-ID bits; the sum
// wraps as the 32-bit arithmetic of the stored values does.
int32_t WrappedCobId(uint32_t id, int32_t nodeId) {
    return int32_t((id + uint32_t(nodeId)) & uint32_t(kMaxCobId));
}

NodePdo ConfiguredFrom(const EdsPdoObject& offered, int32_t cobId) {
    NodePdo pdo;
    pdo.index = offered.index;
    pdo.cobId = cobId;
    pdo.direction = offered.direction ? kRxDirection : kTxDirection;
    pdo.mappedLength = offered.mappedLength;
    pdo.transmissionType = offered.transmissionType;
    pdo.name = PdoName(offered.index);
    pdo.mapping = offered.mapping;
    pdo.inhibitTime = offered.inhibitTime;
    pdo.eventTimer = offered.eventTimer;
    pdo.dataAddress = 0;
    return pdo;
}

} // namespace

std::string PdoName(int32_t index) {
    if (index >= kFirstRxPdoIndex && index < kFirstRxPdoIndex + kPdosPerDirection)
        return "RxPDO " + std::to_string(index - kFirstRxPdoIndex + 1);
    if (index >= kFirstTxPdoIndex && index < kFirstTxPdoIndex + kPdosPerDirection)
        return "TxPDO " + std::to_string(index - kFirstTxPdoIndex + 1);
    return {};
}

std::string ShownPdoName(const NodePdo& pdo) {
    return pdo.name.empty() ? HexText(pdo.index) + "h" : pdo.name;
}

int32_t PredefinedCobId(int32_t index, int32_t nodeId, int32_t cobId) {
    if (index >= kFirstRxPdoIndex && index < kFirstRxPdoIndex + 4) return kRxBases[index - kFirstRxPdoIndex] + nodeId;
    if (index >= kFirstTxPdoIndex && index < kFirstTxPdoIndex + 4) return kTxBases[index - kFirstTxPdoIndex] + nodeId;
    return cobId;
}

void RenumberCobIds(std::vector<NodePdo>& pdos, int32_t nodeId) {
    for (NodePdo& pdo : pdos)
        pdo.cobId = PredefinedCobId(pdo.index, nodeId, pdo.cobId);
}

std::vector<size_t> PdosOnPredefinedCobIds(const std::vector<NodePdo>& pdos, int32_t nodeId) {
    std::vector<size_t> positions;
    for (size_t i = 0; i < pdos.size(); ++i) {
        // A PDO without a predefined COB-ID keeps the 0 given, which is
        // never a predefined one.
        const int32_t predefined = PredefinedCobId(pdos[i].index, nodeId, 0);
        if (predefined != 0 && predefined == pdos[i].cobId) positions.push_back(i);
    }
    return positions;
}

NodePdo PdoFromOffered(const EdsPdoObject& offered, int32_t nodeId) {
    const uint32_t id = uint32_t(offered.cobId) & ~kCobIdFlagBits;
    const int32_t cobId = id == 0 || id >= uint32_t(kMaxCobId) ? 0 : WrappedCobId(id, nodeId);
    return ConfiguredFrom(offered, cobId);
}

std::vector<NodePdo> PdosOfNewNode(const std::vector<EdsPdoObject>& offered, int32_t nodeId) {
    std::vector<NodePdo> pdos;
    for (const EdsPdoObject& object : offered) {
        if (uint32_t(object.cobId) & kCobIdInvalidBit) continue;
        pdos.push_back(PdoFromOffered(object, nodeId));
    }
    return pdos;
}

int32_t InsertPdoInOrder(std::vector<NodePdo>& pdos, NodePdo pdo) {
    for (const NodePdo& existing : pdos)
        if (existing.index == pdo.index) return -1;
    const auto at = std::find_if(pdos.begin(), pdos.end(), [&](const NodePdo& p) { return p.index > pdo.index; });
    const int32_t position = int32_t(at - pdos.begin());
    pdos.insert(at, std::move(pdo));
    return position;
}

std::vector<int32_t> FindUnofferedPdos(const std::vector<NodePdo>& pdos, const std::vector<EdsPdoObject>& offered) {
    std::vector<int32_t> positions;
    for (size_t i = 0; i < pdos.size() && positions.size() < kMaxNotedPdos; ++i) {
        const bool known = std::any_of(offered.begin(), offered.end(),
                                       [&](const EdsPdoObject& o) { return o.index == pdos[i].index; });
        if (!known) positions.push_back(int32_t(i));
    }
    return positions;
}

} // namespace qv
