// Pass 2: every P or I label and every network comment goes onto the network
// it heads. Two labels in a row give the first a network of its own; a label
// or a network comment standing inside a network marks it as not drawable,
// as does a network that does not end in an output.
#include "compile/CBooleanToLadder.h"
#include "compile/ILStatementClass.h"
#include "core/il/CBooleanProgram.h"

namespace qv {

int32_t CBooleanToLadder::AttachLabels() {
    for (const StatementNote& label : labels)
        AttachLabel(label);
    for (const StatementNote& comment : networkComments)
        AttachNetworkComment(comment);
    for (auto& block : blocks) {
        if (!block->roots.empty()) {
            int32_t j = block->lastStatement;
            while (j >= block->firstStatement && !IsRealStatement(lines[size_t(j)]) &&
                   !IsLabelLine(lines[size_t(j)]))
                --j;
            int32_t instrClass = InstrKind::Block;
            std::string_view mnemonic;
            if (j < block->firstStatement || !ClassifyStatement(lines[size_t(j)].text, instrClass, mnemonic))
                block->failed = 1;
        } else if (!IsRangeEmpty(block->firstStatement, block->lastStatement)) {
            block->failed = 1;
        }
    }
    return 1;
}

int32_t CBooleanToLadder::StepsOfLines(int32_t first, int32_t last) const {
    int32_t steps = 0;
    for (int32_t j = first; j <= last; ++j)
        if (lines[size_t(j)].kind == BoolRowStatement) steps += lines[size_t(j)].stepCount;
    return steps;
}

bool CBooleanToLadder::LabelFollows(const NetworkBlock& block, int32_t line) const {
    for (int32_t j = line + 1; j <= block.lastStatement; ++j) {
        const TextEntry& next = lines[size_t(j)];
        if (IsNop(next) || next.kind == BoolRowBlockComment) continue;
        return BeginsWithPOrI(next.text);
    }
    return false;
}

bool CBooleanToLadder::CommentFollowsLabel(const NetworkBlock& block, int32_t line) const {
    bool comment = false;
    for (int32_t j = line + 1; j <= block.lastStatement; ++j) {
        const TextEntry& next = lines[size_t(j)];
        if (IsNop(next)) continue;
        if (next.kind == BoolRowBlockComment) {
            comment = true;
            continue;
        }
        return comment;
    }
    return false;
}

bool CBooleanToLadder::IsRealBeforeLabel(const NetworkBlock& block, int32_t line) const {
    for (int32_t j = line - 1; j >= block.firstStatement; --j) {
        const TextEntry& before = lines[size_t(j)];
        if (IsNop(before)) continue;
        return before.kind != BoolRowBlockComment && !BeginsWithPOrI(before.text);
    }
    return false;
}

void CBooleanToLadder::AttachLabel(const StatementNote& label) {
    const int32_t g = label.index;
    for (size_t b = 0; b < blocks.size(); ++b) {
        NetworkBlock& block = *blocks[b];
        if (!block.Holds(g)) continue;
        auto labelBlock = std::make_unique<NetworkBlock>();
        labelBlock->label = label.text;
        if (g == 0) {
            if (lines.size() == 1 || !LabelStandsAlone(block, g)) {
                block.label = label.text;
                return;
            }
            labelBlock->firstStatement = 0;
            labelBlock->lastStatement = 0;
            labelBlock->firstStep = block.firstStep;
            labelBlock->lastStep = block.firstStep + 1;
            block.firstStatement += 1;
            block.firstStep += 1;
        } else {
            if (block.LineCount() > 1 && g != block.firstStatement && IsRealBeforeLabel(block, g)) {
                block.failed = 1; // a label inside a network
                return;
            }
            if (!LabelStandsAlone(block, g)) {
                block.label = label.text;
                return;
            }
            int32_t s = g - 1;
            while (s >= block.firstStatement &&
                   (IsNop(lines[size_t(s)]) || lines[size_t(s)].kind == BoolRowBlockComment))
                --s;
            if (s >= block.firstStatement) {
                // An element before the label (INV, PLS ... also begin with I
                // or P): the label stands inside the network, whose lines
                // must not be cut off from every block.
                block.failed = 1;
                return;
            }
            labelBlock->firstStatement = s + 1;
            labelBlock->lastStatement = g;
            labelBlock->firstStep = block.firstStep;
            labelBlock->lastStep = block.firstStep + StepsOfLines(s + 1, g);
            block.firstStatement = g + 1;
            block.firstStep = labelBlock->lastStep;
        }
        blocks.insert(blocks.begin() + std::ptrdiff_t(b), std::move(labelBlock));
        return;
    }
}

void CBooleanToLadder::AttachNetworkComment(const StatementNote& comment) {
    const int32_t h = comment.index;
    for (auto& blockPtr : blocks) {
        NetworkBlock& block = *blockPtr;
        if (!block.Holds(h)) continue;
        if (h > 0 && block.LineCount() > 1 && h != block.firstStatement) {
            int32_t j = h - 1;
            while (j > block.firstStatement && IsNop(lines[size_t(j)]))
                --j;
            const TextEntry& before = lines[size_t(j)];
            if (before.kind != BoolRowBlockComment && !IsNop(before)) {
                block.failed = 1; // comments must come before the label and the statements
                return;
            }
        }
        block.comments.push_back(comment.text);
        return;
    }
}

} // namespace qv
