/*
 * Gathers the users of each COB-ID in a map and reports the identifiers that a PDO shares. Both
 * searches fill the map in the same order, the PDOs of the whole list, then the nodes' service
 * messages, then the network's, and that order carries through each clash to its line of text. The
 * search for one node puts the id and PDOs it is given in place of the stored ones and keeps just
 * the clashes that node takes part in. The two text functions change nothing in the network.
 */
#include "canopen/CobIdClashes.h"

#include "canopen/NodeSettings.h"
#include "canopen/PdoRules.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"

#include <algorithm>
#include <map>

namespace qv {

namespace {

constexpr int32_t kClashLineText = 69464;
constexpr int32_t kClashUserText = 69465;
constexpr int32_t kClashSeparatorText = 69466;
constexpr int32_t kMoveQuestionText = 69467;
constexpr int32_t kMoveLineText = 69468;
constexpr int32_t kMasterUserText = 69484;
constexpr int32_t kTimeCobId = 0x100;

// The identifiers of a node's messages other than its PDOs: a base plus
// the node id, with the name of the message.
struct ServiceIdentifier {
    int32_t base;
    int32_t name;
};
constexpr ServiceIdentifier kServiceIdentifiers[] = {
    {0x580, 69480}, // SDO response
    {0x600, 69481}, // SDO request
    {0x80, 69482},  // emergency
    {0x700, 69483}, // heartbeat and node guarding
};

using CobIdUsers = std::map<int32_t, std::vector<CobIdUser>>;

void AddUsers(CobIdUsers& users, size_t index, int32_t nodeId, const std::vector<NodePdo>& pdos) {
    for (const NodePdo& pdo : pdos)
        users[pdo.cobId].push_back({index, nodeId, ShownPdoName(pdo), true});
}

// The node's other messages, after all PDOs, so that each line names the
// PDOs first.
void AddServiceUsers(CobIdUsers& users, size_t index, int32_t nodeId) {
    // Node 5 takes 585h, 605h, 85h and 705h.
    for (const ServiceIdentifier& service : kServiceIdentifiers)
        users[service.base + nodeId].push_back({index, nodeId, ResourceString(service.name), false});
}

// The messages the master sends for the whole network, after the nodes'
// messages: NMT, SYNC on the master's SYNC COB-ID and TIME.
void AddNetworkUsers(CobIdUsers& users, const std::vector<CNetworkNode>& nodes) {
    // Without a master there is no SYNC COB-ID to read, and nodes[0] would be out of range.
    if (nodes.empty()) return;
    const CNetworkNode& master = nodes[0];
    // The mask drops the bits outside kMaxCobId, so that SYNC meets a PDO of the same identifier
    // on one key.
    const std::pair<int32_t, int32_t> messages[] = {
        {0, 69485}, {master.syncCobId & kMaxCobId, 69486}, {kTimeCobId, 69487}};
    for (const auto& [cobId, name] : messages)
        users[cobId].push_back({0, master.nodeId, ResourceString(name), false, true});
}

// A COB-ID is shared when a PDO uses it with anything else: the services'
// identifiers of different nodes never meet.
bool Shared(const std::vector<CobIdUser>& list) {
    // A PDO on 583h clashes with the SDO response of node 3 (580h + 3); a list without a PDO is
    // passed over however long it is.
    return list.size() >= 2 &&
           std::any_of(list.begin(), list.end(), [](const CobIdUser& u) { return u.isPdo; });
}

std::vector<CobIdClash> Clashes(const CobIdUsers& users, const size_t* onlyIndex) {
    std::vector<CobIdClash> clashes;
    for (const auto& [cobId, list] : users) {
        if (!Shared(list)) continue;
        // The node need not own the PDO: another node's PDO on this node's heartbeat counts too,
        // and index 0 takes in the network's messages.
        if (onlyIndex && std::none_of(list.begin(), list.end(),
                                      [onlyIndex](const CobIdUser& u) { return u.nodeIndex == *onlyIndex; }))
            continue;
        clashes.push_back({cobId, list});
    }
    return clashes;
}

} // namespace

std::vector<CobIdClash> FindCobIdClashes(const std::vector<CNetworkNode>& nodes) {
    CobIdUsers users;
    for (size_t i = 0; i < nodes.size(); ++i)
        AddUsers(users, i, nodes[i].nodeId, nodes[i].eds.nodePdos);
    // A loop of its own: joined to the one above, node 1's services would come before node 2's
    // PDOs in a shared list.
    for (size_t i = 0; i < nodes.size(); ++i)
        AddServiceUsers(users, i, nodes[i].nodeId);
    AddNetworkUsers(users, nodes);
    return Clashes(users, nullptr);
}

std::vector<CobIdClash> FindCobIdClashesOfNode(const std::vector<CNetworkNode>& nodes, size_t index,
                                               int32_t nodeId, const std::vector<NodePdo>& pdos) {
    CobIdUsers users;
    for (size_t i = 0; i < nodes.size(); ++i) {
        // The stored id and PDOs of this node are left out, or its unchanged PDOs would clash with
        // themselves.
        if (i == index)
            AddUsers(users, i, nodeId, pdos);
        else
            AddUsers(users, i, nodes[i].nodeId, nodes[i].eds.nodePdos);
    }
    for (size_t i = 0; i < nodes.size(); ++i)
        AddServiceUsers(users, i, i == index ? nodeId : nodes[i].nodeId);
    AddNetworkUsers(users, nodes);
    return Clashes(users, &index);
}

std::string CobIdClashLines(const std::vector<CobIdClash>& clashes) {
    const std::string separator = ResourceString(kClashSeparatorText);
    std::string lines;
    for (const CobIdClash& clash : clashes) {
        std::string names;
        for (const CobIdUser& user : clash.users) {
            if (!names.empty()) names += separator;
            names += user.ofNetwork ? FormatMessageArgs(kMasterUserText, {user.pdoName})
                                    : FormatMessageArgs(kClashUserText, {user.nodeId, user.pdoName});
        }
        if (!lines.empty()) lines += '\n';
        lines += FormatMessageArgs(kClashLineText, {HexText(clash.cobId), names});
    }
    return lines;
}

std::string CobIdMoveQuestion(const std::vector<NodePdo>& pdos, const std::vector<size_t>& positions,
                              int32_t oldId, int32_t newId) {
    std::string lines;
    for (size_t position : positions) {
        // A position past the end of the list adds no line.
        if (position >= pdos.size()) continue;
        const NodePdo& pdo = pdos[position];
        if (!lines.empty()) lines += '\n';
        // The PDO still holds its old COB-ID here; the new one is worked out for the text alone.
        lines += FormatMessageArgs(kMoveLineText, {ShownPdoName(pdo), HexText(pdo.cobId),
                                                   HexText(PredefinedCobId(pdo.index, newId, pdo.cobId))});
    }
    return FormatMessageArgs(kMoveQuestionText, {oldId, newId, oldId, lines, newId});
}

} // namespace qv
