// Splitting a network into blocks (rungs): a block comment or a label opens
// a block that the next element joins; rows held together by vertical links
// and an output comment with the row it stands above belong to one block.
#include "compile/CLadderCompiler.h"

namespace qv {

namespace {
constexpr int32_t kLabelInsideBlockError = 14;
constexpr int32_t kRowNotConnectedError = 16;
constexpr int32_t kCommentInsideBlockError = 23;
} // namespace

int32_t CLadderCompiler::SplitIntoBlocks(int32_t first, int32_t last) {
    blocks.clear();
    if (first < 0) first = 0;
    if (last >= program.rowCount) last = program.rowCount - 1;
    auto belongs = [this](int32_t r) { return !blocks.empty() && blocks.back().lastRow == r; };
    auto open = [this](int32_t r) {
        LadderBlock block;
        block.firstRow = r;
        block.lastRow = r;
        blocks.push_back(std::move(block));
    };
    auto extendTo = [&](int32_t r) {
        if (!blocks.empty()) blocks.back().lastRow = std::min(r, last);
    };

    // Kinds and links are read from a row's work copy, whose cells lie side
    // by side, wherever the copy holds the very cell of that index (a
    // widened row moved its last element); the link at the rail, which the
    // structure check cleared there, is the one kept aside.
    auto workRow = [this](int32_t r) -> const WorkRow& { return workRows[size_t(WorkRowOf(r))]; };
    auto copied = [](const CLadderRow& row, const WorkRow& work, int32_t g) {
        return work.cells[size_t(g)].source == row.cells[size_t(g)].get();
    };
    auto hasLabel = [&](const CLadderRow& row, const WorkRow& work) {
        return (copied(row, work, 0) ? work.cells[0].kind : row.cells[0]->kind) == CellLabel;
    };

    bool commentOpen = false;
    bool labelOpen = false;
    for (int32_t r = first; r <= last && !labelOpen; ++r) {
        const CLadderRow& row = *program.rows[size_t(r)];
        labelOpen = row.IsNormal() && !row.cells.empty() && hasLabel(row, workRow(r));
    }

    for (int32_t r = first; r <= last; ++r) {
        const CLadderRow& row = *program.rows[size_t(r)];
        if (row.kind == RowBlockComment) {
            if (commentOpen) {
                blocks.back().comments.push_back(row.blockCommentText);
                extendTo(r);
            } else if (belongs(r)) {
                return Fail(kCommentInsideBlockError, program.FirstNormalRowIn(r, program.rowCount - 1), -1);
            } else {
                open(r);
                blocks.back().comments.push_back(row.blockCommentText);
                commentOpen = true;
            }
            continue;
        }
        if (row.kind == RowOutputComment) {
            if (commentOpen || labelOpen) continue;
            if (belongs(r)) {
                extendTo(r + 1);
            } else {
                open(r);
                extendTo(r + 1);
            }
            continue;
        }
        if (row.cells.empty()) continue;
        const WorkRow& work = workRow(r);
        if (hasLabel(row, work)) {
            if (commentOpen) {
                extendTo(r);
                commentOpen = false;
            } else if (belongs(r)) {
                return Fail(kLabelInsideBlockError, row.rowNumber, -1);
            } else {
                open(r);
            }
            blocks.back().label = row.cells[0]->text;
            blocks.back().labelRow = r;
            labelOpen = true;
        }
        for (int32_t g = 1; g < row.CellCount(); ++g) {
            const WorkCell& copy = work.cells[size_t(g)];
            const bool same = copied(row, work, g);
            if (same ? !copy.IsEmpty() : row.cells[size_t(g)]->kind != CellEmpty) {
                if (!belongs(r)) {
                    if ((commentOpen || labelOpen) && !blocks.empty())
                        extendTo(r);
                    else
                        open(r);
                }
                // An element has been met: the comment or label no longer
                // waits for one.
                commentOpen = false;
                labelOpen = false;
            }
            if (same ? (g == 1 ? work.railLink : copy.link) : row.cells[size_t(g)]->verticalLink) {
                // A link before any element of the network still holds its
                // row to the next one.
                if (blocks.empty()) open(r);
                extendTo(r + 1);
                labelOpen = false;
                break;
            }
        }
    }

    for (LadderBlock& block : blocks) {
        block.firstWorkRow = WorkRowOf(block.firstRow);
        // A block that ends on a comment row ends with the normal row above it.
        const bool lastNormal = program.IsNormalRow(block.lastRow);
        block.lastWorkRow = WorkRowOf(block.lastRow) - (lastNormal ? 0 : 1);
    }
    return 1;
}

int32_t CLadderCompiler::CheckBlockRowsConnected(const LadderBlock& block) {
    const int32_t first = block.firstWorkRow, last = block.lastWorkRow;
    if (last <= first) return 1;
    // The rows reached from the first row through links at index 2 and up.
    auto linksDown = [this](int32_t w) {
        const WorkRow& row = workRows[size_t(w)];
        for (int32_t k = 2; k < maxCells; ++k)
            if (row.LinkAt(k)) return true;
        return false;
    };
    int32_t reachedEnd = first;
    while (reachedEnd < last && linksDown(reachedEnd))
        ++reachedEnd;
    for (int32_t w = reachedEnd + 1; w <= last; ++w)
        if (!IsRowEmpty(w)) return Fail(kRowNotConnectedError, workRows[size_t(first)].rowNumber, -1);
    return 1;
}

} // namespace qv
