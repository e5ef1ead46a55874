/*
 * Turns a statement list with STL steps into a program of blocks: SFC charts where the step
 * structure can be drawn, ladder or IL blocks for the rest. Convert drives it: it collects the
 * statements that name steps and, for each initial step, places cells on a layout grid, gives them
 * columns, draws the branch lines, cuts the statements into action and condition blocks and fills
 * a chart. The stages share the layout, branch and block lists, which are cleared before each
 * chart, and each stage needs the results of the one before. Statements of a chart that fails a
 * stage go into an ordinary block.
 */
#include "compile/CSTLToSFCConverter.h"

#include "compile/CBooleanToLadder.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCProgram.h"
#include "core/sfc/CSFCRow.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace qv {

namespace {

// What a statement does with the step it names: STL opens the step's body, SET leads on to a
// following step, OUT becomes a jump cell and RST an end cell.
enum : int32_t { kRefStl = 1, kRefSet = 2, kRefOut = 3, kRefRst = 4 };

// Cells a layout row makes room for when it is made.
constexpr size_t kLayoutRowCells = 16;

// Line kinds of the input: 2 a ';' line, 3 a '<' line.
constexpr int32_t kSemicolonLine = 2;
constexpr int32_t kOutputCommentLine = 3;

// The step the converter puts in front of an action so that the ladder
// conversion draws it as the body of a step.
constexpr const char* kActionStepHeader = "STL S10";

size_t FindFirstNonSpace(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (!IsAsciiSpace(text[i])) return i;
    return std::string::npos;
}

TextEntry StlStatementLine(const char* text) {
    return {1, TextEntryKind::Statement, text, 0};
}

// Steps, jumps and ends are named by kind and key, each unique in a layout;
// other cells are found by place only.
bool IsKeyedCellKind(int32_t kind) {
    return kind == SfcKind::InitialStep || kind == SfcKind::Step || kind == SfcKind::Jump ||
           kind == SfcKind::End;
}

// Jumps and ends go by serial because several of them may name the same step: two OUT S0 in one
// chart both have number 0 but different serials.
int32_t LayoutCellKey(const LayoutCell& cell) {
    return (cell.kind == SfcKind::Jump || cell.kind == SfcKind::End) ? cell.serial : cell.number;
}

// The kind takes the upper 32 bits and the key the lower. Going through uint32_t keeps a negative
// key from spreading its sign bits over the kind.
uint64_t KeyedCellIndex(int32_t kind, int32_t key) {
    return uint64_t(uint32_t(kind)) << 32 | uint32_t(key);
}

// Blanks and tabs around the word are ignored and the rest must match exactly, so " RET " counts
// and "SRET" does not.
bool IsStlRetLine(const TextEntry& entry) {
    const std::string& t = entry.text;
    const size_t a = t.find_first_not_of(" \t");
    if (a == std::string::npos) return false;
    const size_t b = t.find_last_not_of(" \t");
    return t.compare(a, b - a + 1, "RET") == 0;
}

} // namespace

// Defaulted here, where CLadderProgram and CSFCChart are complete types, as destroying owning
// pointers to them requires.
CSTLToSFCConverter::CSTLToSFCConverter() = default;
CSTLToSFCConverter::~CSTLToSFCConverter() = default;

// ---- Step references ------------------------------------------------------------

void CSTLToSFCConverter::CollectStepRefs() {
    // The list keeps statement order, and ScanStep reads the chart's shape from the sequence of
    // kinds alone. The statement index counts all input lines, comment lines included, so that
    // ranges can be cut straight from the input.
    stepRefs.clear();
    std::string line;
    for (size_t i = 0; i < statements->size(); ++i) {
        const TextEntry& entry = (*statements)[i];
        if (entry.kind != TextEntryKind::Statement) continue;
        // Only STL, SET, OUT and RST statements name steps: the others are
        // passed over before their text is prepared.
        const size_t first = FindFirstNonSpace(entry.text);
        if (first == std::string::npos || !std::strchr("SOR", entry.text[first])) continue;
        PrepareParserLine(entry.text, line);
        const size_t comma = line.find(',');
        // The prepared line is split at its first comma into mnemonic and operand. Without a comma
        // there is no operand, hence no step.
        if (comma == std::string::npos || comma < 1) continue;
        // Views into the prepared line; the operand runs to its end, so its
        // text is terminated for atoi.
        const std::string_view mnemonic = std::string_view(line).substr(0, comma);
        const std::string_view operand = std::string_view(line).substr(comma + 1);
        STLStepRef ref;
        ref.statement = int32_t(i);
        if (mnemonic == "STL") {
            ref.kind = kRefStl;
            // The device letter is skipped, so S20 gives 20; a missing operand counts as step 0.
            ref.number = operand.empty() ? 0 : std::atoi(operand.data() + 1);
        } else if (mnemonic == "SET" && !operand.empty() && operand[0] == 'S') {
            ref.kind = kRefSet;
            ref.number = std::atoi(operand.data() + 1);
        } else if ((mnemonic == "OUT" || mnemonic == "RST") && !operand.empty() && operand[0] == 'S' &&
                   operand.find(',') == std::string_view::npos) {
            // OUT and RST get here only without a second comma, so an OUT S20 with a further
            // operand is not a jump. SET has no such check; there atoi stops at the comma.
            ref.kind = mnemonic == "OUT" ? kRefOut : kRefRst;
            ref.number = std::atoi(operand.data() + 1);
        } else {
            continue;
        }
        stepRefs.push_back(ref);
    }
}

