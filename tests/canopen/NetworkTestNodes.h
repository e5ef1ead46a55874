#pragma once
// Small networks for the CANopen network tests: a master and slaves with
// the ids, PDOs and identities a test needs, made without EDS files.
#include "canopen/PdoPlacement.h"
#include "canopen/PdoRules.h"
#include "document/CNetworkNode.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace qv::test {

inline EdsPdoObject OfferedPdo(int32_t index, int32_t cobId, int32_t mappedLength = 0) {
    EdsPdoObject pdo;
    pdo.direction = index < kFirstTxPdoIndex ? 1 : 0;
    pdo.index = index;
    pdo.name = index < kFirstTxPdoIndex ? "Receive PDO parameter" : "Transmit PDO parameter";
    pdo.transmissionType = 255;
    pdo.cobId = cobId;
    pdo.mappedLength = mappedLength;
    return pdo;
}

inline NodePdo ConfiguredPdo(int32_t index, int32_t cobId) {
    NodePdo pdo;
    pdo.index = index;
    pdo.cobId = cobId;
    pdo.direction = index < kFirstTxPdoIndex ? kRxDirection : kTxDirection;
    pdo.name = PdoName(index);
    return pdo;
}

// A slave as it stands in a network: kind 1, its position and id, a device
// with the product name.
inline CNetworkNode TestSlave(int32_t nodeId, int32_t position, const std::string& product = "IO Module") {
    CNetworkNode node(1, {}, {});
    node.eds.productName = product;
    node.SetKind(1);
    node.SetPosition(position);
    node.nodeId = nodeId;
    return node;
}

// Gives each PDO of a placed node the PLC address its node's starts give
// it, as the placement stores them.
inline void AddressFromStarts(CNetworkNode& node) {
    const std::vector<int32_t> addresses = PdoDataAddresses(node);
    for (size_t k = 0; k < addresses.size(); ++k)
        node.eds.nodePdos[k].dataAddress = addresses[k];
}

// The master with the id, then a slave per id at positions 1, 2, ...
inline std::vector<CNetworkNode> TestNetwork(int32_t masterId, std::initializer_list<int32_t> slaveIds) {
    std::vector<CNetworkNode> nodes{MakeMasterNode()};
    nodes[0].nodeId = masterId;
    int32_t position = 1;
    for (int32_t id : slaveIds)
        nodes.push_back(TestSlave(id, position++));
    return nodes;
}

// A network as the version before bit lengths were kept stored it: node 1's
// transmit PDO maps Statusword, a dummy byte and a byte, 4 bytes on the bus,
// but that version knew neither the dummy entry's name nor its size and
// labelled 3 rows, so it put node 2's 2 input bytes on the fourth
// (W1001_H). Node 2 also has 1 output byte at W0_L.
inline std::vector<CNetworkNode> EarlierVersionNetwork() {
    std::vector<CNetworkNode> nodes = TestNetwork(0x11, {1, 2});
    NodePdo status = ConfiguredPdo(0x1800, 0x181);
    status.mapping = {{0x6041, 0, "Statusword", 0, 2}, {0x0005, 0, "", 0, 0}, {0x2001, 0, "Byte", 0, 1}};
    status.mappedLength = 4;
    nodes[1].eds.nodePdos = {status};
    nodes[1].mapped = 1;
    nodes[1].txDataStart = 0;
    NodePdo output = ConfiguredPdo(0x1400, 0x202);
    output.mapping = {{0x6200, 1, "Data", 0, 1}};
    output.mappedLength = 1;
    NodePdo input = ConfiguredPdo(0x1800, 0x182);
    input.mapping = {{0x6000, 1, "Data", 0, 2}};
    input.mappedLength = 2;
    nodes[2].eds.nodePdos = {output, input};
    nodes[2].mapped = 1;
    nodes[2].rxDataStart = 0;
    nodes[2].txDataStart = 3;
    AddressFromStarts(nodes[1]);
    AddressFromStarts(nodes[2]);
    return nodes;
}

inline std::vector<int32_t> NodeIds(const std::vector<CNetworkNode>& nodes) {
    std::vector<int32_t> ids;
    for (const CNetworkNode& node : nodes)
        ids.push_back(node.nodeId);
    return ids;
}

inline std::vector<int32_t> Positions(const std::vector<CNetworkNode>& nodes) {
    std::vector<int32_t> positions;
    for (const CNetworkNode& node : nodes)
        positions.push_back(node.layoutPosition);
    return positions;
}

} // namespace qv::test
