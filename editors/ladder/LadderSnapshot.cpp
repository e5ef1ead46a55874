#include "editors/ladder/LadderSnapshot.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <tuple>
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

CompiledNetwork LadderSnapshotHeadOf(const CompiledNetwork& net) {
    return {net.firstRow, net.lastRow, net.firstStep, net.lastStep, net.compileWordA, net.compileWordB, {}};
}

// The network's numbers match, its rows too when rowsToo is set (rows move
// when rows are inserted or removed above; the statements do not).
bool SameHead(const CompiledNetwork& live, const LadderSnapshot::Network& frozen, bool rowsToo) {
    const CompiledNetwork& f = frozen.head;
    return (!rowsToo || (live.firstRow == f.firstRow && live.lastRow == f.lastRow)) &&
           live.firstStep == f.firstStep && live.lastStep == f.lastStep &&
           live.compileWordA == f.compileWordA && live.compileWordB == f.compileWordB &&
           live.statementTexts.size() == frozen.statementCount;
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

bool LadderSnapshot::MatchesContent(const CLadderProgram& program) const {
    if (rows.size() != program.rows.size() || compiledNetworks->size() != program.compiledNetworks.size())
        return false;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!LadderRowsEqual(*rows[i], *program.rows[i])) return false;
    for (size_t i = 0; i < program.compiledNetworks.size(); ++i) {
        const Network& frozen = (*compiledNetworks)[i];
        const CompiledNetwork& net = program.compiledNetworks[i];
        if (!SameHead(net, frozen, true) || !SameStatements(net.statementTexts, *frozen.statements))
            return false;
    }
    return true;
}

std::shared_ptr<const LadderSnapshot>
LadderSnapshot::Take(const CLadderProgram& program, const LadderSnapshot* previous, LadderLiveRecord* live) {
    const bool trusted = previous != nullptr && live != nullptr && live->Holds(program, previous);
    auto snapshot = std::make_shared<LadderSnapshot>();
    std::vector<uint64_t> versions = snapshot->TakeRows(program, previous, trusted ? live : nullptr);
    snapshot->TakeNetworks(program, previous, trusted && live->HoldsStatements(program) ? live : nullptr);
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
    if (live != nullptr) live->Set(program, *snapshot, std::move(versions));
    return snapshot;
}

std::vector<uint64_t> LadderSnapshot::TakeRows(const CLadderProgram& program, const LadderSnapshot* previous,
                                               const LadderLiveRecord* live) {
    const LadderRowList& current = program.rows;
    rows.reserve(current.size());
    if (previous == nullptr) {
        for (const auto& row : current)
            rows.push_back(CloneRow(*row, nullptr));
        return {};
    }
    const auto& before = previous->rows;
    const auto [head, tail] =
        live != nullptr
            ? CommonEnds(current.size(), before.size(),
                         [&](size_t i, size_t j) { return current[i]->version == live->rowVersions[j]; })
            : CommonEnds(current.size(), before.size(),
                         [&](size_t i, size_t j) { return LadderRowsEqual(*current[i], *before[j]); });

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
    if (live == nullptr) return {};

    // The rows at the common ends kept their versions.
    std::vector<uint64_t> versions(live->rowVersions.begin(), live->rowVersions.begin() + ptrdiff_t(head));
    versions.reserve(current.size());
    for (size_t i = head; i < current.size() - tail; ++i)
        versions.push_back(current[i]->version);
    versions.insert(versions.end(), live->rowVersions.end() - ptrdiff_t(tail), live->rowVersions.end());
    return versions;
}

void LadderSnapshot::TakeNetworks(const CLadderProgram& program, const LadderSnapshot* previous,
                                  const LadderLiveRecord* live) {
    // Statement lists change only through a compile, a read or a copy, which
    // the program counts: while none happened (live given), a network whose
    // statement list is still the one it had then holds the same texts.
    const std::vector<CompiledNetwork>& current = program.compiledNetworks;
    const std::vector<Network>* before = previous ? previous->compiledNetworks.get() : nullptr;
    auto sameNetwork = [&](size_t i, size_t j, bool rowsToo) {
        return SameHead(current[i], (*before)[j], rowsToo) &&
               (live != nullptr ? live->SameStatementList(current[i], j)
                                : SameStatements(current[i].statementTexts, *(*before)[j].statements));
    };
    if (before != nullptr) {
        bool same = current.size() == before->size();
        for (size_t i = 0; same && i < current.size(); ++i)
            same = sameNetwork(i, i, true);
        if (same) {
            compiledNetworks = previous->compiledNetworks;
            return;
        }
    }

    auto list = std::make_shared<std::vector<Network>>();
    list->reserve(current.size());
    const size_t beforeSize = before ? before->size() : 0;
    const auto ends =
        CommonEnds(current.size(), beforeSize, [&](size_t i, size_t j) { return sameNetwork(i, j, false); });
    for (size_t i = 0; i < current.size(); ++i) {
        const size_t j = Counterpart(i, current.size(), beforeSize, ends);
        Network frozen;
        frozen.head = LadderSnapshotHeadOf(current[i]);
        frozen.statementCount = current[i].statementTexts.size();
        frozen.statements = j < beforeSize
                                ? (*before)[j].statements
                                : std::make_shared<const std::vector<std::string>>(current[i].statementTexts);
        list->push_back(std::move(frozen));
    }
    compiledNetworks = std::move(list);
}

