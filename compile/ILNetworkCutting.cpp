// Pass 1: where one ladder network ends and the next begins. The lines are
// read once; an output closes the network unless a branch point is open or
// another output follows, an LD after an output opens the next one, a
// standalone instruction forms a network of its own, and an AND, ANB or INV
// without a block of its own joins the network to the previous one. Then the
// steps are numbered, the MPS/MPP balance is checked and each block's
// expression nodes are built.
#include "compile/CBooleanToLadder.h"
#include "compile/ILStatementClass.h"
#include "core/il/CBooleanProgram.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

namespace {

// Tests the prefix only, so comparisons such as LD= and DLD= count as well.
bool IsLdStatement(std::string_view text) {
    return StartsWith(text, "LD") || StartsWith(text, "DLD");
}

} // namespace

// The order matters: numbering marks blocks as failed, which node building carries on, and it
// empties mpsStack, which holds line numbers while cutting but node numbers while building. The
// result is 0 only for an MPP without its MPS; other failures show on the blocks alone.
int32_t CBooleanToLadder::SplitNetworks() {
    CutNetworks();
    const int32_t result = NumberSteps();
    BuildBlockNodes();
    return result;
}

void CBooleanToLadder::CutNetworks() {
    FreeBlocks();
    ResetNetworkWork();
    ldStack.clear();
    networkStart.clear();
    if (statements) lines = *statements;
    // Has to come before the lines are classified, because it changes their texts and the stored
    // mnemonic lengths are later applied to those texts.
    AttachStatementComments();

    continuesPrevious = 0;
    // The first line that belongs to no block yet; closing a block moves it on.
    int32_t pendingStart = 0;
    const int32_t count = int32_t(lines.size());

    // Per line: the next real statement after it (count when none) and how
    // a statement line reads.
    std::vector<int32_t> nextReal(size_t(count), count);
    lineClasses.assign(size_t(count), LineClass{});
    for (int32_t i = count - 1, next = count; i >= 0; --i) {
        const TextEntry& line = lines[size_t(i)];
        // Stored before next is updated, so a line never names itself. For LD X0, NOP, OUT Y0 and
        // a comment, the entries are 2, 2, 4, 4, where 4 is the count and means none.
        nextReal[size_t(i)] = next;
        if (line.kind != BoolRowStatement) continue;
        LineClass& read = lineClasses[size_t(i)];
        read.label = IsLabelLine(line);
        read.real = !read.label && line.text != "NOP";
        if (read.real) next = i;
        std::string_view mnemonic;
        read.output = ClassifyStatement(line.text, read.instrClass, mnemonic);
        read.mnemonicLength = uint32_t(mnemonic.size());
    }
    auto isOutput = [this](int32_t i) { return lineClasses[size_t(i)].output; };
    int32_t previousStatement = -1; // the nearest statement before i that is not NOP

    for (int32_t i = 0; i < count; ++i) {
        const TextEntry& line = lines[size_t(i)];
        if (line.kind == BoolRowBlockComment) {
            networkComments.push_back({line.text, i});
            continue;
        }
        if (lineClasses[size_t(i)].label) {
            // The name ends before a ';', or is the whole text without one. The label also becomes
            // the previous statement, so an LD after it does not look back to an output before it.
            labels.push_back({line.text.substr(0, line.text.find(';')), i});
            previousStatement = i;
            continue;
        }
        if (!lineClasses[size_t(i)].real) continue;

        const bool output = isOutput(i);
        const bool standalone = output && FindStandaloneInstruction(MnemonicOf(i)) >= 0;
        const int32_t next = nextReal[size_t(i)];
        const bool nextIsOutput = next < count && isOutput(next);
        const bool previousIsOutput = previousStatement >= 0 && isOutput(previousStatement);
        // True when the newest block ends on the line directly above, which leaves nothing pending
        // before this one.
        const bool closedJustBefore = !blocks.empty() && blocks.back()->lastStatement == i - 1;
        const std::string& text = line.text;

        if (standalone) {
            const bool firstBlock = blocks.empty();
            if (!closedJustBefore) {
                // Pending statements get their own block first, while the NOPs and block comments
                // right above the instruction stay with it. With statements on 0 and 1, a comment
                // on 2 and the instruction on 3, the blocks are 0 to 1 and 2 to 3.
                const int32_t end = WalkBackEnd(i - 1, pendingStart);
                if (end != pendingStart) ClosePending(end, pendingStart);
            }
            TrackLine(i);
            auto block = std::make_unique<NetworkBlock>();
            block->firstStatement = pendingStart;
            block->lastStatement = ExtendOverTrailingLines(i);
            block->standalone = firstBlock ? 1 : 0;
            pendingStart = block->lastStatement + 1;
            blocks.push_back(std::move(block));
            ldStack.clear();
            // In LD X0, MPS, AND X1, OUT Y0, MPP, AND X2, OUT Y1 the first OUT still finds the MPS
            // open, so the network closes only at the second.
            networkStart.clear();
        } else if (output && mpsStack.empty() && !nextIsOutput) {
            TrackLine(i);
            ClosePending(ExtendOverTrailingLines(i) + 1, pendingStart);
        } else if (IsLdStatement(text) && previousIsOutput && !closedJustBefore) {
            // If only NOPs or block comments lie between a closed network and this LD, the end
            // equals pendingStart and no empty block is made. The LD is tracked after closing,
            // since closing clears ldStack and would lose it.
            const int32_t end = WalkBackEnd(i - 1, pendingStart);
            if (end != pendingStart) ClosePending(end, pendingStart);
            TrackLine(i);
        } else if (StartsWith(text, "INV") && !blocks.empty() &&
                   (previousIsOutput ||
                    (previousStatement >= 0 && StartsWith(lines[size_t(previousStatement)].text, "MPS")))) {
            TrackLine(i);
            // Only a note for later: the join takes place when this network is closed.
            continuesPrevious = 1;
        } else {
            TrackLine(i);
        }
        previousStatement = i;
    }

    SplitTail();
}

