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
    if (rail.size() == 1 && !rail[0].HasTokens() && !stlBefore)
        return Fail(kNoContactError, workRows[size_t(rail[0].row)].rowNumber, 0);
    // A plain line from the rail makes its junction part of the rail; the
    // walk cannot write it when the rail's other paths meet its branches.
    if (rail.size() > 1) {
        for (const JunctionNode& node : rail) {
            if (!node.HasRight() || node.HasTokens() || node.rightJunction == OutputJunction()) continue;
            if (RailPathsMeet(node.rightJunction))
                return Fail(kNoContactError, workRows[size_t(node.row)].rowNumber, 0);
        }
    }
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
            if (!node.HasRight() || node.HasTokens()) continue;
            const bool parallel =
                std::any_of(junction.begin(), junction.end(), [&](const JunctionNode& other) {
                    return &other != &node && other.HasRight() && other.rightJunction == node.rightJunction;
                });
            if (parallel) return Fail(kShortCircuitError, workRows[size_t(node.row)].rowNumber, node.cell);
        }
        if (junction.size() > 1 && junction[0].HasRight() && !junction[0].HasTokens() &&
            JunctionReaches(a, 1, junction[0].rightJunction))
            return Fail(kShortCircuitError, workRows[size_t(junction[0].row)].rowNumber, junction[0].cell);
    }

    // A plain line that bypasses a longer route between the same two
    // junctions shorts that route as well.
    for (int32_t a = 0; a < count; ++a) {
        for (const JunctionNode& node : junctions[size_t(a)]) {
            if (!node.HasRight() || node.HasTokens() || node.rightJunction == OutputJunction()) continue;
            if (ReachesAvoiding(a, node.rightJunction))
                return Fail(kShortCircuitError, workRows[size_t(node.row)].rowNumber, node.cell);
        }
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

bool CLadderCompiler::RailPathsMeet(int32_t junction) const {
    // The inner junctions reached from `junction`, and whether a path of the
    // rail that does not lead into it reaches one of them.
    const int32_t count = int32_t(junctions.size());
    auto reachedFrom = [&](const std::vector<int32_t>& starts) {
        std::vector<char> seen(size_t(count), 0);
        std::vector<int32_t> stack = starts;
        for (int32_t s : starts)
            seen[size_t(s)] = 1;
        while (!stack.empty()) {
            const int32_t at = stack.back();
            stack.pop_back();
            if (at == OutputJunction()) continue;
            for (const JunctionNode& node : junctions[size_t(at)]) {
                if (!node.HasRight() || seen[size_t(node.rightJunction)]) continue;
                seen[size_t(node.rightJunction)] = 1;
                stack.push_back(node.rightJunction);
            }
        }
        return seen;
    };
    const std::vector<char> fromJunction = reachedFrom({junction});
    std::vector<int32_t> others;
    for (const JunctionNode& node : junctions[0])
        if (node.HasRight() && node.rightJunction != junction) others.push_back(node.rightJunction);
    const std::vector<char> fromOthers = reachedFrom(others);
    for (int32_t j = 1; j < OutputJunction(); ++j)
        if (fromJunction[size_t(j)] && fromOthers[size_t(j)]) return true;
    return false;
}

bool CLadderCompiler::ReachesAvoiding(int32_t from, int32_t into) const {
    // Another route from `from` to `into` than a direct plain line: through
    // a path with elements, or through a further junction.
    const int32_t count = int32_t(junctions.size());
    std::vector<char> seen(size_t(count), 0);
    std::vector<int32_t> stack;
    for (const JunctionNode& node : junctions[size_t(from)]) {
        if (!node.HasRight() || (node.rightJunction == into && !node.HasTokens())) continue;
        if (node.rightJunction == into) return true;
        if (!seen[size_t(node.rightJunction)]) {
            seen[size_t(node.rightJunction)] = 1;
            stack.push_back(node.rightJunction);
        }
    }
    while (!stack.empty()) {
        const int32_t at = stack.back();
        stack.pop_back();
        if (at == into) return true;
        if (at == OutputJunction()) continue;
        for (const JunctionNode& node : junctions[size_t(at)]) {
            if (!node.HasRight() || seen[size_t(node.rightJunction)]) continue;
            seen[size_t(node.rightJunction)] = 1;
            stack.push_back(node.rightJunction);
        }
    }
    return false;
}

bool CLadderCompiler::IsBridge(int32_t from, int32_t into) const {
    // Contacts conduct both ways: the connection is a bridge when power
    // could cross it backwards, reaching `into` from the rail without
    // passing `from`, and going on from `from` to an output without coming
    // back through `into` or the rail. Each output is an end of its own.
    if (from == 0) return false;
    const int32_t count = int32_t(junctions.size());
    const int32_t output = OutputJunction();
    std::vector<std::vector<char>> joined(size_t(count), std::vector<char>(size_t(count), 0));
    for (int32_t a = 0; a < count; ++a) {
        for (const JunctionNode& node : junctions[size_t(a)]) {
            if (!node.HasRight() || (a == from && node.rightJunction == into)) continue;
            joined[size_t(a)][size_t(node.rightJunction)] = 1;
            joined[size_t(node.rightJunction)][size_t(a)] = 1;
        }
    }
    auto reaches = [&](int32_t start, int32_t goal, int32_t avoid1, int32_t avoid2) {
        std::vector<char> seen(size_t(count), 0);
        std::vector<int32_t> stack{start};
        seen[size_t(start)] = 1;
        while (!stack.empty()) {
            const int32_t at = stack.back();
            stack.pop_back();
            if (at == goal) return true;
            if (at == output) continue;
            for (int32_t next = 0; next < count; ++next) {
                if (!joined[size_t(at)][size_t(next)] || seen[size_t(next)] || next == avoid1 ||
                    next == avoid2)
                    continue;
                seen[size_t(next)] = 1;
                stack.push_back(next);
            }
        }
        return false;
    };
    return reaches(0, into, from, from) && reaches(from, output, into, 0);
}

void CLadderCompiler::EnumeratePaths() {
    const int32_t output = OutputJunction();
    std::vector<char>& visited = m_visited;
    std::vector<int32_t>& stack = m_stack;
    // Only the first output that reaches a node counts: its first key stays.
    auto addKey = [](JunctionNode& node, int32_t key) {
        if (node.firstKey < 0) node.firstKey = key;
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
