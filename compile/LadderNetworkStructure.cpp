// The first check of a network before it is split into rungs: elements and
// vertical links that lead nowhere, a second transition output, and outputs
// that stand where they may not: an unconditional instruction behind
// contacts, or an ordinary output fed straight from the rail outside an STL
// step. The last two are recorded and reported by the first rung that
// reaches the branch check.
#include "compile/CLadderCompiler.h"

#include <array>
#include <string_view>

namespace qv {

namespace {

constexpr int32_t kOpenCircuitError = 0;
constexpr int32_t kSecondTransitionError = 20;
constexpr int32_t kRailFedOutputError = 21;
constexpr int32_t kConditionalFlowError = 22;

// The instructions that take no input condition.
constexpr std::array<std::string_view, 13> kFlowMnemonics = {
    "SRET", "IRET", "EI", "DI", "FEND", "FOR", "NEXT", "STL", "RET", "MCR", "SMCR", "JCR", "END"};

int32_t FindFlowMnemonic(std::string_view text) {
    const std::string_view word = text.substr(0, text.find(' '));
    for (size_t i = 0; i < kFlowMnemonics.size(); ++i)
        if (word == kFlowMnemonics[i]) return int32_t(i);
    return -1;
}

// The index of the last cell of the comparison contact whose head is at k.
int32_t CompareEnd(const WorkRow& row, int32_t k) {
    for (int32_t i = k + 1; i < int32_t(row.cells.size()); ++i) {
        const WorkCell& cell = row.cells[size_t(i)];
        if (cell.kind == CellCompareEnd && cell.isLast) return i;
        if (cell.kind != CellCompareMiddle && cell.kind != CellCompareEnd) return i - 1;
    }
    return int32_t(row.cells.size()) - 1;
}

} // namespace

int32_t CLadderCompiler::CheckNetworkStructure(int32_t first, int32_t last) {
    const int32_t n = maxCells;
    const int32_t w1 = WorkRowOf(first);
    const int32_t w2 = std::min(WorkRowOf(last), int32_t(workRows.size()) - 1);
    if (w1 > w2) return 1;

    // A link at the left rail connects nothing.
    for (int32_t e = w1; e <= w2; ++e)
        workRows[size_t(e)].cells[1].link = 0;

    if (IsSfcBlock(1)) {
        bool seen = false;
        for (int32_t e = w1; e <= w2; ++e) {
            const WorkCell& output = workRows[size_t(e)].cells[size_t(n - 1)];
            if (output.kind != CellSingleInstruction || output.Text() != "TRAN") continue;
            if (seen) return Fail(kSecondTransitionError, workRows[size_t(e)].rowNumber, n - 1);
            seen = true;
        }
    }

    // In a step action, the rows linked together from the block's first row
    // stand in the step itself.
    linkedRows = -1;
    const bool action = IsSfcBlock(2);
    if (action && w1 == 0) {
        linkedRows = 0;
        auto linksDown = [&](int32_t e) {
            for (int32_t k = 2; k < n; ++k)
                if (workRows[size_t(e)].LinkAt(k)) return true;
            return false;
        };
        while (linkedRows < w2 && linksDown(linkedRows))
            ++linkedRows;
    }
    auto inLinkedRows = [&](int32_t e) { return linkedRows >= 0 && e <= linkedRows; };

    for (int32_t e = w1; e <= w2; ++e) {
        const WorkRow& row = workRows[size_t(e)];
        const WorkRow* above = WorkRowAbove(e);
        const WorkRow* below = e + 1 < int32_t(workRows.size()) ? &workRows[size_t(e + 1)] : nullptr;
        auto emptyAt = [](const WorkRow* r, int32_t k) { return !r || r->cells[size_t(k)].IsEmpty(); };
        for (int32_t k = 1; k < n; ++k) {
            // A link that ends in nothing.
            if (k > 1 && row.LinkAt(k) && emptyAt(&row, k - 1) && emptyAt(&row, k) && emptyAt(below, k - 1) &&
                emptyAt(below, k) && !(below && below->LinkAt(k)))
                return Fail(kOpenCircuitError, row.rowNumber, k - 1);
            const WorkCell& cell = row.cells[size_t(k)];
            if (cell.IsEmpty()) continue;

            if (k == n - 1) {
                int32_t at = k;
                if (cell.kind == CellBoxEnd)
                    while (at > 1 && row.cells[size_t(at)].kind != CellBoxHead)
                        --at;
                const bool flow = FindFlowMnemonic(row.cells[size_t(at)].Text()) >= 0;
                bool direct = true;
                for (int32_t i = 1; i < at && direct; ++i)
                    direct =
                        row.cells[size_t(i)].kind == CellHorizontalLine && row.cells[size_t(i)].link == 0;
                if (!direct) {
                    if (action && inLinkedRows(e)) continue;
                    if (flow) {
                        deferredError = 1;
                        Fail(kConditionalFlowError, row.rowNumber, at);
                        return 1;
                    }
                    inStl = 0;
                } else if (StlBoxAbove(w1)) {
                    inStl = 1;
                } else if (action && ((w1 == 0 && inLinkedRows(e)) || (w1 != 0 && inStl))) {
                    inStl = 1;
                } else {
                    inStl = 0;
                    if (!flow) {
                        deferredError = 1;
                        Fail(kRailFedOutputError, row.rowNumber, at);
                        return 1;
                    }
                }
                continue;
            }

            if (k == 1) {
                if (cell.kind == CellCompareHead) k = CompareEnd(row, k);
                if (k + 1 < n && emptyAt(&row, k + 1) && !(above && above->LinkAt(k + 1)))
                    return Fail(kOpenCircuitError, row.rowNumber, k);
                continue;
            }

            const int32_t head = k;
            if (cell.kind == CellCompareHead) k = CompareEnd(row, k);
            const bool emptyBefore = emptyAt(&row, head - 1);
            const bool emptyAfter = k + 1 >= n || emptyAt(&row, k + 1);
            if (emptyBefore && emptyAfter && !(above && (above->LinkAt(head) || above->LinkAt(k + 1))))
                return Fail(kOpenCircuitError, row.rowNumber, k - 1);
        }
    }
    return 1;
}

} // namespace qv