// Steps 0 to 9 are initial steps, and an STL on one of them starts a new chart. An index past the
// end gives false, so callers may probe without a check of their own.
bool CSTLToSFCConverter::IsInitialStl(size_t ref) const {
    return ref < stepRefs.size() && stepRefs[ref].kind == kRefStl && stepRefs[ref].number >= 0 &&
           stepRefs[ref].number <= 9;
}

// Classifies what follows the STL at s: 1 for one target, 2 for several, 3 for a run of STLs that
// ends in a target, 0 when no target is found. Both lists hold indexes into stepRefs, and next
// receives the index at which the following step is to be read.
int32_t CSTLToSFCConverter::ScanStep(int32_t s, std::vector<int32_t>& targets, std::vector<int32_t>& merge,
                                     int32_t& next) const {
    targets.clear();
    merge.clear();
    const int32_t n = int32_t(stepRefs.size());
    int32_t i = s + 1;
    if (i < n && stepRefs[size_t(i)].kind == kRefStl && !IsInitialStl(size_t(i))) {
        // STLs standing directly behind one another mean merging branches. STL S20, STL S21, SET
        // S30 gives merge {S20, S21} and the target SET S30. Just one target is taken: a second
        // one would stand at next, where BuildChart demands an STL and gives the chart up.
        merge.push_back(s);
        while (i < n && stepRefs[size_t(i)].kind == kRefStl && !IsInitialStl(size_t(i)))
            merge.push_back(i++);
        if (i < n && stepRefs[size_t(i)].kind != kRefStl) {
            targets.push_back(i);
            next = i + 1;
            return 3;
        }
        next = i;
        return 0;
    }
    // A plain step owns the references up to the next STL. STL S0, SET S20, SET S21, STL S20 gives
    // two targets, and next points at STL S20.
    for (; i < n; ++i) {
        if (stepRefs[size_t(i)].kind == kRefStl) {
            if (IsInitialStl(size_t(i)) || !targets.empty()) break;
            continue;
        }
        targets.push_back(i);
    }
    next = i;
    if (targets.empty()) return 0;
    return targets.size() == 1 ? 1 : 2;
}

// ---- Layout cells -----------------------------------------------------------------

LayoutRow& CSTLToSFCConverter::RowAt(int32_t row) {
    // Inserting at the lower bound keeps the rows sorted by number, which both binary searches
    // depend on. A new row can shift the others, so look rows and cells up again after this call
    // instead of keeping pointers across it.
    auto it = std::lower_bound(layoutRows.begin(), layoutRows.end(), row,
                               [](const LayoutRow& r, int32_t n) { return r.row < n; });
    if (it != layoutRows.end() && it->row == row) return *it;
    LayoutRow fresh;
    fresh.row = row;
    // A chart row holds a step or line per branch: room for as many as most
    // charts have spares regrowing the row cell by cell.
    fresh.cells.reserve(kLayoutRowCells);
    return *layoutRows.insert(it, std::move(fresh));
}

LayoutRow* CSTLToSFCConverter::FindLayoutRow(int32_t row) {
    auto it = std::lower_bound(layoutRows.begin(), layoutRows.end(), row,
                               [](const LayoutRow& r, int32_t n) { return r.row < n; });
    return it != layoutRows.end() && it->row == row ? &*it : nullptr;
}

// Null when the row or the place is empty. The row is scanned to its end because its cells are not
// kept in column order.
LayoutCell* CSTLToSFCConverter::CellAt(int32_t row, int32_t column) {
    if (LayoutRow* r = FindLayoutRow(row))
        for (LayoutCell& cell : r->cells)
            if (cell.column == column) return &cell;
    return nullptr;
}

// For keyed kinds the index gives the row and only that row is searched; it stores no cell
// address, since cells move as the layout grows. Other kinds need a walk over all rows and yield
// the first match. The optional row is left untouched when nothing is found.
LayoutCell* CSTLToSFCConverter::FindCell(int32_t kind, int32_t key, int32_t* row) {
    auto matches = [kind, key](const LayoutCell& cell) {
        return cell.kind == kind && LayoutCellKey(cell) == key;
    };
    if (IsKeyedCellKind(kind)) {
        const auto at = keyedCellRows.find(KeyedCellIndex(kind, key));
        if (at == keyedCellRows.end()) return nullptr;
        LayoutRow* r = FindLayoutRow(at->second);
        if (!r) return nullptr;
        for (LayoutCell& cell : r->cells)
            if (matches(cell)) {
                if (row) *row = r->row;
                return &cell;
            }
        return nullptr;
    }
    for (LayoutRow& r : layoutRows)
        for (LayoutCell& cell : r.cells)
            if (matches(cell)) {
                if (row) *row = r.row;
                return &cell;
            }
    return nullptr;
}

LayoutCell& CSTLToSFCConverter::AddCell(int32_t row, LayoutCell cell) {
    // Overwrites an older entry, which is how a moved step gets its new row into the index. It has
    // to come before the cell is moved from.
    if (IsKeyedCellKind(cell.kind)) keyedCellRows[KeyedCellIndex(cell.kind, LayoutCellKey(cell))] = row;
    LayoutRow& r = RowAt(row);
    // A cell left of the row's first cell goes to the front, any other to the end, so the order in
    // between is the order of adding. The returned reference holds until the layout changes again.
    if (!r.cells.empty() && cell.column < r.cells.front().column)
        return *r.cells.insert(r.cells.begin(), std::move(cell));
    r.cells.push_back(std::move(cell));
    return r.cells.back();
}

