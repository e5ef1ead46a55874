#include "editors/ladder/LadderSnapshot.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace qv {

namespace {

std::unique_ptr<CLadderRow> CloneRow(const CLadderRow& source, CLadderProgram* owner) {
    auto row = std::make_unique<CLadderRow>(owner);
    row->kind = source.kind;
    row->rowNumber = source.rowNumber;
    row->networkStartRow = source.networkStartRow;
    row->outputCommentText = source.outputCommentText;
    row->blockCommentText = source.blockCommentText;
    row->cells.reserve(source.cells.size());
    for (const auto& sourceCell : source.cells) {
        auto cell = std::make_unique<CLadderCell>(row.get());
        cell->CopyElementFrom(*sourceCell);
        cell->column = sourceCell->column;
        cell->verticalLink = sourceCell->verticalLink;
        row->cells.push_back(std::move(cell));
    }
    return row;
}

// Cell texts are mostly short or empty: the sizes and first bytes settle
// most comparisons without a call.
bool SameText(const std::string& a, const std::string& b) {
    const size_t n = a.size();
    return n == b.size() && (n == 0 || (a[0] == b[0] && std::memcmp(a.data(), b.data(), n) == 0));
}

bool CellsEqual(const CLadderCell& a, const CLadderCell& b) {
    return a.kind == b.kind && a.column == b.column && a.span == b.span && a.isLast == b.isLast &&
           a.verticalLink == b.verticalLink && SameText(a.text, b.text) && SameText(a.fullText, b.fullText);
}

// The lengths of the common leading and trailing runs of two sequences of
// sizes na and nb (not overlapping); same(i, j) compares item i of the first
// with item j of the second.
template <typename Same> std::pair<size_t, size_t> CommonEnds(size_t na, size_t nb, Same same) {
    const size_t shorter = std::min(na, nb);
    size_t head = 0;
    while (head < shorter && same(head, head))
        ++head;
    size_t tail = 0;
    while (tail < shorter - head && same(na - 1 - tail, nb - 1 - tail))
        ++tail;
    return {head, tail};
}

// The lengths of the common leading and of the common trailing run, each
// measured on its own (they may overlap).
template <typename Same> size_t CommonHead(size_t na, size_t nb, Same same) {
    const size_t shorter = std::min(na, nb);
    size_t head = 0;
    while (head < shorter && same(head, head))
        ++head;
    return head;
}

template <typename Same> size_t CommonTail(size_t na, size_t nb, Same same) {
    const size_t shorter = std::min(na, nb);
    size_t tail = 0;
    while (tail < shorter && same(na - 1 - tail, nb - 1 - tail))
        ++tail;
    return tail;
}

// Where item i of a sequence of size na lies in one of size nb aligned by
// the common ends; nb when it lies between them.
size_t Counterpart(size_t i, size_t na, size_t nb, std::pair<size_t, size_t> ends) {
    if (i < ends.first) return i;
    if (i >= na - ends.second) return nb - (na - i);
    return nb;
}

CompiledNetwork HeadOf(const CompiledNetwork& net) {
    return {net.firstRow, net.lastRow, net.firstStep, net.lastStep, net.compileWordA, net.compileWordB, {}};
}

// The network's numbers match, its rows too when rowsToo is set (rows move
// when rows are inserted or removed above; the statements do not).
bool SameHead(const CompiledNetwork& live, const LadderSnapshot::Network& frozen, bool rowsToo) {
    const CompiledNetwork& f = frozen.head;
    return (!rowsToo || (live.firstRow == f.firstRow && live.lastRow == f.lastRow)) &&
           live.firstStep == f.firstStep && live.lastStep == f.lastStep &&
           live.compileWordA == f.compileWordA && live.compileWordB == f.compileWordB &&
           live.statementTexts.size() == frozen.statements->size();
}

bool SameStatements(const std::vector<std::string>& live, const std::vector<std::string>& frozen) {
    if (live.size() != frozen.size()) return false;
    for (size_t i = 0; i < live.size(); ++i)
        if (!SameText(live[i], frozen[i])) return false;
    return true;
}

} // namespace

bool LadderRowsEqual(const CLadderRow& a, const CLadderRow& b) {
    if (&a == &b) return true;
    if (a.kind != b.kind || a.cells.size() != b.cells.size() ||
        !SameText(a.outputCommentText, b.outputCommentText) ||
        !SameText(a.blockCommentText, b.blockCommentText))
        return false;
    for (size_t i = 0; i < a.cells.size(); ++i)
        if (!CellsEqual(*a.cells[i], *b.cells[i])) return false;
    return true;
}

