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

using CobIdUsers = std::map<int32_t, std::vector<CobIdUser>>;

void AddUsers(CobIdUsers& users, size_t index, int32_t nodeId, const std::vector<NodePdo>& pdos) {
    for (const NodePdo& pdo : pdos) {
        if (pdo.cobId == 0) continue;
        users[pdo.cobId].push_back({index, nodeId, ShownPdoName(pdo)});
    }
}

std::vector<CobIdClash> Clashes(const CobIdUsers& users, const size_t* onlyIndex) {
    std::vector<CobIdClash> clashes;
    for (const auto& [cobId, list] : users) {
        if (list.size() < 2) continue;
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
    return Clashes(users, nullptr);
}

std::vector<CobIdClash> FindCobIdClashesOfNode(const std::vector<CNetworkNode>& nodes, size_t index,
                                               int32_t nodeId, const std::vector<NodePdo>& pdos) {
    CobIdUsers users;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (i == index)
            AddUsers(users, i, nodeId, pdos);
        else
            AddUsers(users, i, nodes[i].nodeId, nodes[i].eds.nodePdos);
    }
    return Clashes(users, &index);
}

std::string CobIdClashLines(const std::vector<CobIdClash>& clashes) {
    const std::string separator = ResourceString(kClashSeparatorText);
    std::string lines;
    for (const CobIdClash& clash : clashes) {
        std::string names;
        for (const CobIdUser& user : clash.users) {
            if (!names.empty()) names += separator;
            names += FormatMessageArgs(kClashUserText, {user.nodeId, user.pdoName});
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
        if (position >= pdos.size()) continue;
        const NodePdo& pdo = pdos[position];
        if (!lines.empty()) lines += '\n';
        lines += FormatMessageArgs(kMoveLineText, {ShownPdoName(pdo), HexText(pdo.cobId),
                                                   HexText(PredefinedCobId(pdo.index, newId, pdo.cobId))});
    }
    return FormatMessageArgs(kMoveQuestionText, {oldId, newId, oldId, lines, newId});
}

} // namespace qv