// Appends each output comment to the nearest statement above it. The comment lines stay in the
// list, so line numbers do not shift; a comment before the first statement is attached to nothing.
void CBooleanToLadder::AttachStatementComments() {
    int32_t lastStatement = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == BoolRowStatement)
            lastStatement = int32_t(i);
        else if (lines[i].kind == BoolRowOutputComment && lastStatement >= 0)
            lines[size_t(lastStatement)].text += lines[i].text;
    }
}

// Returns the end as one past the last line to keep, or pendingStart when only NOPs and block
// comments are found. Other comment kinds stop the walk and so stay with the statement above them.
int32_t CBooleanToLadder::WalkBackEnd(int32_t from, int32_t pendingStart) const {
    for (int32_t j = from; j >= pendingStart; --j) {
        const TextEntry& line = lines[size_t(j)];
        if (line.kind == BoolRowBlockComment || IsNop(line)) continue;
        return j + 1;
    }
    return pendingStart;
}

// Returns the last line itself, not one past it. A block comment stops the extension, so it goes
// to the network that follows.
int32_t CBooleanToLadder::ExtendOverTrailingLines(int32_t last) const {
    while (size_t(last) + 1 < lines.size()) {
        const TextEntry& next = lines[size_t(last) + 1];
        if (next.kind != BoolRowDeviceComment && next.kind != BoolRowOutputComment && !IsNop(next)) break;
        ++last;
    }
    return last;
}

