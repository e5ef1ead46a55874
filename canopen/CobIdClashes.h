#pragma once
// PDOs of the network that share a COB-ID, with another PDO, with the
// identifier of a node's other messages (SDO response 580h + id and request
// 600h + id, emergency 80h + id, heartbeat and node guarding 700h + id) or
// with one of the network's own: NMT (000h), the master's SYNC COB-ID (80h
// unless set otherwise) and TIME (100h).
// The master sends every receive PDO and each slave its transmit PDOs, so
// two users of one COB-ID are two messages on one identifier: the node
// dialog warns of those of its node before it closes, and the download
// sends nothing while there are any.
// A PDO on COB-ID 0 (an EDS file that gives no usable base) would be sent
// on the NMT identifier. A node id changed in the node dialog would leave the PDOs on the
// predefined COB-IDs of the old id, where a node added later takes them:
// the dialog offers to move them with the id.
#include "document/CNetworkNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// One PDO or other message of a node that uses a COB-ID: the node's index
// in the list, its id and the PDO's or message's name; the network's own
// messages are the master's.
struct CobIdUser {
    size_t nodeIndex = 0;
    int32_t nodeId = 0;
    std::string pdoName;
    bool isPdo = true;
    bool ofNetwork = false;

    bool operator==(const CobIdUser&) const = default;
};

struct CobIdClash {
    int32_t cobId = 0;
    // Two or more: the PDOs in list order, then the nodes' other messages,
    // then the network's.
    std::vector<CobIdUser> users;

    bool operator==(const CobIdClash&) const = default;
};

// Every COB-ID that a PDO of the nodes shares with another PDO, a node's
// other messages or the network's, ascending.
std::vector<CobIdClash> FindCobIdClashes(const std::vector<CNetworkNode>& nodes);

// The clashes of one node as the node dialog would write it back: the node
// at index with the id and PDOs given, against the others as they are.
std::vector<CobIdClash> FindCobIdClashesOfNode(const std::vector<CNetworkNode>& nodes, size_t index,
                                               int32_t nodeId, const std::vector<NodePdo>& pdos);

// The clashes, a line each: the COB-ID and every node and PDO that uses it.
std::string CobIdClashLines(const std::vector<CobIdClash>& clashes);

// The question whether the PDOs at the positions, on the predefined
// COB-IDs of oldId, move to those of newId: a line each PDO, from and to.
std::string CobIdMoveQuestion(const std::vector<NodePdo>& pdos, const std::vector<size_t>& positions,
                              int32_t oldId, int32_t newId);

} // namespace qv