void CSTLToSFCConverter::ClearLayout() {
    layoutRows.clear();
    keyedCellRows.clear();
}

// The first cell at a place stays. Where pieces of two branch records meet, the earlier record
// therefore wins, and a line never replaces a step.
void CSTLToSFCConverter::PutCell(int32_t row, int32_t column, int32_t kind, int32_t flowRole) {
    if (CellAt(row, column)) return;
    LayoutCell cell;
    cell.kind = kind;
    cell.column = column;
    cell.flowRole = flowRole;
    cell.visited = 1;
    AddCell(row, std::move(cell));
}

// Adds the cell a reference leads to and hands back the link by which the source step finds it.
// The column is left for WalkColumns to set. On 0 nothing was added and the link is unchanged.
int32_t CSTLToSFCConverter::MakeTargetCell(const STLStepRef& target, int32_t row, CellLink& link) {
    LayoutCell cell;
    cell.number = target.number;
    cell.flowRole = SfcFlow::Other;
    switch (target.kind) {
    case kRefSet:
        // A step leads back to an initial step only through a jump.
        if (target.number < 10 || FindCell(SfcKind::Step, target.number)) return 0;
        // Only a step that is not on the layout yet gets this far. Joining an existing one is a
        // convergence, which ShapeSequence handles before calling here; a divergence or merge that
        // leads to an existing step fails the chart.
        cell.kind = SfcKind::Step;
        link = {row, SfcKind::Step, target.number};
        break;
    case kRefOut:
    case kRefRst:
        cell.kind = target.kind == kRefOut ? SfcKind::Jump : SfcKind::End;
        cell.serial = jumpSerial++;
        link = {row, cell.kind, cell.serial};
        break;
    default:
        return 0;
    }
    AddCell(row, std::move(cell));
    return 1;
}

// Takes the first matching cell to another row, and does nothing if there is none. Links to it
// stay usable although they carry the old row, because they are followed by kind and key.
void CSTLToSFCConverter::MoveCell(int32_t kind, int32_t key, int32_t toRow) {
    for (LayoutRow& r : layoutRows)
        for (auto it = r.cells.begin(); it != r.cells.end(); ++it) {
            if (it->kind != kind || LayoutCellKey(*it) != key) continue;
            LayoutCell cell = std::move(*it);
            r.cells.erase(it);
            // A row left without cells is removed. The function returns right after the move
            // because the loops' iterators no longer hold.
            if (r.cells.empty()) {
                const int32_t emptied = r.row;
                layoutRows.erase(std::find_if(layoutRows.begin(), layoutRows.end(),
                                              [emptied](const LayoutRow& x) { return x.row == emptied; }));
            }
            AddCell(toRow, std::move(cell));
            return;
        }
}

// ---- Shapes ---------------------------------------------------------------------------

int32_t CSTLToSFCConverter::ShapeSequence(LayoutCell& step, int32_t row, size_t stlRef, int32_t target) {
    // Handles a step with a single target. A new target goes three rows down, which leaves one row
    // for the transition and one for a line. A SET to a step already on the layout makes this step
    // join it in a selection convergence.
    const STLStepRef& t = stepRefs[size_t(target)];
    // Both bounds name the enclosing statements themselves, the STL and its target; Slice later
    // leaves them out.
    step.range = {stepRefs[stlRef].statement, t.statement};
    const int32_t stepKind = step.kind;
    const int32_t stepNumber = step.number;
    int32_t targetRow = 0;
    if (t.kind == kRefSet && FindCell(SfcKind::Step, t.number, &targetRow)) {
        if (t.number < 10) return 0;
        step.successors.push_back({targetRow, SfcKind::Step, t.number});
        auto joins = [&](const LayoutCell& c) {
            return c.successors.size() == 1 && c.successors[0].kind == SfcKind::Step &&
                   c.successors[0].key == t.number;
        };
        STLBranchRecord* convergence = nullptr;
        for (STLBranchRecord& record : branchRecords)
            if (record.kind == 2 && record.step.kind == SfcKind::Step && record.step.key == t.number)
                convergence = &record;
        if (convergence) {
            convergence->branches.push_back({stepKind, stepNumber});
        } else {
            // The first step to reach the target simply created it, so no record exists when the
            // second one arrives. That first step is found three rows above the target, with the
            // target as its single successor; if none stands there, the chart fails. Later
            // arrivals just extend the record.
            const LayoutCell* other = nullptr;
            for (LayoutRow& r : layoutRows)
                if (r.row == targetRow - 3)
                    for (const LayoutCell& c : r.cells)
                        if (c.kind == SfcKind::Step && !(c.kind == stepKind && c.number == stepNumber) &&
                            joins(c))
                            other = &c;
            if (!other) return 0;
            STLBranchRecord record;
            record.kind = 2;
            record.step = {SfcKind::Step, t.number};
            record.branches = {{other->kind, other->number}, {stepKind, stepNumber}};
            branchRecords.push_back(std::move(record));
        }
        // The meeting point must lie below the longest branch. If S20 in row 4 put S30 in row 7,
        // and S22 in row 7 then also leads to S30, 7 is less than 10 and S30 moves to row 10.
        if (targetRow < row + 3) MoveCell(SfcKind::Step, t.number, row + 3);
        return 1;
    }
    CellLink link;
    // The step object may move when the target's row is made: keep the link.
    if (!MakeTargetCell(t, row + 3, link)) return 0;
    FindCell(stepKind, stepNumber)->successors.push_back(link);
    return 1;
}

