// The checks of a block's junction graph: paths that lead nowhere or come
// from nowhere, a rung without a contact, plain lines in parallel with other
// paths (short circuits) and bridges; and the outputs each path leads to.
#include "compile/CLadderCompiler.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t kPathIntoOwnJunctionError = 8;
constexpr int32_t kRailWithoutPathError = 9;
constexpr int32_t kOutputWithoutPathError = 10;
constexpr int32_t kJunctionNodeWithoutPathError = 11;
constexpr int32_t kJunctionOneSidedError = 12;
constexpr int32_t kNoContactError = 17;
constexpr int32_t kShortCircuitError = 18;
constexpr int32_t kBridgeError = 19;

} // namespace

int32_t CLadderCompiler::CheckJunctions() {
    const int32_t output = OutputJunction();
    for (int32_t j = 0; j <= output; ++j) {
        const Junction& junction = junctions[size_t(j)];
        bool anyLeft = false, anyRight = false;
        for (int32_t k = 0; k < int32_t(junction.size()); ++k) {
            const JunctionNode& node = junction[size_t(k)];
            const int32_t row = workRows[size_t(node.row)].rowNumber;
            anyLeft |= node.HasLeft();
            anyRight |= node.HasRight();
            if (node.HasRight() && node.rightJunction == j)
                return Fail(kPathIntoOwnJunctionError, row, node.cell);
            if (j == 0 && !node.HasRight()) return Fail(kRailWithoutPathError, row, node.cell);
            if (j == output && !node.HasLeft()) return Fail(kOutputWithoutPathError, row, node.cell - 1);
            if (j == 0 || j == output) continue;
            if (!node.HasLeft() && (k == 0 || node.element))
                return Fail(kJunctionNodeWithoutPathError, row, node.cell - 1);
            if (k == 0 && !node.HasRight()) return Fail(kJunctionNodeWithoutPathError, row, node.cell);
        }
        if (j > 0 && j < output && !(anyLeft && anyRight)) {
            const JunctionNode& lastNode = junction.back();
            return Fail(kJunctionOneSidedError, workRows[size_t(lastNode.row)].rowNumber, lastNode.cell);
        }
    }
    return 1;
}

int32_t CLadderCompiler::CheckBranches() {
    const Junction& rail = junctions[0];
    if (rail.size() == 1 && rail[0].tokens.empty() && !stlBefore)
        return Fail(kNoContactError, workRows[size_t(rail[0].row)].rowNumber, 0);
    if (deferredError) {
        // The code recorded by the structure check stands.
        deferredError = 0;
        return 0;
    }

    // Two paths between the same junctions: a plain line among them shorts the others.
    const int32_t count = int32_t(junctions.size());
    for (int32_t a = 0; a < count; ++a) {
        const Junction& junction = junctions[size_t(a)];
        for (int32_t k = 0; k < int32_t(junction.size()); ++k) {
            const JunctionNode& node = junction[size_t(k)];
            if (!node.HasRight() || !node.tokens.empty()) continue;
            const bool parallel =
                std::any_of(junction.begin(), junction.end(), [&](const JunctionNode& other) {
                    return &other != &node && other.HasRight() && other.rightJunction == node.rightJunction;
                });
            if (parallel) return Fail(kShortCircuitError, workRows[size_t(node.row)].rowNumber, node.cell);
        }
        if (junction.size() > 1 && junction[0].HasRight() && junction[0].tokens.empty() &&
            JunctionReaches(a, 1, junction[0].rightJunction))
            return Fail(kShortCircuitError, workRows[size_t(junction[0].row)].rowNumber, junction[0].cell);
    }

    // A connection between parallel branches that power could cross either way.
    for (int32_t b = 1; b < OutputJunction(); ++b) {
        std::vector<int32_t> feeders;
        for (const JunctionNode& node : junctions[size_t(b)])
            if (node.HasLeft() &&
                std::find(feeders.begin(), feeders.end(), node.leftJunction) == feeders.end())
                feeders.push_back(node.leftJunction);
        if (feeders.size() < 2) continue;
        for (int32_t a : feeders) {
            if (!IsBridge(a, b)) continue;
            const JunctionNode& head = junctions[size_t(b)].front();
            return Fail(kBridgeError, workRows[size_t(head.row)].rowNumber, head.cell - 1);
        }
    }
    return 1;
}

bool CLadderCompiler::IsBridge(int32_t from, int32_t into) const {
    // Turned round, the connection lies on a route from the rail to an
    // output that passes neither end twice: power could flow through it
    // backwards.
    if (from == 0) return false;
    const int32_t count = int32_t(junctions.size());
    std::vector<std::vector<char>> edge(size_t(count), std::vector<char>(size_t(count), 0));
    for (int32_t a = 0; a < count; ++a)
        for (const JunctionNode& node : junctions[size_t(a)])
            if (node.HasRight()) edge[size_t(a)][size_t(node.rightJunction)] = 1;
    edge[size_t(from)][size_t(into)] = 0;
    auto reaches = [&](int32_t start, int32_t goal, int32_t avoid) {
        std::vector<char> seen(size_t(count), 0);
        std::vector<int32_t> stack{start};
        seen[size_t(start)] = 1;
        while (!stack.empty()) {
            const int32_t at = stack.back();
            stack.pop_back();
            if (at == goal) return true;
            for (int32_t next = 0; next < count; ++next) {
                if (!edge[size_t(at)][size_t(next)] || seen[size_t(next)] || next == avoid) continue;
                seen[size_t(next)] = 1;
                stack.push_back(next);
            }
        }
        return false;
    };
    return reaches(0, into, from) && reaches(from, OutputJunction(), into);
}

void CLadderCompiler::EnumeratePaths() {
    const int32_t output = OutputJunction();
    std::vector<char> visited;
    std::vector<int32_t> stack;
    auto addKey = [](JunctionNode& node, int32_t key) {
        if (std::find(node.keys.begin(), node.keys.end(), key) == node.keys.end()) node.keys.push_back(key);
    };
    for (const JunctionNode& out : junctions[size_t(output)]) {
        if (!out.HasLeft()) continue;
        const int32_t key = out.row;
        visited.assign(junctions.size(), 0);
        JunctionNode& last = Node(out.leftJunction, out.leftNode);
        addKey(last, key);
        stack.assign(1, out.leftJunction);
        visited[size_t(out.leftJunction)] = 1;
        while (!stack.empty()) {
            const int32_t j = stack.back();
            stack.pop_back();
            for (const JunctionNode& node : junctions[size_t(j)]) {
                if (!node.HasLeft()) continue;
                addKey(Node(node.leftJunction, node.leftNode), key);
                if (!visited[size_t(node.leftJunction)]) {
                    visited[size_t(node.leftJunction)] = 1;
                    stack.push_back(node.leftJunction);
                }
            }
        }
    }
}

} // namespace qv
