// The junction graph of a block: the left rail, every chain of vertical
// links and the output column are junctions; a junction has a node on every
// row it touches. Junctions joined by a plain line are one electrical point
// and are merged.
#include "compile/CLadderCompiler.h"

#include <algorithm>
#include <climits>

namespace qv {

namespace {

// Codes handed to Fail. Building the lists raises 2 to 5; 6 comes from both the sort and the
// merge, when one junction holds two nodes on a row.
constexpr int32_t kNoRailError = 2;
constexpr int32_t kDanglingLinkError = 3;
constexpr int32_t kNotAnOutputError = 4;
constexpr int32_t kNoOutputError = 5;
constexpr int32_t kTwoNodesOnRowError = 6;

// The kinds that may stand in the last column. A box spans several cells and its end cell is the
// one found there, so CellBoxEnd stands for the whole box.
bool IsOutputKind(LadderCellKind kind) {
    return kind == CellCoil || kind == CellInvertedCoil || kind == CellBoxEnd ||
           kind == CellSingleInstruction || kind == CellEnd;
}

} // namespace

// Order matters to the other methods: the rail goes in first, at index 0, then the chains column
// by column and top down, and the output column last. If every row is empty, only the empty rail
// list is left and the result is still 1.
int32_t CLadderCompiler::BuildJunctionLists(const LadderBlock& block) {
    const int32_t first = block.firstWorkRow, last = block.lastWorkRow;
    const int32_t n = maxCells;
    // Nodes store the index into workRows, while errors report the row's own rowNumber, so each
    // Fail goes through this conversion.
    auto rowNumber = [this](int32_t w) { return workRows[size_t(w)].rowNumber; };
    auto cellAt = [this](int32_t w, int32_t k) -> const WorkCell& {
        return workRows[size_t(w)].cells[size_t(k)];
    };
    junctions.clear();

    Junction rail = NewJunction();
    // A row touches the rail when its cell 1 is filled. The node itself sits at cell 0, one to the
    // left of that cell.
    for (int32_t w = first; w <= last; ++w)
        if (!cellAt(w, 1).IsEmpty()) rail.push_back({0, w, 1, 1});
    bool allEmpty = true;
    for (int32_t w = first; w <= last && allEmpty; ++w)
        allEmpty = IsRowEmpty(w);
    // Elements with no row starting at the rail are an error; a block without any elements is not.
    if (rail.empty() && !allEmpty) return Fail(kNoRailError, rowNumber(first), 0);
    junctions.push_back(std::move(rail));

    // A link at j runs along the border between cells j - 1 and j, and its node is placed at cell
    // j - 1. Border 1 is the rail itself, so the search starts at 2.
    for (int32_t j = 2; j < n; ++j) {
        for (int32_t w = first; w <= last;) {
            if (!workRows[size_t(w)].LinkAt(j)) {
                ++w;
                continue;
            }
            int32_t end = w;
            // A link on a row leads down to the next one, so the chain takes in one row beyond its
            // last link: links on rows 3 and 4 give rows 3 to 5, and the search goes on at row 6.
            // The block's last row ends the chain even if it has a link.
            while (end < last && workRows[size_t(end)].LinkAt(j))
                ++end;
            Junction chain = NewJunction();
            for (int32_t q = w; q <= end; ++q) {
                const bool left = !cellAt(q, j - 1).IsEmpty();
                // A row that the chain merely crosses, with both neighbouring cells empty, gets no
                // node.
                if (left || !cellAt(q, j).IsEmpty()) chain.push_back({j - 1, q, left ? 1 : 0, 0});
            }
            // A chain with no node is not an error here; its list is set aside in m_spareJunctions
            // and no junction is added.
            if (chain.empty()) {
                m_spareJunctions.push_back(std::move(chain));
            } else {
                // Both ends of the chain must touch an element; a link that
                // starts in empty cells connects nothing either.
                if (cellAt(end, j - 1).IsEmpty() && cellAt(end, j).IsEmpty())
                    return Fail(kDanglingLinkError, rowNumber(end), j - 1);
                if (cellAt(w, j - 1).IsEmpty() && cellAt(w, j).IsEmpty())
                    return Fail(kDanglingLinkError, rowNumber(w), j - 1);
                junctions.push_back(std::move(chain));
            }
            w = end + 1;
        }
    }

    // Both errors name the output column's cell: the element that is no
    // output, or the first row's place for the output it lacks.
    Junction outputs = NewJunction();
    // Anything in the last column must be an output, so the first filled cell of another kind ends
    // the build.
    for (int32_t w = first; w <= last; ++w) {
        const WorkCell& cell = cellAt(w, n - 1);
        if (cell.IsEmpty()) continue;
        if (!IsOutputKind(cell.kind)) return Fail(kNotAnOutputError, rowNumber(w), n - 1);
        outputs.push_back({n - 1, w, 1, 0});
    }
    if (outputs.empty()) return allEmpty ? 1 : Fail(kNoOutputError, rowNumber(first), n - 1);
    junctions.push_back(std::move(outputs));
    return 1;
}

// Puts each junction's nodes in row order, which makes front() and back() its top and bottom row
// and brings two nodes on one row next to each other. Sorting does not adjust leftNode or
// rightNode, so it has to come before paths are stored by node number.
int32_t CLadderCompiler::SortJunctionLists() {
    auto byRow = [](const JunctionNode& a, const JunctionNode& b) { return a.row < b.row; };
    for (Junction& junction : junctions) {
        // Nodes are mostly found top down already: those lists stay as they are.
        if (!std::is_sorted(junction.begin(), junction.end(), byRow))
            std::stable_sort(junction.begin(), junction.end(), byRow);
        for (size_t i = 1; i < junction.size(); ++i)
            if (junction[i].row == junction[i - 1].row)
                return Fail(kTwoNodesOnRowError, workRows[size_t(junction[i].row)].rowNumber,
                            junction[i].cell);
    }
    // The index stores positions within the lists, which the sort may have changed.
    RebuildNodeIndex();
    return 1;
}

// Fills a table with one entry per row and cell, limited to the rows that hold nodes. It must run
// again whenever a list's order or a junction's number changes, or FindJunctionNode returns old
// positions.
void CLadderCompiler::RebuildNodeIndex() {
    int32_t first = INT32_MAX, last = -1;
    for (const Junction& junction : junctions)
        for (const JunctionNode& node : junction) {
            first = std::min(first, node.row);
            last = std::max(last, node.row);
        }
    m_indexFirstRow = first;
    // Without nodes the table has no rows, and every lookup fails the range test.
    m_indexRows = last < first ? 0 : last - first + 1;
    m_nodeAt.assign(size_t(m_indexRows) * size_t(maxCells), {-1, -1});
    for (int32_t j = 0; j < int32_t(junctions.size()); ++j)
        for (int32_t k = 0; k < int32_t(junctions[size_t(j)].size()); ++k) {
            const JunctionNode& node = Node(j, k);
            // With first row 4 and maxCells 12, a node on row 5 at cell 3 lands in entry (5 - 4) *
            // 12 + 3 = 15.
            m_nodeAt[size_t(node.row - first) * size_t(maxCells) + size_t(node.cell)] = {j, k};
        }
}

// Returns 0 and leaves both results untouched when the place is outside the table or has no node.
int32_t CLadderCompiler::FindJunctionNode(int32_t cell, int32_t row, int32_t* junction, int32_t* node) const {
    if (cell < 0 || cell >= maxCells || row < m_indexFirstRow || row >= m_indexFirstRow + m_indexRows)
        return 0;
    const auto& at = m_nodeAt[size_t(row - m_indexFirstRow) * size_t(maxCells) + size_t(cell)];
    if (at.first < 0) return 0;
    *junction = at.first;
    *node = at.second;
    return 1;
}

// Follows one path only: at each junction it goes on from the node it arrived at and does not try
// the junction's other nodes. The target is tested before stepping on, so the output junction can
// be a target although the walk stops there.
int32_t CLadderCompiler::JunctionReaches(int32_t junction, int32_t node, int32_t target) const {
    // Paths run to the right, so the walk ends.
    while (true) {
        if (junction == OutputJunction()) return 0;
        const JunctionNode& from = Node(junction, node);
        if (!from.HasRight()) return 0;
        if (from.rightJunction == target) return 1;
        junction = from.rightJunction;
        node = from.rightNode;
    }
}

// Needs the paths and their tokens in place. Each pass merges at most one pair and then searches
// afresh, because a merge renumbers the junctions; as each merge removes one, the loop ends. The
// rail and the output junction are never merged.
int32_t CLadderCompiler::MergeJunctionLists() {
    // Relies on sorted, non-empty lists. Rows 2 to 4 and 4 to 6 overlap; rows 2 to 3 and 5 to 6 do
    // not.
    auto spansOverlap = [this](int32_t a, int32_t b) {
        const Junction& ja = junctions[size_t(a)];
        const Junction& jb = junctions[size_t(b)];
        return ja.front().row <= jb.back().row && jb.front().row <= ja.back().row;
    };
    // No path of 'from' but the plain line at 'line' reaches 'into'.
    auto onlyRoute = [this](int32_t from, int32_t line, int32_t into) {
        for (int32_t k = 0; k < int32_t(junctions[size_t(from)].size()); ++k)
            if (k != line && JunctionReaches(from, k, into)) return false;
        return true;
    };
    auto inner = [this](int32_t j) { return j > 0 && j < OutputJunction(); };

    bool merged = true;
    while (merged) {
        merged = false;
        // A junction whose first path is a plain line into another one.
        for (int32_t a = 1; a < OutputJunction() && !merged; ++a) {
            // This reference points into junctions, which MergeInto replaces, so head must not be
            // read after that call.
            const JunctionNode& head = Node(a, 0);
            const int32_t b = head.rightJunction;
            if (!head.HasRight() || head.HasTokens() || !inner(b) || b == a) continue;
            if (!onlyRoute(a, 0, b) || !spansOverlap(a, b)) continue;
            MergeInto(a, b);
            merged = true;
        }
        // A junction whose first node is reached by a plain line.
        for (int32_t b = 1; b < OutputJunction() && !merged; ++b) {
            const JunctionNode& head = Node(b, 0);
            const int32_t a = head.leftJunction;
            if (!head.HasLeft() || !inner(a) || a == b) continue;
            // A path's tokens are kept at its left end, so whether the line is plain is asked of
            // the node in a, not of head.
            if (Node(a, head.leftNode).HasTokens()) continue;
            if (!onlyRoute(a, head.leftNode, b) || !spansOverlap(a, b)) continue;
            MergeInto(a, b);
            merged = true;
        }
        if (!merged) break;
        // Two nodes on one row of the merged junction.
        for (const Junction& junction : junctions)
            for (size_t i = 1; i < junction.size(); ++i)
                if (junction[i].row == junction[i - 1].row)
                    return Fail(kTwoNodesOnRowError, workRows[size_t(junction[i].row)].rowNumber,
                                junction[i].cell);
    }
    return 1;
}

// Moves the nodes of `from` into `into` and removes `from`. Every junction number above `from`
// drops by one, so numbers held by the caller are stale afterwards.
void CLadderCompiler::MergeInto(int32_t from, int32_t into) {
    // Links are followed by a flat number per node while the lists change.
    std::vector<std::pair<int32_t, int32_t>> place; // flat -> (junction, node)
    // With lists of 2, 3 and 1 nodes, node 2 of junction 1 gets flat number 4. The numbering is
    // finished before links are translated, since a link may point to a later junction.
    std::vector<std::vector<int32_t>> members(junctions.size());
    for (int32_t j = 0; j < int32_t(junctions.size()); ++j)
        for (int32_t k = 0; k < int32_t(junctions[size_t(j)].size()); ++k) {
            members[size_t(j)].push_back(int32_t(place.size()));
            place.push_back({j, k});
        }
    auto flatOf = [&](int32_t j, int32_t k) { return j < 0 ? -1 : members[size_t(j)][size_t(k)]; };
    std::vector<JunctionNode> nodes;
    std::vector<int32_t> left, right;
    for (const auto& [j, k] : place) {
        nodes.push_back(Node(j, k));
        left.push_back(flatOf(Node(j, k).leftJunction, Node(j, k).leftNode));
        right.push_back(flatOf(Node(j, k).rightJunction, Node(j, k).rightNode));
    }
    // Points every link at the folded node to the one that stays, so nothing refers to a node that
    // is in no list.
    auto relink = [&](int32_t gone, int32_t kept) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (left[i] == gone) left[i] = kept;
            if (right[i] == gone) right[i] = kept;
        }
    };

    std::vector<int32_t>& target = members[size_t(into)];
    for (int32_t a : members[size_t(from)]) {
        auto same = std::find_if(target.begin(), target.end(),
                                 [&](int32_t b) { return nodes[size_t(b)].row == nodes[size_t(a)].row; });
        // On a row new to `into` the node moves over as it is, with its links.
        if (same == target.end()) {
            target.push_back(a);
            continue;
        }
        // The node already there takes the links of the merged one. When
        // the plain line joined the two on this row, what arrives at the
        // point is what arrived at the merged node.
        const int32_t b = *same;
        // Example: a is 4 with left 1 and right 7, b is 7 with right 9. b takes left 1 and keeps
        // its own right path and tokens; after relinking, the row reads 1, 7, 9.
        if (right[size_t(a)] == b) {
            left[size_t(b)] = left[size_t(a)];
            nodes[size_t(b)].element = nodes[size_t(a)].element;
        } else {
            // Here an arriving path of a replaces that of b, but a leaving path is taken over only
            // if b has none. Its tokens must move along, as they belong to the leaving path.
            if (left[size_t(a)] >= 0) left[size_t(b)] = left[size_t(a)];
            if (right[size_t(a)] >= 0 && right[size_t(b)] < 0) {
                right[size_t(b)] = right[size_t(a)];
                nodes[size_t(b)].firstToken = nodes[size_t(a)].firstToken;
                nodes[size_t(b)].tokenCount = nodes[size_t(a)].tokenCount;
            }
            nodes[size_t(b)].element |= nodes[size_t(a)].element;
        }
        relink(a, b);
        // Relinking can make b its own neighbour when the two were linked to each other; such a
        // link is dropped.
        if (left[size_t(b)] == b) left[size_t(b)] = -1;
        if (right[size_t(b)] == b) right[size_t(b)] = -1;
    }
    members.erase(members.begin() + from);
    // Moved nodes were appended at the end, so row order has to be restored for the span and
    // same-row tests.
    for (auto& list : members)
        std::stable_sort(list.begin(), list.end(),
                         [&](int32_t a, int32_t b) { return nodes[size_t(a)].row < nodes[size_t(b)].row; });

    // Maps flat numbers back to the new junction and node positions. Folded nodes keep -1, and no
    // remaining link leads to them.
    std::vector<std::pair<int32_t, int32_t>> newPlace(nodes.size(), {-1, -1});
    for (int32_t j = 0; j < int32_t(members.size()); ++j)
        for (int32_t k = 0; k < int32_t(members[size_t(j)].size()); ++k)
            newPlace[size_t(members[size_t(j)][size_t(k)])] = {j, k};
    std::vector<Junction> rebuilt(members.size());
    for (int32_t j = 0; j < int32_t(members.size()); ++j) {
        for (int32_t flat : members[size_t(j)]) {
            JunctionNode node = nodes[size_t(flat)];
            const auto l = left[size_t(flat)] >= 0 ? newPlace[size_t(left[size_t(flat)])] : std::pair{-1, -1};
            const auto r =
                right[size_t(flat)] >= 0 ? newPlace[size_t(right[size_t(flat)])] : std::pair{-1, -1};
            node.leftJunction = l.first;
            node.leftNode = l.second;
            node.rightJunction = r.first;
            node.rightNode = r.second;
            rebuilt[size_t(j)].push_back(std::move(node));
        }
    }
    junctions = std::move(rebuilt);
    // Both junction and node numbers have changed, so the old index no longer fits.
    RebuildNodeIndex();
}

} // namespace qv