// The end is exclusive, and pendingStart is moved to it for the caller.
void CBooleanToLadder::ClosePending(int32_t end, int32_t& pendingStart) {
    auto block = std::make_unique<NetworkBlock>();
    block->firstStatement = pendingStart;
    block->lastStatement = end - 1;
    pendingStart = end;
    if (continuesPrevious) {
        if (!blocks.empty() && blocks.back()->standalone != 1) {
            // The new block takes over the previous one's start and replaces it: 0 to 3 and 4 to 6
            // become a single block 0 to 6.
            block->firstStatement = blocks.back()->firstStatement;
            blocks.pop_back();
        }
        continuesPrevious = 0;
    }
    blocks.push_back(std::move(block));
    // An LD block that no ANB or ORB joined to the network starts a network
    // of its own.
    if (!ldStack.empty() && !networkStart.empty() && ldStack.back() != networkStart.front()) {
        NetworkBlock& closed = *blocks.back();
        const int32_t ld = ldStack.back();
        if (ld > closed.firstStatement && ld <= closed.lastStatement) {
            auto rest = std::make_unique<NetworkBlock>();
            rest->firstStatement = ld;
            rest->lastStatement = closed.lastStatement;
            closed.lastStatement = ld - 1;
            blocks.push_back(std::move(rest));
        }
    }
    ldStack.clear();
    networkStart.clear();
}

void CBooleanToLadder::SplitTail() {
    const int32_t last = int32_t(lines.size()) - 1;
    if (!blocks.empty() && blocks.back()->lastStatement < last) {
        auto tail = std::make_unique<NetworkBlock>();
        tail->firstStatement = blocks.back()->lastStatement + 1;
        tail->lastStatement = last;
        // A tail without real content becomes a block of its own that has not failed, unless it
        // was noted as going on from the previous network, in which case that block is extended
        // over it.
        if (IsRangeEmpty(tail->firstStatement, last)) {
            if (continuesPrevious) {
                blocks.back()->lastStatement = last;
                tail.reset();
                continuesPrevious = 0;
            }
        } else {
            tail->failed = 1; // statements that no output closed
        }
        if (tail) blocks.push_back(std::move(tail));
    } else if (blocks.empty() && last >= 0) {
        // No block was closed at all, so the whole list becomes one. An empty list gets no block.
        auto whole = std::make_unique<NetworkBlock>();
        whole->firstStatement = 0;
        whole->lastStatement = last;
        whole->failed = IsRangeEmpty(0, last) ? 0 : 1;
        blocks.push_back(std::move(whole));
    }
    ldStack.clear();
    networkStart.clear();
}

// Steps run on across the blocks, and the MPS/MPP balance is checked within each block alone. An
// MPP without an MPS fails the block and the result; an MPS left open fails only the block.
int32_t CBooleanToLadder::NumberSteps() {
    int32_t result = 1;
    int32_t step = 0;
    for (auto& block : blocks) {
        mpsStack.clear();
        block->firstStep = step;
        for (int32_t j = block->firstStatement; j <= block->lastStatement; ++j) {
            const TextEntry& line = lines[size_t(j)];
            if (line.kind != BoolRowStatement) continue;
            step += line.stepCount;
            if (line.text == "MPS") {
                mpsStack.push_back(j);
            } else if (line.text == "MPP") {
                if (mpsStack.empty()) {
                    block->failed = 1;
                    result = 0;
                } else {
                    mpsStack.pop_back();
                }
            }
        }
        // Inclusive: two statements of one step each give 0 to 1, and the next block starts at 2.
        // A block without steps ends one below its start.
        block->lastStep = step - 1;
        if (!mpsStack.empty()) block->failed = 1;
    }
    ldStack.clear();
    mpsStack.clear();
    networkStart.clear();
    return result;
}

void CBooleanToLadder::BuildBlockNodes() {
    for (size_t b = 0; b < blocks.size(); ++b) {
        NetworkBlock& block = *blocks[b];
        bool failed = block.failed == 1;
        // The previous block took the node list away: a statement makes a
        // leaf and mostly one node joining it, so room for two per statement
        // spares the list's regrowth (each move of a node moves its texts).
        nodes.reserve(2 * size_t(std::max(0, block.lastStatement - block.firstStatement + 1)));
        for (int32_t j = block.firstStatement; j <= block.lastStatement; ++j) {
            if (!lineClasses[size_t(j)].real) continue; // no statement, a NOP or a label
            // A statement that cannot be built marks the block as failed, but the rest are still
            // added.
            if (!AddLineNode(j, int32_t(b))) failed = true;
        }
        // Nodes refer to each other by index, so the references stay valid after the move. The
        // reset then gives the next block empty stacks and an empty node list.
        block.nodes = std::move(nodes);
        block.roots = rootNodes;
        ResetNetworkWork();
        block.failed = failed ? 1 : 0;
    }
}

