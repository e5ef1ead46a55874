// The checker's rules on blocks opened and closed in pairs (FOR and NEXT,
// MPS and MPP, MC and MCR, STL and RET) and on jumps into, out of or across
// them.
#include "compile/CBooleanChecker.h"

#include "compile/ILStatementWords.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

namespace {

// Not only for jumps: CheckMasterControl also uses it for a level out of sequence, and
// CheckStepLadder for an STL that no RET follows.
constexpr int32_t kCodeBadJump = 10;
constexpr int32_t kCodeMasterControl = 11;
constexpr int32_t kCodeEndInJump = 12;
constexpr int32_t kCodeForNext = 13;
constexpr int32_t kCodeStepLadder = 14;
constexpr int32_t kCodeBranchStack = 22;

// These two limits bound the stacks of open rows: a 17th open FOR and a 9th open MPS are reported
// and not pushed.
constexpr size_t kMaxForDepth = 16;
constexpr size_t kMaxMpsDepth = 8;
constexpr int32_t kMaxMcLevel = 7;
constexpr int32_t kMaxStlRun = 8;
constexpr int32_t kStlBlocksClosedByRet = 8;

// The nesting level of MC Nn and MCR Nn.
int32_t MasterControlLevel(std::string_view text) {
    // The letter before the number is skipped, so N3 gives 3; a statement without an operand
    // counts as level 0.
    const std::string_view operand = StatementFirstOperand(text);
    return operand.empty() ? 0 : AtoI(operand.substr(1));
}

} // namespace

// Keeps the rows of the open FOR statements, innermost last, and lets each NEXT close the
// innermost. Program ends, labels and step or master control statements are errors while a loop is
// open, but they do not close it, so the scan goes on with the same loops.
void CBooleanChecker::CheckForNext() {
    std::vector<int32_t> loops;
    for (int32_t row = 0; row < RowCount(); ++row) {
        if (!IsStatement(row)) continue;
        const std::string_view mnemonic = MnemonicAt(row);
        if (mnemonic == "FOR") {
            // A FOR that is not pushed leaves its NEXT to close the loop around it: 17 nested
            // pairs give one error at the 17th FOR and one at the last NEXT.
            if (loops.size() < kMaxForDepth)
                loops.push_back(row);
            else
                AddError(kCodeForNext, row);
        } else if (mnemonic == "NEXT") {
            if (loops.empty())
                AddError(kCodeForNext, row);
            else
                loops.pop_back();
        } else if (mnemonic == "STL" || mnemonic == "RET" || mnemonic == "MC" || mnemonic == "MCR" ||
                   mnemonic == "IRET" || mnemonic == "FEND" || mnemonic == "END" || mnemonic == "SRET" ||
                   IsInterruptLabel(mnemonic) || IsCalledPLabel(mnemonic)) {
            if (!loops.empty()) AddError(kCodeForNext, row);
        } else if ((mnemonic == "CJ" || mnemonic == "CJP") && !loops.empty()) {
            // A jump may move within the innermost loop and the loops inside it.
            if (!IsTargetInsideBlock(loops.back() + 1, "FOR", "NEXT", StatementFirstOperand(TextAt(row))))
                AddError(kCodeBadJump, row);
        }
    }
    for (auto it = loops.rbegin(); it != loops.rend(); ++it)
        AddError(kCodeForNext, *it);
}

// Same scheme as CheckForNext, with MPS and MPP and at most 8 deep. MRD only reads the saved
// result, so it needs an open MPS but closes nothing.
void CBooleanChecker::CheckStackInstructions() {
    std::vector<int32_t> pushes;
    for (int32_t row = 0; row < RowCount(); ++row) {
        if (!IsStatement(row)) continue;
        const std::string_view mnemonic = MnemonicAt(row);
        if (mnemonic == "MPS") {
            if (pushes.size() < kMaxMpsDepth)
                pushes.push_back(row);
            else
                AddError(kCodeBranchStack, row);
        } else if (mnemonic == "MPP") {
            if (pushes.empty())
                AddError(kCodeBranchStack, row);
            else
                pushes.pop_back();
        } else if (mnemonic == "MRD" && pushes.empty()) {
            AddError(kCodeBranchStack, row);
        }
    }
    for (auto it = pushes.rbegin(); it != pushes.rend(); ++it)
        AddError(kCodeBranchStack, *it);
}

