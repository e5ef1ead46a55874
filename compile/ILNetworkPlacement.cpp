// Pass 4: the rows of every network. The output branches are placed in
// order: the first at the top left, a branch that goes on after the previous
// outputs' condition where that condition's line ends, a branch read or
// popped from a branch point below the rows it branches from, any other in a
// new row. Each node places its sub-expression and the vertical links that
// join it; then the label, the network comments and the output comments get
// their places. The rows stay in the block until the last pass.
#include "compile/CBooleanToLadder.h"

#include <algorithm>

namespace qv {

// Turns the measured nodes of each network into rows of ladder cells. PlaceRoot picks a start cell
// for each root, PlaceNode recurses through the operands, and the end, last and bottom fields of a
// node carry its extent back to the caller. Two stacks link the roots: layoutPairs tells where the
// previous output ended, branchPairs holds the open branch points, so roots must be placed in list
// order. Column -1 is the label cell, entry 0 of a row, hence the + 1 in cell lookups. Node widths
// and block.columns must be known before placement starts.
std::unique_ptr<CLadderRow> CBooleanToLadder::NewNormalRow(int32_t cellCount) {
    if (checking && !spareRows.empty()) return ReuseSpareRow(cellCount);
    auto row = std::make_unique<CLadderRow>(program);
    row->kind = RowNormal;
    row->networkStartRow = -1;
    row->cells.reserve(size_t(std::max(cellCount, 0)));
    for (int32_t i = 0; i < cellCount; ++i)
        row->AppendEmptyCell();
    return row;
}

// Needs a non-empty spareRows, which NewNormalRow checks. The cells already in the row are kept
// and reset one by one, then the count is adjusted. A further field that placement writes must be
// reset here too, or its value would carry over from the row's previous use.
std::unique_ptr<CLadderRow> CBooleanToLadder::ReuseSpareRow(int32_t cellCount) {
    std::unique_ptr<CLadderRow> row = std::move(spareRows.back());
    spareRows.pop_back();
    // What the placement writes and reads of a row and its cells, back to
    // how a new row has it.
    row->ownerProgram = program;
    row->kind = RowNormal;
    row->networkStartRow = -1;
    row->outputCommentText.clear();
    row->blockCommentText.clear();
    const size_t count = size_t(std::max(cellCount, 0));
    if (row->cells.size() > count) row->cells.resize(count);
    for (size_t i = 0; i < row->cells.size(); ++i) {
        CLadderCell& cell = *row->cells[i];
        cell.kind = CellEmpty;
        cell.column = int32_t(i) - 1;
        cell.text.clear();
        cell.span = 1;
        cell.isLast = 0;
        cell.fullText.clear();
        cell.commentText.clear();
        cell.selected = 0;
        cell.verticalLink = 0;
    }
    while (row->cells.size() < count)
        row->AppendEmptyCell();
    return row;
}

// Rows are only ever appended, so asking for row 2 when one row exists adds two. The width comes
// from block.columns plus the label cell.
bool CBooleanToLadder::EnsureRows(NetworkBlock& block, int32_t row) {
    if (row < 0) return false;
    while (int32_t(block.blockRows.size()) <= row)
        block.blockRows.push_back(NewNormalRow(block.columns + 1));
    return true;
}

CLadderCell* CBooleanToLadder::CellAt(NetworkBlock& block, int32_t row, int32_t column) {
    if (row < 0 || size_t(row) >= block.blockRows.size()) return nullptr;
    return block.blockRows[size_t(row)]->CellAtIndex(column + 1);
}

// A link set in row r joins r to the row below it. An empty range succeeds before the sign check,
// so callers may pass a last row above the first when there is nothing to join, while a range of
// -1 to -1 is refused. Missing rows are created on the way.
bool CBooleanToLadder::SetVerticalLinks(NetworkBlock& block, int32_t column, int32_t firstRow,
                                        int32_t lastRow) {
    if (firstRow > lastRow) return true;
    if (firstRow < 0 || !EnsureRows(block, lastRow)) return false;
    for (int32_t r = firstRow; r <= lastRow; ++r) {
        // Entry column + 2: the link at the left edge of column + 1.
        CLadderCell* cell = CellAt(block, r, column + 1);
        if (!cell) return false;
        cell->verticalLink = 1;
    }
    return true;
}

int32_t CBooleanToLadder::PlaceNetworks() {
    for (auto& blockPtr : blocks) {
        NetworkBlock& block = *blockPtr;
        for (size_t i = 0; i < block.roots.size(); ++i)
            if (!PlaceRoot(block, i)) return 0;
        AddLabelAndComments(block);
    }
    return 1;
}

// Starts at the end column of the previous output and walks left along its horizontal line in the
// row above. It stops where column k - 1 holds something other than line, or where a vertical link
// at the left edge of k, in that row or the one over it, shows that a join is already there. The
// new branch goes into the row below that output.
int32_t CBooleanToLadder::ContinuationColumn(NetworkBlock& block, int32_t& row) const {
    const PositionPair pair = layoutPairs.back();
    row = pair.row;
    auto link = [&](int32_t r, int32_t index) {
        if (r < 0 || size_t(r) >= block.blockRows.size()) return 0;
        return block.blockRows[size_t(r)]->LinkAt(index);
    };
    for (int32_t k = pair.column; k >= 0; --k) {
        const CLadderCell* before = nullptr;
        if (pair.row - 1 >= 0 && size_t(pair.row - 1) < block.blockRows.size())
            before = block.blockRows[size_t(pair.row - 1)]->CellAtIndex(k);
        const bool stop = link(pair.row - 1, k + 1) == 1 || !before || before->kind != CellHorizontalLine ||
                          (pair.row >= 2 && link(pair.row - 2, k + 1) == 1);
        // Column 0 is moved to 1 because the joining link is drawn at the left edge of the
        // returned column and needs a cell of line in front of it.
        if (stop) return k == 0 ? 1 : k;
    }
    return -1;
}

// Searches upward from the bottom for the lowest row with anything to the right of the branch
// point and returns the row after it. With branchColumn 2 the branch starts in column 3: cells
// from column 3 on count, links only from the left edge of column 4 on. The link at the left edge
// of column 3 is left out, since it is the branch's own vertical line.
int32_t CBooleanToLadder::BranchRootRow(NetworkBlock& block, int32_t branchColumn) const {
    const int32_t columns = block.columns;
    for (int32_t j = int32_t(block.blockRows.size()) - 1; j >= 0; --j) {
        const CLadderRow& row = *block.blockRows[size_t(j)];
        const CLadderCell* at = row.CellAtIndex(branchColumn + 2);
        bool stop = (at && at->kind != CellEmpty) || row.LinkAt(branchColumn + 3) != 0;
        for (int32_t c = branchColumn + 2; !stop && c <= columns - 1; ++c) {
            const CLadderCell* cell = row.CellAtIndex(c + 1);
            stop = (cell && cell->kind != CellEmpty) || row.LinkAt(c + 1) != 0;
        }
        if (stop) return j + 1;
    }
    return 0;
}

bool CBooleanToLadder::PlaceRoot(NetworkBlock& block, size_t rootNumber) {
    const int32_t root = block.roots[rootNumber];
    if (root < 0 || size_t(root) >= block.nodes.size()) return false;
    int32_t column = 0;
    int32_t row = 0;
    if (rootNumber > 0) {
        // The node the root's expression begins with.
        int32_t d = root;
        // The guard ends the walk after about as many steps as there are nodes, so a reference
        // cycle cannot hang it.
        for (int32_t guard = 0; block.nodes[size_t(d)].IsRef(0) && guard <= int32_t(block.nodes.size());
             ++guard) {
            const int32_t next = block.nodes[size_t(d)].slotNode[0];
            if (next < 0 || size_t(next) >= block.nodes.size()) break;
            d = next;
        }
        const LogicNode& start = block.nodes[size_t(d)];
        const bool continuation = start.IsOperator(0, "(") && start.slotKind[1] != SlotKind::Empty &&
                                  start.slotKind[1] != SlotKind::Token;
        if (continuation && !layoutPairs.empty()) {
            column = ContinuationColumn(block, row);
        } else if ((start.IsOperator(0, "#") || start.IsOperator(0, "^")) && !branchPairs.empty()) {
            column = branchPairs.back().column + 1;
            row = BranchRootRow(block, branchPairs.back().column);
        } else {
            row = int32_t(block.blockRows.size());
        }
    }
    if (!PlaceNode(block, root, column, row)) return false;
    const LogicNode& placed = block.nodes[size_t(root)];
    // Stored as the row below the end, which is where a continuation starts. ContinuationColumn
    // therefore looks at pair.row - 1 for the line itself.
    layoutPairs.push_back({placed.endColumn, placed.endRow + 1});
    return true;
}

bool CBooleanToLadder::PlaceNode(NetworkBlock& block, int32_t index, int32_t column, int32_t row) {
    if (index < 0 || size_t(index) >= block.nodes.size()) return false;
    LogicNode& n = block.nodes[size_t(index)];
    auto takeEnd = [&n](const LogicNode& from) {
        n.endColumn = from.endColumn;
        n.endRow = from.endRow;
        n.lastColumn = from.lastColumn;
        n.lastRow = from.lastRow;
    };
    auto child = [&block](int32_t ref) -> const LogicNode& { return block.nodes[size_t(ref)]; };
    const int32_t count = n.SlotCount();
    if (count == 2) {
        n.startColumn = n.leftColumn = column;
        n.startRow = n.bottomRow = row;
    } else if (count == 3) {
        n.startColumn = column;
        n.startRow = row;
    }
    switch (count) {
    case 1:
        if (n.slotKind[0] == SlotKind::Token) return PlaceToken(block, n, n.slotToken[0], column, row);
        if (n.IsOperator(0, "#") || n.IsOperator(0, "^")) return PlaceBranchEnd(block, n, column, row);
        return false;
    case 2: {
        if (n.IsRef(0) && n.IsOperator(1, "$")) {
            if (!PlaceNode(block, n.slotNode[0], column, row)) return false;
            takeEnd(child(n.slotNode[0]));
            branchPairs.push_back({n.lastColumn - 1, n.lastRow});
            return true;
        }
        if (n.IsOperator(0, "(") && n.IsOperator(1, "$")) return PlaceRailBranch(block, n, column, row);
        if (n.slotKind[0] != SlotKind::Operator || !n.IsRef(1)) return false;
        const int32_t e = n.slotNode[1];
        if (n.slotOperator[0] != '%') {
            // A continuation: joined to the condition's line above it.
            if (column == 0) column = 1;
            // In row 0 there is no line above to join, so the range becomes -1 to -1 and the
            // placement fails.
            if (!SetVerticalLinks(block, column - 1, row - 1, row - 1)) return false;
        }
        if (!PlaceNode(block, e, column, row)) return false;
        takeEnd(child(e));
        return true;
    }
    case 3: {
        if (n.IsOperator(0, "(") && n.IsOperator(1, "&") && n.IsRef(2)) {
            if (column == 0) column = 1;
            if (!SetVerticalLinks(block, column - 1, row - 1, row - 1)) return false;
            if (!PlaceNode(block, n.slotNode[2], column, row)) return false;
            takeEnd(child(n.slotNode[2]));
            return true;
        }
        if (!n.IsRef(0) || n.slotKind[1] != SlotKind::Operator || !n.IsRef(2)) return false;
        const int32_t a = n.slotNode[0];
        const int32_t b = n.slotNode[2];
        const char op = n.slotOperator[1];
        if (op == '|') return PlaceParallel(block, index, column, row);
        if (op == '&') {
            if (!PlaceNode(block, a, column, row)) return false;
            // The right operand starts where the left one ended. If the left ends at column 2 in
            // row 0, the right begins at column 2 in row 0, even when the left is a parallel
            // reaching further down, because a parallel reports its upper branch's endRow.
            if (!PlaceNode(block, b, child(a).endColumn, child(a).endRow)) return false;
            const LogicNode& left = child(a);
            const LogicNode& right = child(b);
            n.leftColumn = left.leftColumn;
            // With a common start row the deeper operand decides: bottoms 0 and 1 give 1. A
            // parallel placed around this node puts its lower branch directly below this value, so
            // a result too small would let the two overlap.
            n.bottomRow =
                left.startRow == right.startRow ? std::max(left.bottomRow, right.bottomRow) : left.bottomRow;
            takeEnd(right);
            return true;
        }
        // Unlike the series case, the right operand goes into the row passed in rather than the
        // left one's end row, and endRow and bottomRow stay those of the left operand.
        if (op == '%') {
            if (!PlaceNode(block, a, column, row)) return false;
            n.leftColumn = child(a).leftColumn;
            n.bottomRow = child(a).bottomRow;
            if (!PlaceNode(block, b, child(a).endColumn, row)) return false;
            n.endColumn = child(b).endColumn;
            n.endRow = child(a).endRow;
            n.lastColumn = child(b).lastColumn;
            n.lastRow = child(b).lastRow;
            return true;
        }
        return false;
    }
    default:
        n.width = -1;
        return false;
    }
}

bool CBooleanToLadder::PlaceBranchEnd(NetworkBlock& block, LogicNode& node, int32_t column, int32_t row) {
    // Without a branch point to come from, or a row above that holds the
    // branched condition, the branch has no place.
    if (branchPairs.empty() || column < 0) return false;
    // Looks upward for the row the branch hangs from, the first with something on either side of
    // the branch edge. With row 3, row 2 empty there and a contact in row 1, j is 1 and links are
    // set in rows 1 and 2. The node itself takes no cell, so its end equals its start.
    int32_t j = row - 1;
    for (; j >= 0; --j) {
        const CLadderCell* left = CellAt(block, j, column - 1);
        const CLadderCell* at = CellAt(block, j, column);
        if (!left || !at) return false;
        if (left->kind != CellEmpty || at->kind != CellEmpty) break;
    }
    if (j < 0) return false;
    node.startColumn = node.endColumn = node.leftColumn = node.lastColumn = column;
    node.startRow = node.endRow = node.bottomRow = node.lastRow = row;
    if (!SetVerticalLinks(block, column - 1, j, row - 1)) return false;
    // Only the popping form drops the branch point; after a read it stays on top for the next
    // branch.
    if (node.IsOperator(0, "^")) branchPairs.pop_back();
    return true;
}

// At column 0 and row 0 the position is first moved to 1, 1, which puts the link in row 0 at the
// left edge of column 1 and a line in column 0. The end row then goes back to 0, so that what
// follows continues on the top row from column 1.
bool CBooleanToLadder::PlaceRailBranch(NetworkBlock& block, LogicNode& node, int32_t column, int32_t row) {
    const bool fromRail = column == 0;
    const bool onTop = row == 0;
    if (fromRail) column = 1;
    if (onTop) row = 1;
    if (!SetVerticalLinks(block, column - 1, row - 1, row - 1)) return false;
    node.endColumn = node.lastColumn = column;
    node.endRow = node.lastRow = row;
    if (fromRail && !FillHorizontalLine(block, node, 0, 0, row - 1)) return false;
    if (onTop) node.endRow = node.lastRow = row - 1;
    branchPairs.push_back({node.lastColumn - 1, int32_t(block.blockRows.size()) - 1});
    return true;
}

bool CBooleanToLadder::PlaceParallel(NetworkBlock& block, int32_t index, int32_t column, int32_t row) {
    const int32_t a = block.nodes[size_t(index)].slotNode[0];
    const int32_t b = block.nodes[size_t(index)].slotNode[2];
    if (a < 0 || b < 0 || size_t(a) >= block.nodes.size() || size_t(b) >= block.nodes.size()) return false;
    const size_t pairsBefore = branchPairs.size();
    if (!PlaceNode(block, a, column, row)) return false;
    const LogicNode& upper = block.nodes[size_t(a)];
    const int32_t lowerRow = upper.bottomRow + 1;
    // The lower branch is right-aligned with the upper one.
    const int32_t s = upper.endColumn - block.nodes[size_t(b)].width;
    int32_t lowerColumn = s;
    // A width may include the condition a node hangs from, which makes s fall left of the
    // parallel's start. The start column is used then, unless the upper branch left a branch point
    // on the stack; in that case s stands as long as it is not negative.
    if (s < column && branchPairs.size() == pairsBefore) {
        if (column < 0) return false;
        lowerColumn = column;
    } else if (s < 0) {
        return false;
    }
    if (!PlaceNode(block, b, lowerColumn, lowerRow)) return false;
    const LogicNode& top = block.nodes[size_t(a)];
    const LogicNode& bottom = block.nodes[size_t(b)];
    // The left side needs no link at column 0. Otherwise the links run from the start row to the
    // last row of the upper branch: with an upper branch in rows 0 to 1 and the lower in row 2,
    // rows 0 and 1 get one.
    if (lowerColumn > 0 && !SetVerticalLinks(block, lowerColumn - 1, row, top.bottomRow)) return false;
    const int32_t closing = top.endColumn >= bottom.endColumn ? top.endColumn - 1 : bottom.endColumn - 1;
    // Begins at the upper branch's lastRow, not its endRow, because a nested parallel has already
    // closed the rows above that. For three branches in rows 0, 1 and 2, the inner pair links row
    // 0 and the outer one row 1.
    if (!SetVerticalLinks(block, closing, top.lastRow, bottom.endRow - 1)) return false;
    LogicNode& n = block.nodes[size_t(index)];
    n.endColumn = std::max(top.endColumn, bottom.endColumn);
    n.endRow = top.endRow;
    n.leftColumn = std::min(top.leftColumn, bottom.leftColumn);
    n.bottomRow = bottom.bottomRow;
    n.lastColumn = std::max(top.lastColumn, bottom.lastColumn);
    n.lastRow = bottom.lastRow;
    return true;
}

// Runs after all roots of the network are placed, since the inserted rows shift the row numbers
// that nodes and both stacks refer to. The label goes first, while the front row is still a
// statement row and not a comment.
void CBooleanToLadder::AddLabelAndComments(NetworkBlock& block) {
    if (!block.label.empty()) {
        if (block.blockRows.empty()) {
            // A label without statements gets a row of the standard width.
            block.blockRows.push_back(NewNormalRow(kStandaloneColumns + 1));
        }
        CLadderCell& cell = *block.blockRows.front()->cells.front();
        cell.kind = CellLabel;
        cell.text = block.label;
        cell.commentText.clear();
        cell.span = 1;
        cell.isLast = 0;
        cell.column = -1;
    }
    // Walking backwards and inserting at the front keeps the comments in their original order.
    for (auto it = block.comments.rbegin(); it != block.comments.rend(); ++it) {
        auto row = std::make_unique<CLadderRow>(program);
        row->kind = RowBlockComment;
        row->blockCommentText = *it;
        row->networkStartRow = -1;
        block.blockRows.insert(block.blockRows.begin(), std::move(row));
    }
    for (size_t i = 0; i < block.blockRows.size(); ++i) {
        CLadderRow& row = *block.blockRows[i];
        if (row.outputCommentText.empty()) continue;
        auto comment = std::make_unique<CLadderRow>(program);
        comment->kind = RowOutputComment;
        comment->outputCommentText = std::move(row.outputCommentText);
        row.outputCommentText.clear();
        comment->networkStartRow = -1;
        block.blockRows.insert(block.blockRows.begin() + std::ptrdiff_t(i), std::move(comment));
        // The insertion pushed the current row to i + 1; this extra step passes over it.
        ++i;
    }
}

} // namespace qv