void LadderLiveRecord::Set(const CLadderProgram& live, const LadderSnapshot& matched) {
    program = &live;
    state = &matched;
    bulkChanges = live.bulkChangeCount;
    rowVersions.resize(live.rows.size());
    for (size_t i = 0; i < live.rows.size(); ++i)
        rowVersions[i] = live.rows[i]->version;
}

bool LadderLiveRecord::Holds(const CLadderProgram& live, const LadderSnapshot* matched) const {
    return matched != nullptr && program == &live && state == matched &&
           bulkChanges == live.bulkChangeCount && rowVersions.size() == matched->RowCount();
}

bool LadderSnapshot::SharesStatementsWith(const LadderSnapshot& other, size_t index) const {
    return index < compiledNetworks->size() && index < other.compiledNetworks->size() &&
           (*compiledNetworks)[index].statements == (*other.compiledNetworks)[index].statements;
}

std::shared_ptr<const LadderSnapshot> LadderSnapshot::Take(const CLadderProgram& program,
                                                           const LadderSnapshot* previous,
                                                           const LadderLiveRecord* live) {
    auto snapshot = std::make_shared<LadderSnapshot>();
    snapshot->TakeRows(program, previous, live);
    snapshot->TakeNetworks(program, previous, previous && live && live->Holds(program, previous));
    snapshot->networkRanges = program.networkRanges;
    snapshot->rowGroups = program.rowGroups;
    snapshot->headerImage = program.headerImage;
    snapshot->commentDisplayFlags = program.commentDisplayFlags;
    snapshot->narrowRows = program.narrowRows;
    snapshot->convertedRowCells = program.convertedRowCells;
    snapshot->cursorRow = program.cursorRow;
    snapshot->cursorColumn = program.cursorColumn;
    snapshot->cursorRowKind = program.cursorRowKind;
    snapshot->maxColumns = program.maxColumns;
    snapshot->pendingColumns = program.pendingColumns;
    snapshot->nextConnectorNumber = program.nextConnectorNumber;
    return snapshot;
}

void LadderSnapshot::TakeRows(const CLadderProgram& program, const LadderSnapshot* previous,
                              const LadderLiveRecord* live) {
    const LadderRowList& current = program.rows;
    rows.reserve(current.size());
    if (previous == nullptr) {
        for (const auto& row : current)
            rows.push_back(CloneRow(*row, nullptr));
        return;
    }
    const auto& before = previous->rows;
    const std::pair<size_t, size_t> ends =
        live && live->Holds(program, previous)
            ? CommonEnds(current.size(), before.size(),
                         [&](size_t i, size_t j) { return current[i]->version == live->rowVersions[j]; })
            : CommonEnds(current.size(), before.size(),
                         [&](size_t i, size_t j) { return LadderRowsEqual(*current[i], *before[j]); });
    const auto [head, tail] = ends;

    rows.assign(before.begin(), before.begin() + ptrdiff_t(head));
    // Between the common ends: rows a change note named without changing
    // them, or that an edit changed back, are still shared.
    const size_t beforeEnd = before.size() - tail;
    for (size_t i = head; i < current.size() - tail; ++i) {
        if (i < beforeEnd && LadderRowsEqual(*current[i], *before[i]))
            rows.push_back(before[i]);
        else
            rows.push_back(CloneRow(*current[i], nullptr));
    }
    rows.insert(rows.end(), before.end() - ptrdiff_t(tail), before.end());
}

void LadderSnapshot::TakeNetworks(const CLadderProgram& program, const LadderSnapshot* previous,
                                  bool trusted) {
    // Statement lists change only through a compile, a read or a copy, all of
    // which count as unnoted changes: while none happened, numbers equal to
    // those of the previous state's network mean its statements.
    const std::vector<CompiledNetwork>& current = program.compiledNetworks;
    auto sameNetwork = [&](const CompiledNetwork& net, const Network& frozen, bool rowsToo) {
        return SameHead(net, frozen, rowsToo) &&
               (trusted || SameStatements(net.statementTexts, *frozen.statements));
    };
    if (previous != nullptr) {
        const std::vector<Network>& before = *previous->compiledNetworks;
        bool same = current.size() == before.size();
        for (size_t i = 0; same && i < current.size(); ++i)
            same = sameNetwork(current[i], before[i], true);
        if (same) {
            compiledNetworks = previous->compiledNetworks;
            return;
        }
    }

    auto list = std::make_shared<std::vector<Network>>();
    list->reserve(current.size());
    const std::vector<Network>* before = previous ? previous->compiledNetworks.get() : nullptr;
    const size_t beforeSize = before ? before->size() : 0;
    const auto ends = CommonEnds(current.size(), beforeSize, [&](size_t i, size_t j) {
        return sameNetwork(current[i], (*before)[j], false);
    });
    for (size_t i = 0; i < current.size(); ++i) {
        const size_t j = Counterpart(i, current.size(), beforeSize, ends);
        Network frozen;
        frozen.head = HeadOf(current[i]);
        frozen.statements = j < beforeSize
                                ? (*before)[j].statements
                                : std::make_shared<const std::vector<std::string>>(current[i].statementTexts);
        list->push_back(std::move(frozen));
    }
    compiledNetworks = std::move(list);
}