// The view points into the line's text and holds only while that text is unchanged.
std::string_view CBooleanToLadder::MnemonicOf(int32_t line) const {
    return std::string_view(lines[size_t(line)].text).substr(0, lineClasses[size_t(line)].mnemonicLength);
}

int32_t CBooleanToLadder::TrackStack(const std::string& text, int32_t index) {
    int32_t instrClass = InstrKind::Block;
    std::string_view mnemonic;
    ClassifyStatement(text, instrClass, mnemonic);
    return TrackMnemonic(mnemonic, instrClass, index);
}

int32_t CBooleanToLadder::TrackLine(int32_t line) {
    return TrackMnemonic(MnemonicOf(line), lineClasses[size_t(line)].instrClass, line);
}

// Follows the open LD blocks and branch points without building nodes. Returns 0 when a connecting
// instruction finds nothing to join or take up, and 1 otherwise, also for instructions it does not
// track.
int32_t CBooleanToLadder::TrackMnemonic(std::string_view mnemonic, int32_t instrClass, int32_t index) {
    if (mnemonic.empty()) return 1;
    if (IsContactClass(instrClass)) {
        if (StartsWith(mnemonic, "LD") || StartsWith(mnemonic, "DLD")) {
            ldStack.push_back(index);
            // Keeps only the first LD of the network, which closing compares with the LD left
            // open.
            if (networkStart.empty()) networkStart.push_back(index);
        } else if (StartsWith(mnemonic, "AND") || StartsWith(mnemonic, "DAND") || mnemonic == "ANI") {
            // After an STL statement the step contact stands for the missing LD.
            if (ldStack.empty() && !(!blocks.empty() && LastLineBeginsWithStl(*blocks.back())))
                continuesPrevious = 1;
        }
        return 1;
    }
    if (mnemonic == "ORB") {
        if (ldStack.empty()) return 0;
        // ORB makes one block of two, so one entry goes and the earlier LD stands for both.
        ldStack.pop_back();
        return 1;
    }
    if (mnemonic == "ANB") {
        if (ldStack.empty()) return 0;
        // With two open blocks ANB joins them here. With only one, the partner is the step contact
        // after an STL, and the LD stays; otherwise it lies in the previous network, which this
        // one then has to join.
        if (ldStack.size() >= 2) {
            ldStack.pop_back();
        } else if (blocks.empty() || !LastLineBeginsWithStl(*blocks.back())) {
            ldStack.pop_back();
            continuesPrevious = 1;
        }
        return 1;
    }
    if (mnemonic == "MPS") {
        mpsStack.push_back(index);
        return 1;
    }
    if (mnemonic == "MPP") {
        if (mpsStack.empty()) return 0;
        mpsStack.pop_back();
        return 1;
    }
    return 1;
}

bool CBooleanToLadder::LastLineBeginsWithStl(const NetworkBlock& block) const {
    const TextEntry& last = lines[size_t(block.lastStatement)];
    return last.kind == BoolRowStatement && StartsWith(last.text, "STL");
}

// NOP, END and block comments do not count as content, and a range whose first line lies after its
// last is empty too.
bool CBooleanToLadder::IsRangeEmpty(int32_t first, int32_t last) const {
    for (int32_t j = first; j <= last; ++j) {
        const TextEntry& line = lines[size_t(j)];
        if (line.kind == BoolRowBlockComment || BeginsWithPOrI(line.text) || line.text == "NOP" ||
            line.text == "END")
            continue;
        return false;
    }
    return true;
}

} // namespace qv
