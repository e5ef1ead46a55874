/*
 * Turns a ladder program into a sorted list of connected terminal pairs, so two layouts can be
 * compared by wiring alone. Each cell edge of a normal row becomes a numbered point, and lines,
 * connectors, vertical links and the left rail merge points into sets. Elements merge nothing;
 * they only leave an input and an output terminal on their outer edges. Once all merging is done,
 * terminals in the same set are paired by name. LostConnection then compares two such lists and
 * relies on their sorting.
 */
#include "support/LadderConnectivity.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

namespace qv::test {

namespace {

// A disjoint-set forest: a point is an index into parent, and a point that is its own parent is
// the root that stands for its whole set.
class Points {
public:
    int32_t Add() {
        parent.push_back(int32_t(parent.size()));
        return parent.back();
    }
    int32_t Find(int32_t p) {
        // Each step also hangs p on its grandparent, which shortens later searches. With the chain
        // 0, 1, 2, 3 (root 3), Find(0) sets parent[0] to 2, moves to 2, then reaches 3.
        while (parent[size_t(p)] != p)
            p = parent[size_t(p)] = parent[size_t(parent[size_t(p)])];
        return p;
    }
    // Joining points of one set only sets a root to itself. The root of b survives, so a point's
    // root may change with each Join and must not be kept across joins.
    void Join(int32_t a, int32_t b) { parent[size_t(Find(a))] = Find(b); }

private:
    std::vector<int32_t> parent;
};

struct Terminal {
    int32_t point;
    std::string name;
};

// The family of a comparison or box cell: its head kind; none for other cells.
std::optional<LadderCellKind> FamilyHead(LadderCellKind kind) {
    if (IsCompareCellKind(kind)) return CellCompareHead;
    if (IsBoxCellKind(kind)) return CellBoxHead;
    return std::nullopt;
}

// An end cell with isLast clear does not close its element; further cells of the family may follow
// it.
bool EndsElement(const CLadderCell& cell) {
    return (cell.kind == CellCompareEnd || cell.kind == CellBoxEnd) && cell.isLast;
}

// Holds neither row nor column, so an element keeps its name when a layout moves it. Equal
// elements share a name and are told apart only by how often a pair occurs.
std::string CellName(const CLadderCell& cell) {
    return std::to_string(static_cast<int32_t>(cell.kind)) + ":" + cell.text;
}

// The network every row belongs to by the program's lists: a continuation is
// laid out and joined within its network's extent, so connector numbers are
// only compared there. A row outside both lists is a network of its own.
std::vector<int32_t> NetworkOfRows(const CLadderProgram& program) {
    std::vector<int32_t> network(size_t(program.rowCount));
    for (int32_t r = 0; r < program.rowCount; ++r) {
        const int32_t compiled = program.FindCompiledNetworkOfRow(r);
        const int32_t stored = program.FindNetworkOfRow(r);
        // Three separate number ranges keep the keys from colliding. With 10 rows, compiled
        // network 2 gives 2, stored network 2 gives 12, and row 4 in neither list gives -5.
        network[size_t(r)] = compiled >= 0 ? compiled : stored >= 0 ? program.rowCount + stored : -1 - r;
    }
    return network;
}

} // namespace

LadderConnections ElementConnections(const CLadderProgram& program) {
    LadderConnections out;
    Points points;
    const int32_t rail = points.Add();
    // point[r][i]: the left edge of the cell at index i of row r (i = size: its right end).
    std::vector<std::vector<int32_t>> point(size_t(program.rowCount));
    for (int32_t r = 0; r < program.rowCount; ++r) {
        const CLadderRow& row = *program.rows[size_t(r)];
        // Comment rows keep an empty point list, so the row indices of point still match those of
        // the program.
        if (!row.IsNormal()) continue;
        for (size_t i = 0; i <= row.cells.size(); ++i)
            point[size_t(r)].push_back(points.Add());
    }
    const std::vector<int32_t> network = NetworkOfRows(program);
    // Connector points by network and number, with how many ends and starts use them.
    struct Connector {
        int32_t point;
        int32_t ends = 0;
        int32_t starts = 0;
    };
    std::map<std::pair<int32_t, std::string>, Connector> connectors;
    auto connector = [&](int32_t r, const std::string& number) -> Connector& {
        // The 0 is only a placeholder. Point 0 is the rail, so a new entry must get its own point
        // at once or its connector would count as wired to the rail.
        auto [it, added] = connectors.try_emplace({network[size_t(r)], number}, Connector{0});
        if (added) it->second.point = points.Add();
        return it->second;
    };

    std::vector<Terminal> terminals;
    for (int32_t r = 0; r < program.rowCount; ++r) {
        const CLadderRow& row = *program.rows[size_t(r)];
        if (!row.IsNormal()) continue;
        const std::vector<int32_t>& at = point[size_t(r)];
        const int32_t n = row.CellCount();
        // Index 0 is the label column, so the rail meets the row at the left edge of index 1. This
        // also holds for continuation rows, where the start connector does not pass the rail on.
        if (n >= 2) points.Join(at[1], rail);
        for (int32_t i = 1; i < n;) {
            const CLadderCell& cell = *row.cells[size_t(i)];
            // These cells join nothing, so their left and right edges stay separate points.
            if (cell.kind == CellEmpty || cell.kind == CellLabel) {
                ++i;
                continue;
            }
            if (cell.kind == CellHorizontalLine) {
                points.Join(at[size_t(i)], at[size_t(i + 1)]);
                ++i;
                continue;
            }
            if (cell.kind == CellConnector) {
                Connector& c = connector(r, cell.text);
                // The position decides the role: at index 1 the connector starts a continuation
                // and feeds its right edge, anywhere else it ends a row part and takes its left
                // edge.
                if (i == 1) {
                    ++c.starts;
                    points.Join(at[2], c.point);
                } else {
                    ++c.ends;
                    points.Join(at[size_t(i)], c.point);
                }
                ++i;
                continue;
            }
            // An element: one cell, or a comparison or box from its head to its end.
            std::string name = CellName(cell);
            int32_t last = i;
            if (cell.kind == CellCompareHead || cell.kind == CellBoxHead) {
                // Stops at a closing end cell, at the row's end, at a cell of another family or at
                // a second head. A head at index 3 closed at index 5 gives terminals at edges 3
                // and 6, and the scan goes on at 6.
                while (last + 1 < n && !EndsElement(*row.cells[size_t(last)])) {
                    const CLadderCell& next = *row.cells[size_t(last + 1)];
                    if (FamilyHead(next.kind) != cell.kind || next.kind == cell.kind) break;
                    name += " " + CellName(next);
                    ++last;
                    // After the increment this is the edge between two cells of one element, where
                    // neither terminal lies. Later findings overwrite doubt, so it names just one
                    // of them.
                    if (row.LinkAt(last) != 0) out.doubt = "a link inside " + name;
                }
                if (!EndsElement(*row.cells[size_t(last)])) out.doubt = "an element without its end: " + name;
            } else if (FamilyHead(cell.kind)) {
                out.doubt = "an element without its head: " + name;
            }
            terminals.push_back({at[size_t(i)], name + " in"});
            terminals.push_back({at[size_t(last + 1)], name + " out"});
            i = last + 1;
        }
        // Links down to the next normal row; output comments lie in between.
        int32_t below = r + 1;
        // A block comment is not skipped: it is not a normal row, so the check below then drops
        // the links of this row.
        while (below < program.rowCount && program.rows[size_t(below)]->kind == RowOutputComment)
            ++below;
        if (below >= program.rowCount || !program.rows[size_t(below)]->IsNormal()) continue;
        const std::vector<int32_t>& down = point[size_t(below)];
        // A link sits on the left edge of its cell, hence the same index i in both rows. The size
        // check covers a shorter row below.
        for (size_t i = 0; i < row.cells.size(); ++i)
            if (row.cells[i]->verticalLink != 0 && i < down.size()) points.Join(at[i], down[i]);
    }
    for (const auto& [key, c] : connectors)
        if (c.ends > 1 || c.starts > 1) out.doubt = "the connector number " + key.second + " used twice";
    // A link that leaves a network through its last normal row.
    auto leaves = [&](const RowRange& range) {
        // Walks up past comment rows to the last normal row, which alone decides. A link there
        // counts only if the program has a row after the range.
        for (int32_t r = std::min(range.lastRow, program.rowCount - 1); r >= range.firstRow; --r) {
            const CLadderRow& row = *program.rows[size_t(r)];
            if (row.IsNormal()) return row.HasLink() && r + 1 < program.rowCount;
        }
        return false;
    };
    for (const CompiledNetwork& net : program.compiledNetworks)
        if (leaves(net.Range())) out.doubt = "a link leaves a network";
    for (const RowRange& range : program.networkRanges)
        if (leaves(range)) out.doubt = "a link leaves a network";

    std::map<int32_t, std::vector<std::string>> byPoint;
    // Must come after the last Join, since roots are final only then.
    for (const Terminal& t : terminals)
        byPoint[points.Find(t.point)].push_back(t.name);
    for (auto& [root, names] : byPoint) {
        // Sorted names give each pair one spelling, whatever order the cells were met in. Three
        // terminals A, B and C give A ~ B, A ~ C and B ~ C.
        std::sort(names.begin(), names.end());
        // The rail may have been hung under another root, so its root is looked up instead of
        // comparing with rail itself.
        if (root == points.Find(rail))
            for (const std::string& name : names)
                out.pairs.push_back("rail ~ " + name);
        for (size_t a = 0; a < names.size(); ++a)
            for (size_t b = a + 1; b < names.size(); ++b)
                out.pairs.push_back(names[a] + " ~ " + names[b]);
    }
    // The map runs in order of root numbers, which depend on the layout. Sorting removes that and
    // meets the precondition of std::set_difference.
    std::sort(out.pairs.begin(), out.pairs.end());
    return out;
}

std::string LostConnection(const LadderConnections& before, const LadderConnections& after) {
    std::vector<std::string> lost;
    // Counts repeats: a pair found twice before and once after is lost once. Pairs that are new in
    // after are ignored.
    std::set_difference(before.pairs.begin(), before.pairs.end(), after.pairs.begin(), after.pairs.end(),
                        std::back_inserter(lost));
    if (lost.empty()) return {};
    return lost.size() == 1 ? lost.front()
                            : lost.front() + " (and " + std::to_string(lost.size() - 1) + " more)";
}

} // namespace qv::test