void LadderSnapshot::RestoreInto(CLadderProgram& program, LadderLiveRecord* live) const {
    const LadderSnapshot* shown = live != nullptr ? live->state : nullptr;
    const bool trusted = shown != nullptr && live->Holds(program, shown);
    std::vector<uint64_t> versions = RestoreRows(program, trusted ? live : nullptr);
    RestoreNetworks(program, trusted && live->HoldsStatements(program) ? live : nullptr);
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
    if (live != nullptr) live->Set(program, *this, std::move(versions));
}

std::vector<uint64_t> LadderSnapshot::RestoreRows(CLadderProgram& program,
                                                  const LadderLiveRecord* live) const {
    LadderRowList& current = program.rows;
    size_t head = 0;
    size_t tail = 0;
    if (live != nullptr) {
        // The program's rows that kept their versions hold the shown state's
        // rows; of those, the ones this state shares with it are kept. The
        // runs are measured each on its own (a run of kept rows may cover
        // the whole program), then cut so that no row serves twice.
        const auto& shownRows = live->state->rows;
        auto keptRow = [&](size_t i, size_t j) { return current[i]->version == live->rowVersions[j]; };
        auto sharedRow = [&](size_t i, size_t j) { return rows[i] == shownRows[j]; };
        head = std::min(CommonHead(current.size(), shownRows.size(), keptRow),
                        CommonHead(rows.size(), shownRows.size(), sharedRow));
        tail = std::min(CommonTail(current.size(), shownRows.size(), keptRow),
                        CommonTail(rows.size(), shownRows.size(), sharedRow));
        tail = std::min({tail, current.size() - head, rows.size() - head});
    } else {
        std::tie(head, tail) = CommonEnds(current.size(), rows.size(), [&](size_t i, size_t j) {
            return LadderRowsEqual(*current[i], *rows[j]);
        });
    }

    // Only the rows between the common ends are replaced; the others already
    // hold the state's content and keep their places relative to the ends.
    const size_t oldMiddle = current.size() - tail - head;
    const size_t newMiddle = rows.size() - tail - head;
    if (oldMiddle == newMiddle) {
        for (size_t i = head; i < head + newMiddle; ++i) {
            current[i] = CloneRow(*rows[i], &program);
            current[i]->rowNumber = int32_t(i);
        }
    } else {
        LadderRowList clones;
        clones.reserve(newMiddle);
        for (size_t i = head; i < head + newMiddle; ++i)
            clones.push_back(CloneRow(*rows[i], &program));
        const auto at =
            current.erase(current.begin() + ptrdiff_t(head), current.begin() + ptrdiff_t(head + oldMiddle));
        current.insert(at, std::make_move_iterator(clones.begin()), std::make_move_iterator(clones.end()));
        for (size_t i = head; i < current.size(); ++i)
            current[i]->rowNumber = int32_t(i);
    }
    program.rowCount = int32_t(current.size());
    if (live == nullptr) return {};

    std::vector<uint64_t> versions(live->rowVersions.begin(), live->rowVersions.begin() + ptrdiff_t(head));
    versions.reserve(current.size());
    for (size_t i = head; i < head + newMiddle; ++i)
        versions.push_back(current[i]->version);
    versions.insert(versions.end(), live->rowVersions.end() - ptrdiff_t(tail), live->rowVersions.end());
    return versions;
}

void LadderSnapshot::RestoreNetworks(CLadderProgram& program, const LadderLiveRecord* live) const {
    std::vector<CompiledNetwork>& current = program.compiledNetworks;
    const std::vector<Network>& target = *compiledNetworks;
    // The shown state shares this state's networks and the program still
    // holds them: nothing to do.
    if (live != nullptr && live->state->compiledNetworks == compiledNetworks &&
        current.size() == target.size()) {
        bool same = true;
        for (size_t i = 0; same && i < current.size(); ++i)
            same = SameHead(current[i], target[i], true) && live->SameStatementList(current[i], i);
        if (same) return;
    }

    // Keep the program's statement lists that hold the state's: found, while
    // no compile ran, through the shown state (lists still in place are its
    // lists; this state shares some of them), else by content.
    std::pair<size_t, size_t> ends;
    if (live != nullptr) {
        const std::vector<Network>& shown = *live->state->compiledNetworks;
        auto kept = [&](size_t i, size_t k) {
            return current[i].statementTexts.size() == shown[k].statementCount &&
                   live->SameStatementList(current[i], k);
        };
        auto shared = [&](size_t j, size_t k) { return target[j].statements == shown[k].statements; };
        const size_t head = std::min(CommonHead(current.size(), shown.size(), kept),
                                     CommonHead(target.size(), shown.size(), shared));
        const size_t tail = std::min(CommonTail(current.size(), shown.size(), kept),
                                     CommonTail(target.size(), shown.size(), shared));
        ends = {head, std::min({tail, current.size() - head, target.size() - head})};
    } else {
        ends = CommonEnds(current.size(), target.size(), [&](size_t i, size_t j) {
            return SameHead(current[i], target[j], false) &&
                   SameStatements(current[i].statementTexts, *target[j].statements);
        });
    }
    std::vector<CompiledNetwork> restored;
    restored.reserve(target.size());
    for (size_t j = 0; j < target.size(); ++j) {
        const size_t i = Counterpart(j, target.size(), current.size(), ends);
        CompiledNetwork net = LadderSnapshotHeadOf(target[j].head);
        if (i < current.size())
            net.statementTexts = std::move(current[i].statementTexts);
        else
            net.statementTexts = *target[j].statements;
        restored.push_back(std::move(net));
    }
    current = std::move(restored);
}

} // namespace qv