// Follows the open MC levels on a stack that starts at N0 and rises by one. With N0, N1 and N2
// open, MCR N1 leaves only N0. An MC N2 straight inside N0 skips a level and is an error.
void CBooleanChecker::CheckMasterControl() {
    struct OpenLevel {
        int32_t level;
        int32_t row;
    };
    std::vector<OpenLevel> open;
    // The rule stops at its first error, except for a jump out of a block.
    for (int32_t row = 0; row < RowCount(); ++row) {
        if (!IsStatement(row)) continue;
        const std::string_view text = TrimBlanks(TextAt(row));
        const std::string_view mnemonic = StatementMnemonic(text);
        if (mnemonic == "MC") {
            const int32_t level = MasterControlLevel(text);
            if (!open.empty() && (level > kMaxMcLevel || level != open.back().level + 1)) {
                AddError(kCodeBadJump, row);
                return;
            }
            if (open.empty() && level != 0) {
                AddError(kCodeMasterControl, row);
                return;
            }
            open.push_back({level, row});
        } else if (mnemonic == "MCR") {
            const int32_t level = MasterControlLevel(text);
            if (open.empty()) {
                AddError(kCodeMasterControl, row);
                return;
            }
            // MCR N2 with N1 innermost would close a level that is not open.
            if (level > open.back().level) {
                AddError(kCodeBadJump, row);
                return;
            }
            // MCR Nn closes level n and every level opened inside it.
            while (!open.empty() && open.back().level >= level)
                open.pop_back();
        } else if (!open.empty() &&
                   (IsInterruptLabel(mnemonic) || IsCalledPLabel(mnemonic) || mnemonic == "IRET" ||
                    mnemonic == "SRET" || mnemonic == "FEND" || mnemonic == "END")) {
            AddError(kCodeMasterControl, row);
            return;
        } else if (!open.empty() && (mnemonic == "CJ" || mnemonic == "CJP")) {
            if (!IsTargetBeforeClose(open.back().row, "MCR", StatementFirstOperand(text)))
                AddError(kCodeBadJump, row);
        }
    }
    // One error, at the innermost MC, stands for all blocks still open.
    if (!open.empty()) AddError(kCodeMasterControl, open.back().row);
}