void LadderSnapshot::RestoreInto(CLadderProgram& program, const LadderLiveRecord* live) const {
    RestoreRows(program, live);
    RestoreNetworks(program, live);
    program.networkRanges = networkRanges;
    program.rowGroups = rowGroups;
    program.headerImage = headerImage;
    program.commentDisplayFlags = commentDisplayFlags;
    program.narrowRows = narrowRows;
    program.convertedRowCells = convertedRowCells;
    program.cursorRow = cursorRow;
    program.cursorColumn = cursorColumn;
    program.cursorRowKind = cursorRowKind;
    program.maxColumns = maxColumns;
    program.pendingColumns = pendingColumns;
    program.nextConnectorNumber = nextConnectorNumber;
    program.insertedCells.clear();
    program.SetEditFlags(0, 0, 0, 0, 0);
}

void LadderSnapshot::RestoreRows(CLadderProgram& program, const LadderLiveRecord* live) const {
    LadderRowList& current = program.rows;
    std::pair<size_t, size_t> ends;
    const LadderSnapshot* shown = live ? live->state : nullptr;
    if (shown != nullptr && live->Holds(program, shown)) {
        // The program's rows that kept their versions hold the shown state's
        // rows; of those, the ones this state shares with it are kept.
        // The two runs are measured each on its own (a run of kept rows may
        // cover the whole program) and then cut so that no row serves twice.
        const auto& shownRows = shown->rows;
        auto keptRow = [&](size_t i, size_t j) { return current[i]->version == live->rowVersions[j]; };
        auto sharedRow = [&](size_t i, size_t j) { return rows[i] == shownRows[j]; };
        const size_t head = std::min(CommonHead(current.size(), shownRows.size(), keptRow),
                                     CommonHead(rows.size(), shownRows.size(), sharedRow));
        size_t tail = std::min(CommonTail(current.size(), shownRows.size(), keptRow),
                               CommonTail(rows.size(), shownRows.size(), sharedRow));
        tail = std::min({tail, current.size() - head, rows.size() - head});
        ends = {head, tail};
    } else {
        ends = CommonEnds(current.size(), rows.size(),
                          [&](size_t i, size_t j) { return LadderRowsEqual(*current[i], *rows[j]); });
    }
    const auto [head, tail] = ends;

    // Only the rows between the common ends are replaced; the others already
    // hold the state's content.
    LadderRowList restored;
    restored.reserve(rows.size());
    for (size_t i = 0; i < head; ++i)
        restored.push_back(std::move(current[i]));
    for (size_t i = head; i < rows.size() - tail; ++i)
        restored.push_back(CloneRow(*rows[i], &program));
    for (size_t i = current.size() - tail; i < current.size(); ++i)
        restored.push_back(std::move(current[i]));
    current = std::move(restored);
    for (size_t i = 0; i < current.size(); ++i)
        current[i]->rowNumber = int32_t(i);
    program.rowCount = int32_t(current.size());
}

void LadderSnapshot::RestoreNetworks(CLadderProgram& program, const LadderLiveRecord* live) const {
    std::vector<CompiledNetwork>& current = program.compiledNetworks;
    const std::vector<Network>& target = *compiledNetworks;
    const LadderSnapshot* shown = live ? live->state : nullptr;
    // The shown state shares this state's networks and the program has not
    // moved them since: nothing to do.
    if (shown != nullptr && shown->compiledNetworks == compiledNetworks && live->Holds(program, shown) &&
        current.size() == target.size()) {
        bool same = true;
        for (size_t i = 0; same && i < current.size(); ++i)
            same = SameHead(current[i], target[i], true);
        if (same) return;
    }

    // Keep the program's statement lists that hold the state's.
    const auto ends = CommonEnds(current.size(), target.size(), [&](size_t i, size_t j) {
        return SameHead(current[i], target[j], false) &&
               SameStatements(current[i].statementTexts, *target[j].statements);
    });
    std::vector<CompiledNetwork> restored;
    restored.reserve(target.size());
    for (size_t j = 0; j < target.size(); ++j) {
        const size_t i = Counterpart(j, target.size(), current.size(), ends);
        CompiledNetwork net = HeadOf(target[j].head);
        if (i < current.size())
            net.statementTexts = std::move(current[i].statementTexts);
        else
            net.statementTexts = *target[j].statements;
        restored.push_back(std::move(net));
    }
    current = std::move(restored);
}

} // namespace qv
