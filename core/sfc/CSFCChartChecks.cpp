// The structure checks of a chart: the initial step, the conditions of the
// transitions, the divergence and convergence lines, their pairing and
// their nesting. A failing check writes the first failure into the error
// slot where it knows the cell.
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCChart.h"

namespace qv {

namespace {

bool IsDivergenceRecord(const SFCBranchRecord& record) {
    return record.branchKind == SfcBranch::SelectionDivergence ||
           record.branchKind == SfcBranch::ParallelDivergence;
}

// The pieces that may follow the left end of a line of that kind: the joined
// piece, the passing piece and the right end.
struct LinePieces {
    int32_t joined;
    int32_t passing;
    int32_t end;
};

// The passing kind is the same for both directions of a line, so the set is chosen by branch kind.
// Parallel convergence is the default case; callers must hand in one of the four branch kinds.
LinePieces PiecesOfBranch(int32_t branchKind) {
    switch (branchKind) {
    case SfcBranch::SelectionDivergence:
        return {SfcKind::SelectionJoinedBelow, SfcKind::SelectionPassing, SfcKind::SelectionRightEndDown};
    case SfcBranch::SelectionConvergence:
        return {SfcKind::SelectionJoinedAbove, SfcKind::SelectionPassing, SfcKind::SelectionRightEndUp};
    case SfcBranch::ParallelDivergence:
        return {SfcKind::ParallelJoinedBelow, SfcKind::ParallelPassing, SfcKind::ParallelRightEndDown};
    default:
        return {SfcKind::ParallelJoinedAbove, SfcKind::ParallelPassing, SfcKind::ParallelRightEndUp};
    }
}

} // namespace

void CSFCChart::ResetCheckState() {
    errorSlot = SfcErrorSlot{};
    m_steps.clear();
    orderRecords.clear();
    branchRecords.clear();
}

// The stages run in this order because PairBranches works on the records of BuildBranchRecords,
// and CheckBranchNesting on the partners PairBranches enters; the first failure ends the chain. Go
// by the result, not by the error slot: a chart without an initial step returns 1 with the slot
// filled.
int32_t CSFCChart::CheckBranchStructure() {
    errorSlot = SfcErrorSlot{};
    orderRecords.clear();
    branchRecords.clear();
    // A chart without an initial step at its top is accepted here.
    if (!CheckInitialStep()) return 1;
    return BuildBranchRecords() && PairBranches() && CheckBranchNesting() ? 1 : 0;
}

// Looks at column 1 of the first existing row, whatever its number, so a chart whose rows start at
// 4 passes with its initial step there. An empty cell fails like any other kind.
int32_t CSFCChart::CheckInitialStep() {
    const int32_t first = GetFirstRowNumber();
    const CSFCElement* element = GetElement(first, 1);
    if (element && element->kind == SfcKind::InitialStep) return 1;
    errorSlot = {SfcError::Structure, first, 1};
    return 0;
}

int32_t CSFCChart::CheckTransitionConditions() {
    for (const CSFCRow* row : m_rows)
        for (const auto& element : row->Elements()) {
            if (element->kind != SfcKind::Transition) continue;
            const CLadderProgram* condition = element->GetLadderBlock();
            // One non-empty list is enough: a transition fails when it has no ladder block or when
            // both lists of that block are empty.
            if (condition && !(condition->compiledNetworks.empty() && condition->networkRanges.empty()))
                continue;
            errorSlot = {SfcError::Structure, row->number, element->column};
            return 0;
        }
    return 1;
}

int32_t CSFCChart::BuildBranchRecords() {
    branchRecords.clear();
    // r is an index into m_rows, not a row number, and lines in the topmost row are not recorded.
    // Going down the rows puts the records in row order, which PairBranches needs when it seeks
    // convergences among the later records.
    for (size_t r = 1; r < m_rows.size(); ++r) {
        const CSFCRow& row = *m_rows[r];
        int32_t scannedTo = 0;
        for (const auto& element : row.Elements()) {
            if (element->column <= scannedTo) continue;
            const int32_t kind = element->kind;
            if (kind != SfcKind::SelectionLeftEnd && kind != SfcKind::ParallelLeftEnd) continue;
            // A left end has the same kind in both directions, so its flow role alone tells
            // divergence from convergence.
            const bool convergence = element->flowRole == SfcFlow::Convergence;
            SFCBranchRecord record;
            if (kind == SfcKind::SelectionLeftEnd)
                record.branchKind =
                    convergence ? SfcBranch::SelectionConvergence : SfcBranch::SelectionDivergence;
            else
                record.branchKind =
                    convergence ? SfcBranch::ParallelConvergence : SfcBranch::ParallelDivergence;
            record.row = row.number;
            record.startColumn = element->column;
            const LinePieces pieces = PiecesOfBranch(record.branchKind);
            // The walk has no column limit: it ends at the matching right end, or fails at a gap
            // or a foreign piece. With the left end in column 1, a passing piece in 2, a joined
            // piece in 3 and the right end in 4, joinedColumns becomes {3} and endColumn 4.
            for (int32_t column = element->column + 1;; ++column) {
                const CSFCElement* next = row.FindElement(column);
                if (!next) return 0;
                if (next->kind == pieces.joined) {
                    record.joinedColumns.push_back(column);
                } else if (next->kind == pieces.end) {
                    record.endColumn = column;
                    break;
                } else if (next->kind != pieces.passing) {
                    return 0;
                }
            }
            scannedTo = record.endColumn;
            branchRecords.push_back(std::move(record));
        }
    }
    return 1;
}

int32_t CSFCChart::PairBranches() {
    // No record means that no left end was recorded, so a line piece found now belongs to no
    // complete line and fails the check.
    if (branchRecords.empty()) {
        for (const CSFCRow* row : m_rows)
            for (const auto& element : row->Elements())
                if (SfcKind::IsLinePiece(element->kind)) return 0;
        return 1;
    }
    // Every cell of the column from row 'from' to row 'to' is occupied; the
    // first empty one gets code 2.
    auto columnOccupied = [this](int32_t column, int32_t from, int32_t to) {
        for (int32_t row = from; row <= to; ++row)
            if (!GetElement(row, column)) {
                errorSlot = {SfcError::Structure, row, column};
                return false;
            }
        return true;
    };
    for (size_t d = 0; d < branchRecords.size(); ++d) {
        if (!IsDivergenceRecord(branchRecords[d])) continue;
        // Relies on SfcBranch numbering a convergence one above its divergence; CheckBranchNesting
        // goes back by subtracting 1.
        const int32_t convergenceKind = branchRecords[d].branchKind + 1;
        for (size_t c = d + 1; c < branchRecords.size(); ++c) {
            if (branchRecords[c].branchKind != convergenceKind) continue;
            const int32_t from = branchRecords[d].row;
            // The convergence's own row is left out: for a divergence in row 2 and a convergence
            // in row 6, rows 2 to 5 are examined.
            const int32_t to = branchRecords[c].row - 1;
            columnOccupied(branchRecords[c].startColumn, from, to);
            if (!columnOccupied(branchRecords[c].endColumn, from, to)) continue;
            // Partners are indexes into branchRecords, entered on both sides, so the list must not
            // be reordered or shortened afterwards. A line can gain several partners.
            branchRecords[d].partners.push_back(int32_t(c));
            branchRecords[c].partners.push_back(int32_t(d));
        }
    }
    return 1;
}

// A divergence is tested against lines of the other structure that start in the right-end column
// of its convergence; a convergence needs a divergence that names it as partner. A divergence
// without partners passes.
int32_t CSFCChart::CheckBranchNesting() {
    // The record of the line whose left end stands at (row, column); -1 when none.
    auto recordAt = [this](int32_t row, int32_t column) {
        for (size_t i = 0; i < branchRecords.size(); ++i)
            if (branchRecords[i].row == row && branchRecords[i].startColumn == column) return int32_t(i);
        return -1;
    };
    for (size_t i = 0; i < branchRecords.size(); ++i) {
        const SFCBranchRecord& record = branchRecords[i];
        if (IsDivergenceRecord(record)) {
            const bool selection = record.branchKind == SfcBranch::SelectionDivergence;
            const int32_t innerLeftEnd = selection ? SfcKind::ParallelLeftEnd : SfcKind::SelectionLeftEnd;
            const int32_t code =
                selection ? SfcError::ParallelLeavesSelection : SfcError::SelectionLeavesParallel;
            for (int32_t partner : record.partners) {
                const SFCBranchRecord& convergence = branchRecords[size_t(partner)];
                const int32_t column = convergence.endColumn;
                const int32_t first = record.row + 1;
                const int32_t last = convergence.row - 1;
                for (int32_t row = first; row <= last; ++row) {
                    const CSFCElement* element = GetElement(row, column);
                    if (!element || element->kind != innerLeftEnd) continue;
                    const int32_t inner = recordAt(row, column);
                    if (inner < 0 || branchRecords[size_t(inner)].partners.empty()) continue;
                    const SFCBranchRecord& innerPartner =
                        branchRecords[size_t(branchRecords[size_t(inner)].partners.front())];
                    // Example: a selection runs from row 2 to a convergence in row 9, so first is
                    // 3 and last is 8. A parallel line starting in row 6 of that column, whose
                    // first partner stands in row 11 and further left, leaves the selection: the
                    // check fails with ParallelLeavesSelection at row 6.
                    const bool outside = innerPartner.row < first || innerPartner.row > last;
                    if (outside && innerPartner.startColumn < column) {
                        errorSlot = {code, row, column};
                        return 0;
                    }
                }
            }
            continue;
        }
        const int32_t divergenceKind = record.branchKind - 1;
        bool paired = false;
        for (const SFCBranchRecord& other : branchRecords)
            if (other.branchKind == divergenceKind)
                for (int32_t partner : other.partners)
                    if (partner == int32_t(i)) paired = true;
        if (!paired) return 0;
    }
    return 1;
}

} // namespace qv
