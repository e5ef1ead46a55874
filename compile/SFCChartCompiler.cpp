/*
 * Compiles a chart in two passes over shared chart state: the walk fills orderRecords, and the
 * output reads them back level by level and appends text lines to m_steps. Run holds the required
 * order, since the walk looks up the branch records built before it and the output relies on the
 * order numbers that the walk assigned and evened out at convergences. EmitLevel pairs each step
 * with the record below it, and ClassifyStepExit picks the emitter that writes them. Emitters
 * reach the element blocks through EmitBlock, which compiles a block, copies its statements and
 * notes their index range on the element. A return of 0 stops the whole compile.
 */
#include "compile/SFCChartCompiler.h"

#include "compile/CBooleanToLadder.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/CVorbixLib.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCRow.h"

#include <algorithm>

namespace qv {

namespace {

// These are the two kinds that open a section with "STL S" and that a transition activates with
// "SET S".
bool IsSfcStepKind(int32_t kind) {
    return kind == SfcKind::InitialStep || kind == SfcKind::Step;
}

} // namespace

// Returns 0 so that a caller can write the slot and give up in one statement. A later call
// overwrites the slot, so callers must pass the 0 on at once for the first cell to stay reported.
int32_t SFCChartCompiler::Fail(int32_t code, int32_t row, int32_t column) {
    m_chart.errorSlot = {code, row, column};
    return 0;
}

int32_t SFCChartCompiler::Run() {
    m_chart.ResetCheckState();
    // Row number 0 means there is no row to start from. The compile then stops with 0 and no cell
    // is written here.
    const int32_t first = m_chart.GetFirstRowNumber();
    if (first == 0) return 0;
    if (!m_chart.CheckInitialStep() || !m_chart.CheckTransitionConditions()) return 0;
    // The output goes on with the records built so far even when a line
    // does not close; pairing and nesting judge them.
    m_chart.BuildBranchRecords();
    if (!m_chart.PairBranches() || !m_chart.CheckBranchNesting()) return 0;
    // The counter starts at 1, so an initial step gets ownOrder 1, the level at which EmitInOrder
    // begins.
    if (!WalkColumn(first, 1, 1)) return 0;
    return EmitInOrder();
}

// ---- Walk ---------------------------------------------------------------------

int32_t SFCChartCompiler::WalkColumn(int32_t row, int32_t column, int32_t counter) {
    // Every row ends at an element or an empty cell, so the walk stops at
    // the latest below the last row.
    for (int32_t r = row;; ++r) {
        CSFCElement* element = m_chart.GetElement(r, column);
        if (!element) return Fail(SfcError::Structure, r, column);
        const int32_t kind = element->GetType();
        switch (kind) {
        case SfcKind::InitialStep:
            // An initial step has no incoming transition level, hence previousOrder 0. It uses up
            // one number where other steps use two: with counter 1 its ownOrder is 1 and the next
            // record starts at 2.
            m_chart.orderRecords.push_back({r, column, kind, 0, counter});
            counter += 1;
            break;
        case SfcKind::Step:
            // A step takes an even number for the transition into it and the next odd one for
            // itself. The first step after the initial step gets 2 and 3, the one below it 4 and
            // 5. EmitInOrder depends on this spacing when it advances by 2.
            m_chart.orderRecords.push_back({r, column, kind, counter, counter + 1});
            counter += 2;
            break;
        case SfcKind::Jump:
        case SfcKind::End:
            // Nothing follows a jump or an end, so ownOrder is 0, which matches no output level,
            // and the walk of this column is over.
            m_chart.orderRecords.push_back({r, column, kind, counter, 0});
            return 1;
        // A column that runs into a joining line from above stops here. The line's leftmost column
        // alone carries on below it, so what follows the convergence is recorded once.
        case SfcKind::SelectionJoinedAbove:
        case SfcKind::SelectionRightEndUp:
        case SfcKind::ParallelJoinedAbove:
        case SfcKind::ParallelRightEndUp:
            return 1;
        case SfcKind::SelectionLeftEnd:
        case SfcKind::ParallelLeftEnd:
            // Divergence and convergence share the same left-end kinds, and flowRole tells them
            // apart. After a divergence this loop goes on down the leftmost branch with its
            // counter unchanged; a convergence sets the counter anew through the reference.
            if (element->flowRole == SfcFlow::Other) {
                if (!WalkDivergence(r, column, counter)) return 0;
            } else if (!WalkConvergence(r, column, counter)) {
                return 0;
            }
            break;
        default:
            break;
        }
    }
}

int32_t SFCChartCompiler::WalkDivergence(int32_t row, int32_t column, int32_t counter) {
    const SFCBranchRecord* record = nullptr;
    for (const SFCBranchRecord& candidate : m_chart.branchRecords)
        if (candidate.row == row && candidate.startColumn == column) {
            record = &candidate;
            break;
        }
    // Without a record there are no further columns to visit, and the caller goes on down its own
    // column.
    if (!record) return 1;
    // Copies: the walks below append to the lists the record lives beside.
    const int32_t endColumn = record->endColumn;
    const std::vector<int32_t> joined = record->joinedColumns;
    // The branches are walked from the right end inwards, and the start column comes last, in the
    // caller's loop. When that loop reaches the convergence, the steps of the other columns must
    // already have order records, or WalkConvergence fails. Each branch gets the same starting
    // counter because it is passed by value.
    if (!WalkColumn(row + 1, endColumn, counter)) return 0;
    for (auto it = joined.rbegin(); it != joined.rend(); ++it)
        if (!WalkColumn(row + 1, *it, counter)) return 0;
    return 1;
}

// Lifts the last step of each joined branch to the highest ownOrder among them, so that the output
// meets them all in one level. With a left branch of one step (2, 3) and a right branch of two
// steps (2, 3) and (4, 5), the left step becomes (2, 5) and the counter 6, so the step below the
// line gets (6, 7).
int32_t SFCChartCompiler::WalkConvergence(int32_t row, int32_t column, int32_t& counter) {
    const SFCBranchRecord* record = nullptr;
    for (const SFCBranchRecord& candidate : m_chart.branchRecords)
        if (candidate.row == row && candidate.startColumn == column) {
            record = &candidate;
            break;
        }
    std::vector<int32_t> columns{column};
    if (record) {
        columns.insert(columns.end(), record->joinedColumns.begin(), record->joinedColumns.end());
        columns.push_back(record->endColumn);
    }
    // Pointers into orderRecords stay valid here because nothing is appended to that list before
    // they are used.
    std::vector<SFCOrderRecord*> ends;
    int32_t highest = 0;
    for (int32_t c : columns) {
        SFCOrderRecord* found = nullptr;
        int32_t r = row - 1;
        for (; r >= 1; --r) {
            CSFCElement* element = m_chart.GetElement(r, c);
            if (!element) break;
            const int32_t kind = element->GetType();
            // Another branch line above ends the search: a step beyond it belongs to a different
            // stretch of the chart. Each joined column therefore needs a step of its own between
            // that line and this one.
            if (kind == SfcKind::SelectionJoinedBelow || kind == SfcKind::SelectionLeftEnd ||
                kind == SfcKind::SelectionRightEndDown || kind == SfcKind::ParallelJoinedBelow ||
                kind == SfcKind::ParallelLeftEnd || kind == SfcKind::ParallelRightEndDown)
                break;
            if (kind == SfcKind::Step) {
                found = FindOrderRecord(r, c);
                break;
            }
        }
        // The search can run past the top and leave r at 0, so the reported row is held at 1 or
        // more.
        if (!found) return Fail(SfcError::ConvergenceWithoutStep, std::max(r, 1), c);
        ends.push_back(found);
        highest = std::max(highest, found->ownOrder);
    }
    for (SFCOrderRecord* end : ends)
        end->ownOrder = highest;
    counter = highest + 1;
    return 1;
}

// The pointer refers to an element of orderRecords and is lost once the walk appends another
// record.
SFCOrderRecord* SFCChartCompiler::FindOrderRecord(int32_t row, int32_t column) {
    for (SFCOrderRecord& record : m_chart.orderRecords)
        if (record.row == row && record.column == column) return &record;
    return nullptr;
}

// ---- Output -------------------------------------------------------------------

int32_t SFCChartCompiler::EmitInOrder() {
    // A walk that recorded nothing counts as success with no statements written.
    if (m_chart.orderRecords.empty()) return 1;
    std::vector<SFCOrderRecord> pool(m_chart.orderRecords.begin() + 1, m_chart.orderRecords.end());
    std::vector<SFCOrderRecord> current{m_chart.orderRecords.front()};
    const SFCOrderRecord initial = current.front();
    int32_t level = 1;
    for (;;) {
        std::vector<SFCOrderRecord> next;
        for (auto it = pool.begin(); it != pool.end();) {
            // At level 1 this picks the records with previousOrder 2, those directly behind the
            // initial step's transition or divergence.
            if (it->previousOrder == level + 1 || it->ownOrder == level + 1) {
                next.push_back(*it);
                it = pool.erase(it);
            } else {
                ++it;
            }
        }
        // The steps of this level lead nowhere. The error is reported at the cell of the first
        // record, not at the step concerned.
        if (next.empty()) return Fail(SfcError::Structure, initial.row, initial.column);
        if (!EmitLevel(current, next)) return 0;
        current = std::move(next);
        level += 2;
        // The last step of a short branch may have been lifted to a later level, and it goes back
        // to the pool until then. In the example with (2, 5) and (2, 3), level 3 keeps only the
        // second, and the first waits for level 5.
        for (auto it = current.begin(); it != current.end();) {
            if (it->ownOrder != level) {
                pool.push_back(*it);
                it = current.erase(it);
            } else {
                ++it;
            }
        }
        // Brings back the steps that waited for this level, so that a convergence finds all its
        // branch ends in current together.
        for (auto it = pool.begin(); it != pool.end();) {
            if (it->ownOrder == level) {
                current.push_back(*it);
                it = pool.erase(it);
            } else {
                ++it;
            }
        }
        // No step is left to write at this level, as when the records last reached were all jumps
        // or ends.
        if (current.empty()) return 1;
    }
}

// Each emitter that succeeds removes at least the given step from current, which is what ends the
// loop. A convergence removes the end steps of all its branches in one go.
int32_t SFCChartCompiler::EmitLevel(std::vector<SFCOrderRecord>& current, std::vector<SFCOrderRecord>& next) {
    while (!current.empty()) {
        // The leftmost step must come first. The record below a convergence lies in the line's
        // start column, so only the leftmost branch end finds a successor in its own column; a
        // branch further right taken first would fail. The step is copied because the emitters
        // erase from current.
        const SFCOrderRecord step = *std::min_element(
            current.begin(), current.end(),
            [](const SFCOrderRecord& a, const SFCOrderRecord& b) { return a.column < b.column; });
        const SFCOrderRecord* found = RecordInColumn(next, step.column);
        if (!found) return Fail(SfcError::Structure, step.row, step.column);
        const SFCOrderRecord successor = *found;
        int32_t done = 0;
        switch (ClassifyStepExit(step, successor)) {
        case 1:
            done = EmitSimple(current, step, successor);
            break;
        case 2:
            done = EmitSelectionDivergence(current, next, step, successor);
            break;
        case 3:
            done = EmitParallelDivergence(current, next, step, successor);
            break;
        case 4:
            done = EmitSelectionConvergence(current, step, successor);
            break;
        case 5:
            done = EmitParallelConvergence(current, step, successor);
            break;
        default:
            return 0;
        }
        if (!done) return 0;
    }
    // Jumps and ends were written as targets of this level and have no section of their own, so
    // only steps remain to become the next level.
    next.erase(std::remove_if(
                   next.begin(), next.end(),
                   [](const SFCOrderRecord& r) { return r.kind == SfcKind::Jump || r.kind == SfcKind::End; }),
               next.end());
    return 1;
}

// Scans down the step's column to the successor, and the first branch line met decides the shape.
// A plain sequence needs exactly one transition on the way.
int32_t SFCChartCompiler::ClassifyStepExit(const SFCOrderRecord& step, const SFCOrderRecord& successor) {
    int32_t transitions = 0;
    for (int32_t r = step.row + 1;; ++r) {
        if (r >= successor.row) {
            if (transitions == 1) return 1;
            return Fail(SfcError::Structure, successor.row, step.column);
        }
        CSFCElement* element = m_chart.GetElement(r, step.column);
        if (!element) return Fail(SfcError::Structure, r, step.column);
        const int32_t kind = element->GetType();
        const bool divergence = element->flowRole == SfcFlow::Other;
        if (kind == SfcKind::Transition) {
            ++transitions;
        } else if (kind == SfcKind::VerticalLine) {
        } else if (kind == SfcKind::SelectionLeftEnd && divergence) {
            // In a selection each branch has its own transition below the line, so one above it is
            // an error. For the other branch shapes the emitters check the number of transitions
            // themselves.
            if (transitions != 0) return Fail(SfcError::Structure, r, step.column);
            return 2;
        } else if (kind == SfcKind::SelectionLeftEnd) {
            return 4;
        } else if (kind == SfcKind::ParallelLeftEnd) {
            return divergence ? 3 : 5;
        } else {
            return 0;
        }
    }
}

// For an element with the text "20" the line is "SET S20" for a step, "OUT S20" for a jump and
// "RST S20" for an end. An empty cell gets kind -1 and so takes the error path. Callers must test
// for the empty string before they append.
std::string SFCChartCompiler::TargetLine(int32_t row, int32_t column) {
    CSFCElement* element = m_chart.GetElement(row, column);
    const int32_t kind = element ? element->GetType() : -1;
    if (IsSfcStepKind(kind)) return "SET S" + element->GetText();
    if (kind == SfcKind::Jump) return "OUT S" + element->GetText();
    if (kind == SfcKind::End) return "RST S" + element->GetText();
    Fail(SfcError::ElementNotAllowed, row, column);
    return {};
}

int32_t SFCChartCompiler::CountTransitions(int32_t column, int32_t first, int32_t last,
                                           CSFCElement** transition) const {
    int32_t count = 0;
    for (int32_t r = first; r <= last; ++r) {
        CSFCElement* element = m_chart.GetElement(r, column);
        if (!element || element->GetType() != SfcKind::Transition) continue;
        // The out pointer stays untouched when no transition is found, so callers set it to null
        // beforehand. It may itself be null when only the count matters.
        if (count++ == 0 && transition) *transition = element;
    }
    return count;
}

int32_t SFCChartCompiler::EmitCondition(CSFCElement& transition) {
    // No header is passed: the target line that must follow the condition is appended by the
    // caller.
    if (!m_chart.EmitBlock(&transition, "", 0)) return 0;
    m_chart.DropTrailingTran();
    return 1;
}

const SFCBranchRecord* SFCChartCompiler::FindBranchBetween(int32_t column, int32_t stepRow,
                                                           int32_t successorRow) const {
    for (const SFCBranchRecord& record : m_chart.branchRecords)
        if (record.startColumn == column && record.row > stepRow && record.row < successorRow) return &record;
    return nullptr;
}

std::vector<int32_t> SFCChartCompiler::BranchColumns(const SFCBranchRecord& record) {
    std::vector<int32_t> columns{record.startColumn};
    columns.insert(columns.end(), record.joinedColumns.begin(), record.joinedColumns.end());
    columns.push_back(record.endColumn);
    return columns;
}

const SFCOrderRecord* SFCChartCompiler::RecordInColumn(const std::vector<SFCOrderRecord>& records,
                                                       int32_t column) {
    for (const SFCOrderRecord& record : records)
        if (record.column == column) return &record;
    return nullptr;
}

void SFCChartCompiler::RemoveRecord(std::vector<SFCOrderRecord>& records, int32_t row, int32_t column) {
    for (auto it = records.begin(); it != records.end(); ++it)
        if (it->row == row && it->column == column) {
            records.erase(it);
            return;
        }
}

// For steps "0" and "20" this writes "STL S0", the step's own statements, the transition's
// condition and then "SET S20".
int32_t SFCChartCompiler::EmitSimple(std::vector<SFCOrderRecord>& current, const SFCOrderRecord& step,
                                     const SFCOrderRecord& successor) {
    CSFCElement* element = m_chart.GetElement(step.row, step.column);
    if (!m_chart.EmitBlock(element, "STL S" + element->GetText(), 0)) return 0;
    CSFCElement* transition = nullptr;
    CountTransitions(step.column, step.row + 1, successor.row - 1, &transition);
    if (!transition || !EmitCondition(*transition)) return 0;
    const std::string target = TargetLine(successor.row, successor.column);
    if (target.empty()) return 0;
    m_chart.AppendStatement(target);
    if (successor.kind == SfcKind::Jump || successor.kind == SfcKind::End) {
        CSFCElement* end = m_chart.GetElement(successor.row, successor.column);
        end->lastStatementIndex = int32_t(m_chart.m_steps.size());
        end->firstStatementIndex = end->lastStatementIndex - 1;
    }
    RemoveRecord(current, step.row, step.column);
    return 1;
}

// Writes the step once, then a condition and a target for each branch from left to right: "STL
// S20", its statements, first condition, "SET S21", second condition, "SET S22". A branch may also
// lead straight to a jump or an end, since TargetLine chooses the line.
int32_t SFCChartCompiler::EmitSelectionDivergence(std::vector<SFCOrderRecord>& current,
                                                  std::vector<SFCOrderRecord>& next,
                                                  const SFCOrderRecord& step,
                                                  const SFCOrderRecord& successor) {
    const SFCBranchRecord* record = FindBranchBetween(step.column, step.row, successor.row);
    if (!record) return 0;
    CSFCElement* element = m_chart.GetElement(step.row, step.column);
    if (!IsSfcStepKind(element->GetType())) return Fail(SfcError::ElementNotAllowed, step.row, step.column);
    const int32_t lineRow = record->row;
    const std::vector<int32_t> columns = BranchColumns(*record);
    if (!m_chart.EmitBlock(element, "STL S" + element->GetText(), 0)) return 0;
    for (int32_t column : columns) {
        const SFCOrderRecord* target = RecordInColumn(next, column);
        if (!target) return 0;
        CSFCElement* transition = nullptr;
        // Exactly one transition must stand between the line and the branch's first record. With
        // none the branch would have no condition, and with more only the first would be written.
        if (CountTransitions(column, lineRow + 1, target->row - 1, &transition) != 1)
            return Fail(SfcError::ElementNotAllowed, lineRow + 1, column);
        if (!EmitCondition(*transition)) return 0;
        const std::string line = TargetLine(target->row, target->column);
        if (line.empty()) return 0;
        m_chart.AppendStatement(line);
    }
    RemoveRecord(current, step.row, step.column);
    return 1;
}

// One condition above the line starts all branches together: "STL S20", its statements, the
// condition, "SET S21", "SET S22".
int32_t SFCChartCompiler::EmitParallelDivergence(std::vector<SFCOrderRecord>& current,
                                                 std::vector<SFCOrderRecord>& next,
                                                 const SFCOrderRecord& step,
                                                 const SFCOrderRecord& successor) {
    const SFCBranchRecord* record = FindBranchBetween(step.column, step.row, successor.row);
    if (!record) return 0;
    CSFCElement* element = m_chart.GetElement(step.row, step.column);
    if (!IsSfcStepKind(element->GetType())) return Fail(SfcError::ElementNotAllowed, step.row, step.column);
    const int32_t lineRow = record->row;
    const std::vector<int32_t> columns = BranchColumns(*record);
    if (!m_chart.EmitBlock(element, "STL S" + element->GetText(), 0)) return 0;
    CSFCElement* transition = nullptr;
    if (CountTransitions(step.column, step.row + 1, lineRow - 1, &transition) != 1)
        return Fail(SfcError::ElementNotAllowed, step.row + 1, step.column);
    if (!EmitCondition(*transition)) return 0;
    for (int32_t column : columns) {
        const SFCOrderRecord* first = RecordInColumn(next, column);
        if (!first) return 0;
        // A transition below the line would be lost, since the SET lines all hang on the one
        // condition above it.
        if (CountTransitions(column, lineRow + 1, first->row - 1, nullptr) != 0)
            return Fail(SfcError::ElementNotAllowed, lineRow + 1, column);
        m_chart.AppendStatement("SET S" + m_chart.GetElement(first->row, first->column)->GetText());
    }
    RemoveRecord(current, step.row, step.column);
    return 1;
}

// Each branch end gets a complete section with its own condition, and all of them name the same
// target: "STL S21", statements, condition, "SET S23", then the same for S22.
int32_t SFCChartCompiler::EmitSelectionConvergence(std::vector<SFCOrderRecord>& current,
                                                   const SFCOrderRecord& step,
                                                   const SFCOrderRecord& successor) {
    const SFCBranchRecord* record = FindBranchBetween(step.column, step.row, successor.row);
    if (!record) return 0;
    const std::string target = TargetLine(successor.row, successor.column);
    if (target.empty()) return 0;
    const int32_t lineRow = record->row;
    for (int32_t column : BranchColumns(*record)) {
        const SFCOrderRecord* found = RecordInColumn(current, column);
        if (!found) return 0;
        // Copied because RemoveRecord below erases the record that found points to.
        const SFCOrderRecord end = *found;
        CSFCElement* transition = nullptr;
        if (CountTransitions(column, end.row + 1, lineRow - 1, &transition) != 1)
            return Fail(SfcError::ElementNotAllowed, end.row + 1, column);
        CSFCElement* element = m_chart.GetElement(end.row, end.column);
        if (!m_chart.EmitBlock(element, "STL S" + element->GetText(), 0)) return 0;
        if (!EmitCondition(*transition)) return 0;
        m_chart.AppendStatement(target);
        RemoveRecord(current, end.row, end.column);
    }
    return 1;
}

// Writes the branch ends' own sections first, then repeats their STL lines in a row before the
// single condition: "STL S21", statements, "STL S22", statements, "STL S21", "STL S22", condition,
// "SET S23". The repeated lines make the condition depend on all the joined steps.
int32_t SFCChartCompiler::EmitParallelConvergence(std::vector<SFCOrderRecord>& current,
                                                  const SFCOrderRecord& step,
                                                  const SFCOrderRecord& successor) {
    const SFCBranchRecord* record = FindBranchBetween(step.column, step.row, successor.row);
    if (!record) return 0;
    const std::string target = TargetLine(successor.row, successor.column);
    if (target.empty()) return 0;
    const int32_t lineRow = record->row;
    std::vector<std::string> stlLines;
    for (int32_t column : BranchColumns(*record)) {
        const SFCOrderRecord* found = RecordInColumn(current, column);
        if (!found) return 0;
        const SFCOrderRecord end = *found;
        // The only transition of a parallel convergence lies below the line, so one in a branch
        // between its last step and the line is refused.
        if (CountTransitions(column, end.row + 1, lineRow - 1, nullptr) != 0)
            return Fail(SfcError::ElementNotAllowed, end.row + 1, column);
        CSFCElement* element = m_chart.GetElement(end.row, end.column);
        stlLines.push_back("STL S" + element->GetText());
        if (!m_chart.EmitBlock(element, stlLines.back(), 0)) return 0;
        RemoveRecord(current, end.row, end.column);
    }
    for (const std::string& line : stlLines)
        m_chart.AppendStatement(line);
    CSFCElement* transition = nullptr;
    if (CountTransitions(step.column, lineRow + 1, successor.row - 1, &transition) != 1)
        return Fail(SfcError::ElementNotAllowed, lineRow + 1, step.column);
    // The target is passed as a header to go after the condition, so the transition's statement
    // range includes the SET line too.
    return m_chart.EmitBlock(transition, target, 1);
}

// ---- The chart's compile ----------------------------------------------------------

// ---- Lines --------------------------------------------------------------------

int32_t CSFCChart::EmitBlock(CSFCElement* target, const std::string& header, int32_t headerAfter) {
    CSFCElement& element = *target;
    element.firstStatementIndex = int32_t(m_steps.size());
    if (!header.empty() && !headerAfter) AppendStatement(header);
    const int32_t kind = element.GetType();
    if (IsSfcStepKind(kind) || kind == SfcKind::Transition) {
        // A step without its action or a transition without its condition
        // would change what the program does: the compile fails at the
        // element instead.
        if (!element.CompileBlock(GetConverter())) {
            errorSlot = {kSfcBlockCompileError, element.owner ? element.owner->number : -1, element.column};
            return 0;
        }
        if (const CLadderProgram* block = element.GetLadderBlock())
            m_steps.insert(m_steps.end(), block->m_steps.begin(), block->m_steps.end());
        // Must run before the target line is appended, because only the very last statement is
        // looked at.
        DropTrailingTran();
    }
    if (!header.empty() && headerAfter) AppendStatement(header);
    element.lastStatementIndex = int32_t(m_steps.size()) - 1;
    return 1;
}

// A ladder block takes precedence over an IL block, and an element with neither yields 0, which
// EmitBlock turns into a compile error. A ladder block also needs a converter; without one the
// result is 0 even if the block itself compiled.
int32_t CSFCElement::CompileBlock(CBooleanToLadder* converter) {
    if (!m_ladderBlock) return m_ilBlock ? m_ilBlock->Compile() : 0;
    const int32_t compiled = m_ladderBlock->Compile();
    compileConverter = converter;
    if (!compiled) return 0;
    if (!converter) return 0;
    // The converter only borrows the block's step list and program for this one call. Both
    // pointers are cleared whether or not the conversion succeeds, so it keeps no reference to a
    // block that may later go away.
    converter->statements = &m_ladderBlock->m_steps;
    converter->program = m_ladderBlock.get();
    const int32_t converted = converter->Convert();
    converter->statements = nullptr;
    converter->program = nullptr;
    return converted;
}

void CSFCChart::AppendStatement(const std::string& text) {
    m_steps.push_back({GetVorbixLib().GetStepCount(text), TextEntryKind::Statement, text, 0});
}

void CSFCChart::DropTrailingTran() {
    // Removes at most one statement, and only on an exact match of the text. An empty list is left
    // as it is.
    if (!m_steps.empty() && m_steps.back().text == "TRAN") m_steps.pop_back();
}

} // namespace qv