// Gathers labels and jumps first, as a label may stand before or after its jump, then checks the
// rows strictly between each pair. A block that opens there and closes elsewhere would be entered
// or left halfway.
void CBooleanChecker::CheckJumpRanges() {
    std::vector<std::pair<int32_t, std::string_view>> labels;
    std::vector<std::pair<int32_t, std::string_view>> jumps;
    for (int32_t row = 0; row < RowCount(); ++row) {
        if (!IsStatement(row)) continue;
        const std::string_view text = TrimBlanks(TextAt(row));
        const std::string_view mnemonic = StatementMnemonic(text);
        if (mnemonic.starts_with('P') && IsValidLabel(mnemonic)) labels.emplace_back(row, mnemonic);
        if (mnemonic == "CJ" || mnemonic == "CJP") jumps.emplace_back(row, StatementFirstOperand(text));
    }
    for (const auto& [jump, target] : jumps) {
        int32_t label = -1;
        // With a label defined twice, the first one in list order counts.
        for (const auto& [row, name] : labels) {
            if (name == target) {
                label = row;
                break;
            }
        }
        if (label < 0) continue; // an undefined label is the pointer-label rule's
        // A backward jump from row 20 to row 5 covers rows 6 to 19, the same as a forward jump
        // from 5 to 20.
        const int32_t first = std::min(jump, label);
        const int32_t rangeEnd = std::max(jump, label);
        // Blocks found closed for this jump; each jump starts afresh, so that
        // a close found for an earlier jump cannot hide its own.
        int32_t nextRow = -1;
        int32_t mcrRow = -1;
        // A block that opens inside the range must close inside it too.
        const auto closes = [&](int32_t open, std::string_view close, int32_t& remembered) {
            // Each close serves one block only: with the NEXT at row 6 remembered, a FOR at row 4
            // searches from row 7, and a FOR at row 8 from row 9.
            const int32_t from = (remembered != -1 && remembered > open) ? remembered + 1 : open + 1;
            if (FindWordInRangeAt(from, rangeEnd, close, remembered)) return;
            AddError(kCodeBadJump, open);
        };
        for (int32_t row = first + 1; row < rangeEnd; ++row) {
            if (!IsStatement(row)) continue;
            const std::string_view mnemonic = StatementMnemonic(TrimBlanks(TextAt(row)));
            if (mnemonic == "END") {
                AddError(kCodeEndInJump, row);
            } else if (mnemonic == "FOR") {
                closes(row, "NEXT", nextRow);
            } else if (mnemonic == "STL") {
                // One RET may close several STL, so no row is remembered here and they may all
                // find the same one.
                if (!FindWordInRange(row + 1, rangeEnd, "RET")) AddError(kCodeBadJump, row);
            } else if (mnemonic == "IRET" || mnemonic == "SRET" || IsInterruptLabel(mnemonic) ||
                       IsCalledPLabel(mnemonic)) {
                AddError(kCodeBadJump, row);
            } else if (mnemonic == "MC") {
                closes(row, "MCR", mcrRow);
            }
        }
    }
}

// Holds the rows of the steps not yet closed. The contents of a step are checked only when a RET
// closes it, over the rows between the STL and that RET.
void CBooleanChecker::CheckStepLadder() {
    std::vector<int32_t> steps;
    int32_t run = 0;
    int32_t lastStl = -1;
    for (int32_t row = 0; row < RowCount(); ++row) {
        if (!IsStatement(row)) continue;
        const std::string_view mnemonic = StatementMnemonic(TrimBlanks(TextAt(row)));
        if (mnemonic == "STL") {
            steps.push_back(row);
            lastStl = row;
            // Any other statement sets the run back to 0, so only STL written directly one after
            // another count; the ninth of them is the first reported.
            if (++run > kMaxStlRun) AddError(kCodeStepLadder, row);
            continue;
        }
        run = 0;
        if (mnemonic != "RET") continue;
        lastStl = -1;
        if (steps.empty()) AddError(kCodeStepLadder, row);
        // With ten steps open, a RET closes the newest eight and leaves two for a later RET. A row
        // inside several steps is looked at once for each.
        for (int32_t closed = 0; closed < kStlBlocksClosedByRet && !steps.empty(); ++closed) {
            const int32_t stl = steps.back();
            steps.pop_back();
            for (int32_t inside = stl + 1; inside < row; ++inside) {
                if (!IsStatement(inside)) continue;
                const std::string_view word = StatementMnemonic(TrimBlanks(TextAt(inside)));
                if (word == "MC" || word == "MCR" || word == "IRET" || word == "FEND" || word == "END" ||
                    word == "SRET" || IsInterruptLabel(word) || IsCalledPLabel(word)) {
                    AddError(kCodeStepLadder, inside);
                } else if (word == "CJ" || word == "CJP" || (word.starts_with('P') && IsJumpLabel(word))) {
                    AddError(kCodeBadJump, inside);
                }
            }
        }
    }
    // Still set when no RET follows the last STL; that STL alone is reported, whatever the number
    // of open steps.
    if (lastStl != -1) AddError(kCodeBadJump, lastStl);
}

} // namespace qv