// Handles a step with several targets. They all go into the row three below the step, and the
// record keeps which statements form the condition of which branch.
int32_t CSTLToSFCConverter::ShapeDivergence(LayoutCell& step, int32_t row, size_t stlRef,
                                            const std::vector<int32_t>& targets) {
    const int32_t stl = stepRefs[stlRef].statement;
    step.range = {stl, stepRefs[size_t(targets[0])].statement};
    const STLCellKey stepKey{step.kind, step.number};
    // One condition followed directly by several SETs starts all the branches together: LD X0, SET
    // S20, SET S21 is parallel. Anything between the targets, as in LD X0, SET S20, LD X1, SET
    // S21, or a target other than SET makes it a selection.
    bool parallel = true;
    for (size_t i = 0; i < targets.size(); ++i) {
        const STLStepRef& t = stepRefs[size_t(targets[i])];
        if (t.kind != kRefSet) parallel = false;
        if (i > 0 && t.statement != stepRefs[size_t(targets[i - 1])].statement + 1) parallel = false;
    }
    STLBranchRecord record;
    record.kind = parallel ? 3 : 1;
    record.step = stepKey;
    int32_t previous = stl;
    for (int32_t target : targets) {
        const STLStepRef& t = stepRefs[size_t(target)];
        CellLink link;
        if (!MakeTargetCell(t, row + 3, link)) return 0;
        // The step is looked up again in each round because adding the target may have moved it.
        FindCell(stepKey.kind, stepKey.key)->successors.push_back(link);
        record.branches.push_back({link.kind, link.key});
        // Each selection branch owns the statements since the previous target, and the first owns
        // those since the STL, which still mix the step's actions with the first condition.
        if (!parallel) record.ranges.push_back({previous, t.statement});
        previous = t.statement;
    }
    if (parallel) record.ranges.push_back({stl, stepRefs[size_t(targets[0])].statement});
    branchRecords.push_back(std::move(record));
    return 1;
}

