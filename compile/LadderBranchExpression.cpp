// The infix expression of a block: a depth-first walk from the rail that
// writes each path's tokens once, "&" in series and "|" between the paths
// that join at a junction, groups around parallel paths, "%" before each
// output and the stack markers "$", "#" and "^" where a junction feeds
// branches that lead to different outputs.
#include "compile/CLadderCompiler.h"

#include <algorithm>

namespace qv {

namespace {
// Reported when "$" would be the first token of the expression in a program that is not an SFC
// block.
constexpr int32_t kRailBranchError = 2;
// A join or a stack marker that the walk cannot write.
constexpr int32_t kUnwritableBranchError = 24;
} // namespace

// True for a path that is a single output token and runs straight to the output junction; a
// contact before the output makes tokenCount 2 and the answer false. Adjacent paths of this kind
// share a segment, and they do not open a "$".
bool CLadderCompiler::OutputAloneToOutput(const JunctionNode& node) const {
    return node.rightJunction == OutputJunction() && node.tokenCount == 1 &&
           PathToken(node.firstToken).IsOutput();
}

// Empties the segment lists but keeps their node vectors, capacity included, for NodeList to use
// again. Each vector is cleared before it is stored, so that no old node index turns up in a new
// segment.
void CLadderCompiler::RecycleSegments() {
    for (std::vector<Segment>& list : segments) {
        for (Segment& segment : list) {
            segment.nodes.clear();
            m_spareNodeLists.push_back(std::move(segment.nodes));
        }
        list.clear();
    }
}

std::vector<int32_t> CLadderCompiler::NodeList(int32_t node) {
    std::vector<int32_t> nodes = TakeSpare(m_spareNodeLists);
    nodes.push_back(node);
    return nodes;
}

// Groups the outgoing paths of each junction before the output into segments and lays out the
// reached flags. BuildExpression reads both, so this must run before the walk and again after the
// junctions change. Despite the name, stackRecord is not touched here.
int32_t CLadderCompiler::BuildStackRecord() {
    const int32_t output = OutputJunction();
    RecycleSegments();
    segments.resize(junctions.size());
    reachedAt.resize(junctions.size());
    size_t nodes = 0;
    // One flat list holds the flags of all junctions: sizes 2, 3 and 1 give the starts 0, 2 and 5
    // and six flags.
    for (size_t j = 0; j < junctions.size(); ++j) {
        reachedAt[j] = nodes;
        nodes += junctions[j].size();
    }
    reached.assign(nodes, 0);
    for (int32_t j = 0; j < output; ++j) {
        std::vector<Segment>& list = segments[size_t(j)];
        int32_t aloneRun = -1; // the segment of the output-only paths just before
        // Paths to the same inner junction share one segment even when other paths lie between
        // them; output-only paths share one only while they are adjacent. Nodes 0 to 3 leading to
        // junction 3, a lone output, a lone output and junction 3 give the segments {0, 3} and {1,
        // 2}.
        for (int32_t k = 0; k < int32_t(junctions[size_t(j)].size()); ++k) {
            const JunctionNode& node = Node(j, k);
            if (!node.HasRight()) continue;
            const int32_t target = node.rightJunction;
            if (target != output) {
                aloneRun = -1;
                auto same = std::find_if(list.begin(), list.end(),
                                         [&](const Segment& s) { return s.target == target; });
                if (same != list.end()) {
                    same->nodes.push_back(k);
                    continue;
                }
                // The key comes from node 0 of the target, so it is the same for every path into
                // that junction. A path to the output junction takes the row of the output node it
                // enters instead.
                list.push_back({NodeList(k), node.row, target, Node(target, 0).firstKey, false});
                continue;
            }
            const bool alone = OutputAloneToOutput(node);
            if (alone && aloneRun >= 0) {
                list[size_t(aloneRun)].nodes.push_back(k);
                continue;
            }
            list.push_back({NodeList(k), node.row, output, Node(output, node.rightNode).row, alone});
            aloneRun = alone ? int32_t(list.size()) - 1 : -1;
        }
    }
    return 1;
}

// The result is an index into the junction's segments, not a key. It is -1 for a node without a
// right link, since such a node is put in no segment; position is then left unwritten.
int32_t CLadderCompiler::FindBranchKey(int32_t junction, int32_t node, int32_t* position) const {
    const std::vector<Segment>& list = segments[size_t(junction)];
    for (int32_t s = 0; s < int32_t(list.size()); ++s) {
        const std::vector<int32_t>& nodes = list[size_t(s)].nodes;
        auto it = std::find(nodes.begin(), nodes.end(), node);
        if (it == nodes.end()) continue;
        if (position) *position = int32_t(it - nodes.begin());
        return s;
    }
    return -1;
}

bool CLadderCompiler::LaterSegmentLeadsElsewhere(int32_t junction, int32_t segment) const {
    const std::vector<Segment>& list = segments[size_t(junction)];
    if (segment < 0) return false;
    for (size_t t = size_t(segment) + 1; t < list.size(); ++t)
        if (list[t].FirstKey() != list[size_t(segment)].FirstKey()) return true;
    return false;
}

// openDepth stays right only while parentheses are added here; code that takes a token off infix
// directly has to put the same token back.
void CLadderCompiler::Write(ExprToken token) {
    if (token == ExprMark{'('}) ++openDepth;
    if (token == ExprMark{')'}) --openDepth;
    infix.push_back(token);
}

// With keepLast the ")" tokens go in before the last token written: two levels too deep, "x y"
// becomes "x ) ) y". That token bypasses Write, so it is not counted twice in openDepth.
void CLadderCompiler::CloseGroupsTo(int32_t depth, bool keepLast) {
    if (keepLast && !infix.empty()) {
        const ExprToken last = infix.back();
        infix.pop_back();
        while (openDepth > depth)
            Write(')');
        infix.push_back(last);
        return;
    }
    while (openDepth > depth)
        Write(')');
}

// The newest record wins when a junction has several; without a record the depth is 0, which
// closes every open group.
int32_t CLadderCompiler::GroupDepthOf(int32_t junction) const {
    for (size_t i = groupRecords.size(); i-- > 0;)
        if (groupRecords[i].junction == junction) return groupRecords[i].depth;
    return 0;
}

JoinRecord* CLadderCompiler::FindJoinRecord(int32_t junction) {
    for (JoinRecord& record : joinRecords)
        if (record.junction == junction) return &record;
    return nullptr;
}

// Returns 1 after "#" or "^", when the caller adds "&"; 0 after "$" or no marker; and -1 when the
// junction is already on top of the stack at its node 0. Three branches to three different outputs
// get "$", "#" and "^" in turn, so the nodes must come in ascending order.
int32_t CLadderCompiler::PlaceBranchMarker(int32_t e, int32_t i) {
    const JunctionNode& node = Node(e, i);
    // A node without a path is no branch.
    if (!node.HasRight()) return 0;
    const int32_t segment = FindBranchKey(e, i, nullptr);
    if (!stackRecord.empty() && stackRecord.back() == e) {
        if (i == 0) return -1;
        // The nearest earlier node with a path decides: when both lead to the same first output,
        // the branches belong together and no marker goes between them.
        int32_t previous = i - 1;
        while (previous >= 0 && !Node(e, previous).HasRight())
            --previous;
        if (previous >= 0) {
            const int32_t before = FindBranchKey(e, previous, nullptr);
            if (before >= 0 && segment >= 0 &&
                segments[size_t(e)][size_t(before)].FirstKey() ==
                    segments[size_t(e)][size_t(segment)].FirstKey())
                return 0;
        }
        // "^" also pops the junction, so that an outer junction is on top again when its own next
        // branch is placed.
        if (!LaterSegmentLeadsElsewhere(e, segment)) {
            Write('^');
            stackRecord.pop_back();
        } else {
            Write('#');
        }
        return 1;
    }
    if (!OutputAloneToOutput(node) && LaterSegmentLeadsElsewhere(e, segment)) {
        Write('$');
        stackRecord.push_back(e);
    }
    return 0;
}

// Writes path s of junction d and, if that path completes its target, everything to the right of
// the target by recursion. While the target still waits for other paths, it stops after "|" and
// the caller's next path continues the expression, so the nodes of d are taken in ascending order.
// A result of 0 means that the error is already set.
int32_t CLadderCompiler::BuildExpression(int32_t d, int32_t s) {
    const JunctionNode& node = Node(d, s);
    if (!node.HasRight()) return 1;
    const int32_t output = OutputJunction();
    // Trailing nodes without a path return early and would never reach the closing step, so the
    // last node with a path has to do it.
    const int32_t lastOfD = [&] {
        int32_t last = int32_t(junctions[size_t(d)].size()) - 1;
        while (last > 0 && !Node(d, last).HasRight())
            --last;
        return last;
    }();
    int32_t position = 0;
    const int32_t u = FindBranchKey(d, s, &position);
    const std::vector<Segment>& list = segments[size_t(d)];

    // 1. Groups opened before the path: a later segment that meets this one
    // again on its way to the same output.
    if (s == 0) groupRecords.push_back({d, openDepth});
    if (u >= 0 && position == 0 && u + 1 < int32_t(list.size()) &&
        list[size_t(u + 1)].FirstKey() == list[size_t(u)].FirstKey()) {
        const Segment& own = list[size_t(u)];
        bool opened = false;
        // This "(" already serves the next segment, so the loop below starts one segment further
        // on.
        if (s == 0 && !infix.empty() && infix.back() == ExprMark{'&'} &&
            list[size_t(u + 1)].entryRow != own.entryRow) {
            Write('(');
            opened = true;
        }
        for (size_t t = size_t(u) + 1 + (opened ? 1 : 0); t < list.size(); ++t) {
            const Segment& later = list[t];
            if (s == 0 ? later.entryRow == own.entryRow : later.entryRow <= own.entryRow) break;
            // Follows the later segment's first path from junction to junction until the top row
            // of one equals this segment's entry row: the two meet there, which takes one "(". A
            // top row further down, or a node with no path onward, ends the search without one.
            int32_t jj = d, nn = later.nodes.front();
            while (Node(jj, nn).HasRight()) {
                const int32_t tj = Node(jj, nn).rightJunction, tn = Node(jj, nn).rightNode;
                const int32_t top = junctions[size_t(tj)].front().row;
                if (top == own.entryRow) {
                    Write('(');
                    break;
                }
                if (top > own.entryRow || !Node(tj, tn).HasRight()) break;
                jj = tj;
                nn = tn;
            }
        }
    }

    // 2. The further paths of this segment join it at the same junction.
    if (u >= 0 && position == 0 && list[size_t(u)].target != output)
        for (size_t i = 1; i < list[size_t(u)].nodes.size(); ++i)
            Write('(');

    // 3. The path's tokens.
    const bool innerToOutput = d != 0 && node.rightJunction == output;
    for (int32_t i = 0; i < node.tokenCount; ++i) {
        const ExprToken token = PathToken(node.firstToken + i);
        // An output ends the path: "%" takes the place of "&" and tokens after it are not written.
        // Contacts a and b and output o from the rail give "a & b % o".
        if (token.IsOutput()) {
            Write('%');
            Write(token);
            break;
        }
        if (i > 0 || innerToOutput) Write('&');
        Write(token);
    }

    // 4. The join at the target.
    const int32_t t = node.rightJunction;
    const int32_t entered = node.rightNode;
    const size_t reachedFrom = reachedAt[size_t(t)];
    reached[reachedFrom + size_t(entered)] = 1;
    // Nodes at which no element arrives are not waited for, since no path would ever mark them.
    bool complete = true;
    for (size_t k = 0; k < junctions[size_t(t)].size(); ++k)
        if (junctions[size_t(t)][k].element && !reached[reachedFrom + k]) complete = false;

    // 5. Closing a parallel group.
    if (entered != 0 && t != output && !infix.empty()) {
        // Looks back for the "|" that this path is the right side of, skipping closed groups.
        // Paths a, b and c entering nodes 0, 1 and 2 give "((a|", "((a|b)|" and "((a|b)|c)". An
        // unmatched "(" met first means that an inner group is still open, so the ")" is owed
        // until the join completes.
        int32_t nesting = 0;
        bool stopped = false;
        for (size_t i = infix.size(); i-- > 0;) {
            const ExprToken token = infix[i];
            if (token == ExprMark{')'}) {
                ++nesting;
            } else if (token == ExprMark{'('}) {
                if (--nesting < 0) {
                    if (JoinRecord* record = FindJoinRecord(t)) ++record->owed;
                    stopped = true;
                    break;
                }
            } else if (token == ExprMark{'|'} && nesting == 0) {
                if (complete) {
                    JoinRecord* record = FindJoinRecord(t);
                    if (!record) return FailExpression(kUnwritableBranchError);
                    // Write does not touch joinRecords, so the pointer holds until the erase
                    // below.
                    for (int32_t owed = record->owed; owed > 0; --owed)
                        Write(')');
                    joinRecords.erase(joinRecords.begin() + (record - joinRecords.data()));
                }
                Write(')');
                stopped = true;
                break;
            }
        }
        if (!stopped)
            if (JoinRecord* record = FindJoinRecord(t)) ++record->owed;
    }

    if (t != output) {
        if (!complete) {
            // 7. One alternative of a join still waiting for its other paths.
            if (s == lastOfD) CloseGroupsTo(GroupDepthOf(d), false);
            Write('|');
            if (!FindJoinRecord(t)) joinRecords.push_back({t, 0});
            return 1;
        }
        // 6. The join is complete: on from the target junction.
        const std::vector<Segment>& next = segments[size_t(t)];
        const JunctionNode& tHead = Node(t, 0);
        // A single segment to the output is one path or a run of lone outputs, so its branches
        // need no stack markers.
        if (next.size() == 1 && Node(t, next[0].nodes.front()).rightJunction == output) {
            const int32_t before = openDepth;
            for (int32_t k : next[0].nodes)
                if (!BuildExpression(t, k)) return 0;
            CloseGroupsTo(before, false);
        } else if (next.size() == 1 && next[0].nodes.size() == 1 && !tHead.HasTokens() &&
                   tHead.rightJunction != output) {
            // The junction's only path is empty and would write no "&" itself, so it is written
            // here when parallel paths follow.
            if (tHead.HasRight()) {
                const std::vector<Segment>& further = segments[size_t(tHead.rightJunction)];
                if (further.size() == 1 && further[0].nodes.size() > 1) Write('&');
            }
            const int32_t before = openDepth;
            if (!BuildExpression(t, 0)) return 0;
            CloseGroupsTo(before, false);
            return 1;
        } else {
            if (node.HasTokens()) Write('&');
            int32_t remembered = -1;
            for (int32_t k = 0; k < int32_t(junctions[size_t(t)].size()); ++k) {
                const int32_t marker = PlaceBranchMarker(t, k);
                if (marker < 0) return FailExpression(kUnwritableBranchError);
                if (marker == 1) Write('&');
                // "$" can only come first when nothing was written on the way from the rail to
                // this junction. The branch holds a work row, so the real row number is looked up
                // for the error.
                if (!infix.empty() && infix.front() == ExprMark{'$'} &&
                    program.programKind != ProgramSfcBlock) {
                    const JunctionNode& branch = Node(t, k);
                    return Fail(kRailBranchError, workRows[size_t(branch.row)].rowNumber, branch.cell);
                }
                if (remembered < 0) remembered = openDepth;
                if (!BuildExpression(t, k)) return 0;
            }
            if (remembered >= 0) CloseGroupsTo(remembered, true);
        }
    }

    // 8. The last branch of d closes the groups opened since d's first one.
    if (s == lastOfD) CloseGroupsTo(GroupDepthOf(d), true);
    return 1;
}

} // namespace qv