// Handles a run of STLs ending in one target, the parallel convergence. Each step named must be 10
// or higher and already placed, otherwise the chart fails; a step named twice counts once.
int32_t CSTLToSFCConverter::ShapeMerge(const std::vector<int32_t>& merge, int32_t target) {
    std::vector<int32_t> steps;
    int32_t lowest = 0;
    for (int32_t ref : merge) {
        const int32_t number = stepRefs[size_t(ref)].number;
        int32_t row = 0;
        if (number < 10 || !FindCell(SfcKind::Step, number, &row)) return 0;
        if (std::find(steps.begin(), steps.end(), number) == steps.end()) steps.push_back(number);
        lowest = std::max(lowest, row);
    }
    const STLStepRef& t = stepRefs[size_t(target)];
    CellLink link;
    // Three rows below the deepest merging step leave room for the double line and the shared
    // transition, whatever the length of the other branches.
    if (!MakeTargetCell(t, lowest + 3, link)) return 0;
    STLBranchRecord record;
    record.kind = 4;
    record.step = {link.kind, link.key};
    for (int32_t number : steps) {
        FindCell(SfcKind::Step, number)->successors.push_back(link);
        record.branches.push_back({SfcKind::Step, number});
    }
    // In the form the compile writes, each merging step first stands with
    // its actions and the run then lists the steps again.
    size_t repeat = merge.size();
    for (size_t i = 1; i < merge.size() && repeat == merge.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (stepRefs[size_t(merge[i])].number == stepRefs[size_t(merge[j])].number) {
                repeat = i;
                break;
            }
    // With STL S20, STL S21, STL S20, STL S21, SET S30 the first repeat is at index 2. S20 then
    // owns the statements between entries 0 and 1, and S21 those between entries 1 and 2. Without
    // a repeat no action ranges are set.
    record.ranges.assign(steps.size(), {});
    if (repeat < merge.size())
        for (size_t i = 0; i < repeat; ++i) {
            const int32_t number = stepRefs[size_t(merge[i])].number;
            const size_t branch = size_t(std::find(steps.begin(), steps.end(), number) - steps.begin());
            record.ranges[branch] = {stepRefs[size_t(merge[i])].statement,
                                     stepRefs[size_t(merge[i + 1])].statement};
        }
    // What stands between the last STL of the run and the target is the condition common to all
    // branches.
    record.condition = {stepRefs[size_t(merge.back())].statement, t.statement};
    branchRecords.push_back(std::move(record));
    return 1;
}

// ---- Building a chart ------------------------------------------------------------

int32_t CSTLToSFCConverter::BuildChart(int32_t start, int32_t& next) {
    // Builds one chart from the initial STL at start, the initial step taking row 1. Steps are
    // shaped first, then columns, branch lines and open steps follow, since each of these reads
    // what the former placed. On return, also after a failure, next tells Convert where to go on.
    const int32_t n = int32_t(stepRefs.size());
    {
        LayoutCell initial;
        initial.kind = SfcKind::InitialStep;
        initial.number = stepRefs[size_t(start)].number;
        initial.flowRole = SfcFlow::Other;
        AddCell(1, std::move(initial));
    }
    std::vector<int32_t> targets, merge;
    int32_t cur = start;
    while (cur < n) {
        // Another initial step belongs to the next chart.
        if (cur != start && IsInitialStl(size_t(cur))) break;
        next = cur + 1;
        // After a shape has used up its targets an STL must follow; a leftover SET, OUT or RST
        // means a structure that cannot be drawn.
        if (stepRefs[size_t(cur)].kind != kRefStl) return 0;
        int32_t following = cur + 1;
        const int32_t shape = ScanStep(cur, targets, merge, following);
        next = std::max(following, cur + 1);
        if (shape == 0) return 0;
        if (shape == 3) {
            if (!ShapeMerge(merge, targets[0])) return 0;
        } else {
            const int32_t number = stepRefs[size_t(cur)].number;
            const int32_t kind = cur == start ? SfcKind::InitialStep : SfcKind::Step;
            int32_t row = 0;
            // A step must have been placed as a target before its own STL is read, so a step
            // nothing has led to yet fails the chart.
            LayoutCell* cell = FindCell(kind, number, &row);
            if (!cell) return 0;
            const int32_t done = shape == 1 ? ShapeSequence(*cell, row, size_t(cur), targets[0])
                                            : ShapeDivergence(*cell, row, size_t(cur), targets);
            if (!done) return 0;
        }
        cur = following;
    }
    next = cur;
    AssignColumns();
    // A cell without a column was not reached by the walk from the initial step, and a chart with
    // unconnected parts is refused.
    for (const LayoutRow& r : layoutRows)
        for (const LayoutCell& cell : r.cells)
            if (cell.column < 1) return 0;
    if (!LayoutBranches()) return 0;
    return CompleteOpenSteps();
}

// ---- Columns ------------------------------------------------------------------------

int32_t CSTLToSFCConverter::WalkColumns(int32_t kind, int32_t key, int32_t& counter, bool mark) {
    // Walks depth first along the successors, using counter as the current column. The result is
    // the row where the last branch followed came to an end, or -1 for a missing cell or a step
    // with no successor; the caller compares such rows to place neighbouring branches.
    int32_t row = 0;
    LayoutCell* cell = FindCell(kind, key, &row);
    if (!cell) return -1;
    // A marked cell was placed by an earlier branch: this is where branches converge, and it keeps
    // the column of the first one to arrive.
    if (cell->visited) return row;
    cell->column = counter;
    if (mark) cell->visited = 1;
    if (kind == SfcKind::Jump || kind == SfcKind::End) return row;
    const std::vector<CellLink> successors = cell->successors;
    const int32_t ownColumn = cell->column;
    if (successors.empty() || !FindCell(successors[0].kind, successors[0].key)) return -1;
    // The first successor continues in the step's own column, so the main line runs straight down.
    const int32_t first = WalkColumns(successors[0].kind, successors[0].key, counter, mark);
    if (successors.size() == 1) return first;
    counter += 1;
    const int32_t remembered = counter;
    int32_t trialCounter = counter;
    // A dry run with its own counter and without marking, made to learn in which row the second
    // branch ends. The columns it writes are overwritten by the real walk below.
    const int32_t trial = WalkColumns(successors[1].kind, successors[1].key, trialCounter, false);
    // If the first branch ends above the second, the second need not clear all the columns the
    // first one used. With own column 1 and index 1 in its row the counter becomes 1, and the
    // loop's increment gives column 2. Otherwise the counter is put back to where the first branch
    // left it, so a first branch that reached column 3 sends the second to column 4.
    if (first < trial) {
        int32_t secondRow = 0;
        const LayoutCell* second = FindCell(successors[1].kind, successors[1].key, &secondRow);
        int32_t position = 0;
        for (const LayoutRow& r : layoutRows)
            if (r.row == secondRow)
                for (size_t i = 0; i < r.cells.size(); ++i)
                    if (&r.cells[i] == second) position = int32_t(i);
        counter = std::max(ownColumn, position);
    } else {
        counter = remembered - 1;
    }
    int32_t last = -1;
    for (size_t i = 1; i < successors.size(); ++i) {
        counter += 1;
        if (FindCell(successors[i].kind, successors[i].key))
            last = WalkColumns(successors[i].kind, successors[i].key, counter, mark);
    }
    return last;
}

// The walk starts at the initial step in column 1. If row 1 is missing no column is set, and the
// check in BuildChart then refuses the chart.
void CSTLToSFCConverter::AssignColumns() {
    if (layoutRows.empty() || layoutRows.front().row != 1 || layoutRows.front().cells.empty()) return;
    const LayoutCell& first = layoutRows.front().cells.front();
    int32_t counter = 1;
    WalkColumns(first.kind, LayoutCellKey(first), counter, true);
}

// ---- Branch lines and blocks -------------------------------------------------------

int32_t CSTLToSFCConverter::LayoutBranches() {
    // A block that cannot be drawn is left out: its element keeps an empty
    // block and the chart stands (only CompleteOpenSteps fails the chart).
    // Copies: placing cells moves the cells the records name.
    const std::vector<STLBranchRecord> records = branchRecords;
    // Fixed distances from the steps give the rows of lines and transitions. PutCell may move
    // cells, so columns and rows are copied out before anything is drawn.
    for (const STLBranchRecord& record : records) {
        std::vector<int32_t> columns, rows;
        for (const STLCellKey& branch : record.branches) {
            int32_t row = 0;
            const LayoutCell* cell = FindCell(branch.kind, branch.key, &row);
            if (!cell) return 0;
            columns.push_back(cell->column);
            rows.push_back(row);
        }
        std::vector<int32_t> sorted = columns;
        std::sort(sorted.begin(), sorted.end());
        // Two branches in one column would be drawn over each other, so the chart is refused.
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return 0;
        const int32_t left = sorted.front();
        const int32_t right = sorted.back();
        // Chooses the piece of a horizontal line for a column. With branches in columns 1, 3 and
        // 4, column 1 gets the left end, 2 the passing piece, 3 the joined piece and 4 the right
        // end.
        auto pieceAt = [&](int32_t column, int32_t leftKind, int32_t middleKind, int32_t rightKind,
                           int32_t passKind) {
            if (column == left) return leftKind;
            if (column == right) return rightKind;
            return std::find(columns.begin(), columns.end(), column) != columns.end() ? middleKind : passKind;
        };
        int32_t stepRow = 0;
        const LayoutCell* stepCell = FindCell(record.step.kind, record.step.key, &stepRow);
        if (!stepCell) return 0;
        const int32_t stepColumn = stepCell->column;
        switch (record.kind) {
        case 1: // selection divergence
            // A divergence hangs from its step, so the step's column must be the leftmost of its
            // branches.
            if (left != stepColumn) return 0;
            for (int32_t c = left; c <= right; ++c)
                PutCell(stepRow + 1, c,
                        pieceAt(c, SfcKind::SelectionLeftEnd, SfcKind::SelectionJoinedBelow,
                                SfcKind::SelectionRightEndDown, SfcKind::SelectionPassing),
                        SfcFlow::Other);
            for (int32_t c : columns)
                PutCell(stepRow + 2, c, SfcKind::Transition, 0);
            // The first range holds the step's actions and the first condition together, and type
            // 4 splits them between the step and the transition two rows down. The remaining
            // ranges are pure conditions for their own transitions.
            MakeBlockRecords(record.ranges[0], stepRow, stepColumn, 4);
            for (size_t i = 1; i < columns.size(); ++i)
                MakeBlockRecords(record.ranges[i], stepRow + 2, columns[i], 1);
            break;
        case 3: // parallel divergence
            if (left != stepColumn) return 0;
            PutCell(stepRow + 1, stepColumn, SfcKind::Transition, 0);
            for (int32_t c = left; c <= right; ++c)
                PutCell(stepRow + 2, c,
                        pieceAt(c, SfcKind::ParallelLeftEnd, SfcKind::ParallelJoinedBelow,
                                SfcKind::ParallelRightEndDown, SfcKind::ParallelPassing),
                        SfcFlow::Other);
            // One transition right below the step serves all the branches, so type 3 puts the
            // condition one row down.
            MakeBlockRecords(record.ranges[0], stepRow, stepColumn, 3);
            break;
        case 2: // selection convergence
            // Each branch has its own transition and is then extended down to the common line. For
            // a target in row 10, a step in row 4 gets its transition in row 5 and vertical lines
            // in 6 to 8, with the selection line in row 9; a step in row 7 needs no vertical line.
            for (size_t i = 0; i < columns.size(); ++i) {
                const STLStatementRange range =
                    FindCell(record.branches[i].kind, record.branches[i].key)->range;
                PutCell(rows[i] + 1, columns[i], SfcKind::Transition, 0);
                MakeBlockRecords(range, rows[i], columns[i], 3);
                for (int32_t r = rows[i] + 2; r <= stepRow - 2; ++r)
                    PutCell(r, columns[i], SfcKind::VerticalLine, SfcFlow::Other);
            }
            for (int32_t c = left; c <= right; ++c)
                PutCell(stepRow - 1, c,
                        pieceAt(c, SfcKind::SelectionLeftEnd, SfcKind::SelectionJoinedAbove,
                                SfcKind::SelectionRightEndUp, SfcKind::SelectionPassing),
                        SfcFlow::Convergence);
            break;
        case 4: // parallel convergence
            // Here the line comes before the transition. For a target in row 10 the double line
            // lies in row 8 and the transition in row 9, and a branch whose step is in row 4 is
            // extended through rows 5 to 7.
            for (int32_t c = left; c <= right; ++c)
                PutCell(stepRow - 2, c,
                        pieceAt(c, SfcKind::ParallelLeftEnd, SfcKind::ParallelJoinedAbove,
                                SfcKind::ParallelRightEndUp, SfcKind::ParallelPassing),
                        SfcFlow::Convergence);
            for (size_t i = 0; i < columns.size(); ++i)
                for (int32_t r = rows[i] + 1; r <= stepRow - 3; ++r)
                    PutCell(r, columns[i], SfcKind::VerticalLine, SfcFlow::Other);
            PutCell(stepRow - 1, left, SfcKind::Transition, 0);
            MakeBlockRecords(record.condition, stepRow - 1, left, 1);
            // Steps for which ShapeMerge found no action range are passed over.
            for (size_t i = 0; i < columns.size(); ++i)
                if (record.ranges[i].first >= 0) MakeBlockRecords(record.ranges[i], rows[i], columns[i], 2);
            break;
        default:
            return 0;
        }
    }
    return 1;
}

// Gives each step that still has nothing below it a transition and a line, which covers plain
// sequences. It must run after LayoutBranches, since a free place under a step is what marks it as
// open.
int32_t CSTLToSFCConverter::CompleteOpenSteps() {
    struct OpenStep {
        int32_t row;
        int32_t column;
        STLStatementRange range;
    };
    // The steps are copied out first because PutCell changes the rows being walked.
    std::vector<OpenStep> open;
    for (const LayoutRow& r : layoutRows)
        for (const LayoutCell& cell : r.cells)
            if (cell.kind == SfcKind::InitialStep || cell.kind == SfcKind::Step)
                open.push_back({r.row, cell.column, cell.range});
    for (const OpenStep& step : open) {
        if (CellAt(step.row + 1, step.column)) continue;
        PutCell(step.row + 1, step.column, SfcKind::Transition, 0);
        PutCell(step.row + 2, step.column, SfcKind::VerticalLine, SfcFlow::Other);
        if (!MakeBlockRecords(step.range, step.row, step.column, 3)) return 0;
    }
    return 1;
}

// Copies the statements strictly between the two bounds: {4, 8} gives 5, 6 and 7. A negative start
// or neighbouring bounds give an empty list.
std::vector<TextEntry> CSTLToSFCConverter::Slice(int32_t first, int32_t end) const {
    std::vector<TextEntry> list;
    if (first < 0 || end <= first + 1) return list;
    list.assign(statements->begin() + first + 1, statements->begin() + end);
    return list;
}

// Tests whether a list can be drawn as ladder, both by the converter's own result and by the error
// code of the program. The converter's pointers are cleared afterwards because they refer to the
// caller's list.
int32_t CSTLToSFCConverter::ConvertsToLadder(std::vector<TextEntry>& list, int32_t kind, int32_t role) {
    // The check reads the program's kind and block type and leaves the
    // program as it was: one program of each kind serves every check.
    std::unique_ptr<CLadderProgram>& kept = checkPrograms[kind == 0 ? 0 : 1];
    if (!kept) kept = std::make_unique<CLadderProgram>(kind == 0 ? ProgramStandalone : ProgramSfcBlock);
    CLadderProgram& check = *kept;
    // Set on each call, since checks for conditions and for actions share the kept program.
    check.sfcBlockType = role;
    ladderConverter->statements = &list;
    ladderConverter->program = &check;
    const int32_t converted = ladderConverter->CheckDrawable();
    ladderConverter->statements = nullptr;
    ladderConverter->program = nullptr;
    return converted && check.compileErrorCode == 0;
}

// Cuts a range into block records for the cell at row and column. Type 1 is a condition, 2 an
// action, 3 and 4 an action followed by a condition. An empty range succeeds without a record; 0
// means the statements cannot be drawn, and no record is added then.
int32_t CSTLToSFCConverter::MakeBlockRecords(const STLStatementRange& range, int32_t row, int32_t column,
                                             int32_t type) {
    std::vector<TextEntry> list = Slice(range.first, range.end);
    if (list.empty()) return 1;
    switch (type) {
    case 1:
        list.push_back(StlStatementLine("TRAN"));
        if (!ConvertsToLadder(list, 1, 1)) return 0;
        blockRecords.push_back({row, column, 1, std::move(list)});
        return 1;
    case 2:
        list.insert(list.begin(), StlStatementLine(kActionStepHeader));
        if (!ConvertsToLadder(list, 1, 2)) return 0;
        // The header served the check alone; the chart already has the step, so it is not stored.
        list.erase(list.begin());
        blockRecords.push_back({row, column, 2, std::move(list)});
        return 1;
    default: {
        // Both helper lines are needed for the check, as the range holds a step's body and the
        // condition that leaves it. TRAN stays in for the split, where it ends the last block.
        list.insert(list.begin(), StlStatementLine(kActionStepHeader));
        list.push_back(StlStatementLine("TRAN"));
        if (!ConvertsToLadder(list, 1, 2)) return 0;
        list.erase(list.begin());
        int32_t start = -1;
        ladderConverter->statements = &list;
        const int32_t split = ladderConverter->GetLastBlockStart(start);
        ladderConverter->FreeBlocks();
        ladderConverter->statements = nullptr;
        // With no separate last block to be found, the statements all stay with the step as
        // actions, and the added TRAN is dropped again.
        if (!split || start < 0) {
            list.pop_back();
            blockRecords.push_back({row, column, 2, std::move(list)});
            return 1;
        }
        std::vector<TextEntry> action(std::make_move_iterator(list.begin()),
                                      std::make_move_iterator(list.begin() + start));
        std::vector<TextEntry> condition(std::make_move_iterator(list.begin() + start),
                                         std::make_move_iterator(list.end()));
        // A last block starting at 0 leaves no actions, so only the condition is recorded.
        if (!action.empty()) blockRecords.push_back({row, column, 2, std::move(action)});
        // For type 3 the transition is directly below the step, for type 4 the selection line lies
        // between them.
        blockRecords.push_back({row + (type == 3 ? 1 : 2), column, 1, std::move(condition)});
        return 1;
    }
    }
}

// ---- Filling the chart ---------------------------------------------------------------

int32_t CSTLToSFCConverter::FillChart(CSFCChart& chart) {
    // Places the layout cells first and the statements second, because a block record finds its
    // element through the cell placed at the same row and column.
    chart.DeleteAllRows();
    int32_t transitions = 0;
    const std::string noComment;
    for (LayoutRow& r : layoutRows) {
        CSFCRow& chartRow = *chart.GetOrCreateRow(r.row);
        for (LayoutCell& cell : r.cells) {
            std::string number;
            // Transitions are numbered from 0 in the order they are placed, row by row from the
            // top. Jumps and ends show the step they name, not their serial; line pieces get an
            // empty number.
            if (cell.kind == SfcKind::Transition)
                number = std::to_string(transitions++);
            else if (cell.kind == SfcKind::InitialStep || cell.kind == SfcKind::Step ||
                     cell.kind == SfcKind::Jump || cell.kind == SfcKind::End)
                number = std::to_string(cell.number);
            cell.placed =
                chart.PlaceElementRaw(cell.kind, cell.flowRole, number, noComment, chartRow, cell.column);
        }
    }
    for (STLBlockRecord& record : blockRecords) {
        // The chart holds only the elements of the layout: the element at a
        // record's place is the one placed for the layout's cell there.
        const LayoutCell* cell = CellAt(record.row, record.column);
        CLadderProgram* block = cell && cell->placed ? cell->placed->GetLadderBlock() : nullptr;
        if (!block) continue;
        // Each record fills one block once: its statements move there.
        block->m_steps = std::move(record.statements);
        // A list cut right behind an STL or SET can begin with that statement's output comment,
        // which has no statement of its own in this block.
        if (!block->m_steps.empty() && block->m_steps.front().kind == kOutputCommentLine)
            block->m_steps.erase(block->m_steps.begin());
        block->sfcBlockType = record.role;
        ladderConverter->statements = &block->m_steps;
        ladderConverter->program = block;
        const int32_t converted = ladderConverter->Convert();
        ladderConverter->statements = nullptr;
        ladderConverter->program = nullptr;
        // One block that fails to convert fails the chart, and Convert then leaves the statements
        // to an ordinary block.
        if (!converted) return 0;
    }
    return 1;
}

// ---- Blocks of the program -------------------------------------------------------------

void CSTLToSFCConverter::MakeOuterBlock(std::vector<TextEntry> list) {
    // Makes a ladder block of statements outside the charts. If they do not convert, the half-made
    // ladder is dropped and the list goes into an IL block instead.
    auto ladder = std::make_unique<CLadderProgram>(ProgramStandalone);
    ladderConverter->statements = &list;
    ladderConverter->program = ladder.get();
    const int32_t converted = ladderConverter->Convert();
    ladderConverter->statements = nullptr;
    ladderConverter->program = nullptr;
    if (converted) {
        program->AddLadderBlock("", std::move(ladder));
        return;
    }
    auto il = std::make_unique<CBooleanProgram>();
    il->m_steps = std::move(list);
    program->AddILBlock("", std::move(il));
}

// Puts the blocks into the program in the order of the statements. p is the first statement not
// yet taken: a chart covering 10 to 40 of 50 lines gives an outer block for 0 to 9, the chart, and
// an outer block for 41 to 49.
void CSTLToSFCConverter::AssembleBlocks() {
    const int32_t count = int32_t(statements->size());
    int32_t p = 0;
    for (ChartRange& range : chartRanges) {
        if (p < range.first)
            MakeOuterBlock(
                std::vector<TextEntry>(statements->begin() + p, statements->begin() + range.first));
        program->AddChartBlock("", std::move(range.chart));
        p = range.last + 1;
    }
    // Without any chart the whole list becomes one block, so the program does not end up without
    // blocks. Nothing is added when the last chart reaches the final line.
    if (chartRanges.empty() || p < count)
        MakeOuterBlock(std::vector<TextEntry>(statements->begin() + std::min(p, count), statements->end()));
    chartRanges.clear();
}

// Expects statements, program and ladderConverter to be set beforehand. The result is 1 even when
// no chart can be built, because refused parts still become ladder or IL blocks.
int32_t CSTLToSFCConverter::Convert() {
    stepRefs.clear();
    chartRanges.clear();
    if (statements->empty()) {
        MakeOuterBlock({});
        return 1;
    }
    CollectStepRefs();
    const int32_t n = int32_t(stepRefs.size());
    auto nextInitial = [&](int32_t from) {
        while (from < n && !IsInitialStl(size_t(from)))
            ++from;
        return from;
    };
    for (int32_t i = nextInitial(0); i < n;) {
        // Cells, branches, blocks and jump serials belong to a single chart; leftovers of a
        // refused one would mix into the next.
        blockRecords.clear();
        ClearLayout();
        branchRecords.clear();
        jumpSerial = 0;
        int32_t next = i + 1;
        bool accepted = BuildChart(i, next) != 0;
        // Guarantees progress past the initial step just tried, so the loop ends.
        next = std::max(next, i + 1);
        auto chart = std::make_unique<CSFCChart>(program, ladderConverter);
        if (accepted) accepted = FillChart(*chart) && chart->CheckBranchStructure();
        if (accepted) {
            ChartRange range;
            range.first = stepRefs[size_t(i)].statement;
            // The chart runs to its last step reference and takes along one comment line, a
            // closing RET and the comment line after that. With the last SET at 30, a '<' line at
            // 31, RET at 32 and another '<' line at 33, the range ends at 33. Taking these lines
            // here keeps them out of the outer block that follows.
            int32_t last = stepRefs[size_t(next - 1)].statement;
            const int32_t lines = int32_t(statements->size());
            int32_t k = last + 1;
            if (k < lines && ((*statements)[size_t(k)].kind == kSemicolonLine ||
                              (*statements)[size_t(k)].kind == kOutputCommentLine))
                last = k++;
            if (k < lines && IsStlRetLine((*statements)[size_t(k)])) {
                last = k++;
                if (k < lines && (*statements)[size_t(k)].kind == kOutputCommentLine) last = k;
            }
            range.last = last;
            range.chart = std::move(chart);
            chartRanges.push_back(std::move(range));
        } else {
            chart->DeleteAllRows();
        }
        // Looks for the next initial step from where the build stopped, also after a refusal, so a
        // bad chart does not keep later ones from being drawn.
        i = nextInitial(next);
    }
    AssembleBlocks();
    blockRecords.clear();
    ClearLayout();
    branchRecords.clear();
    ladderConverter->ReleaseSpareRows();
    // The check programs are kept for one conversion only.
    for (auto& kept : checkPrograms)
        kept.reset();
    return 1;
}

} // namespace qv
