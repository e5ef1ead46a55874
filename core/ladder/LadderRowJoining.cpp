// Joining the continued rows of a wrapped network back into long rows, as
// the compile needs them: every continuation row's cells go to the end of the
// row its end connector stands in, and the rows emptied that way are removed.
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/LadderJoinUndo.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace qv {

namespace {

// Moves the cells of 'from' from index 2 on to the end of 'to' with their
// links. 'from' keeps its first two cells and notes the cell count it had:
// empty cells without a link take the places of those moved when the row
// stays (see RestoreEmptiedCells). The cell objects themselves move, so that
// a caller can follow a cell (the editor's cursor) through the join.
void MoveCellsFromColumnOne(CLadderRow& from, CLadderRow& to, LadderJoinUndo* undo) {
    if (undo) {
        undo->NoteRow(from);
        undo->NoteRow(to);
    }
    if (from.cells.size() > 2) {
        if (from.cellsBeforeJoin == 0) from.cellsBeforeJoin = from.CellCount();
        for (size_t i = 2; i < from.cells.size(); ++i) {
            from.cells[i]->ownerRow = &to;
            to.cells.push_back(std::move(from.cells[i]));
        }
        from.cells.resize(2);
    }
    from.Touch();
    to.Touch();
    to.RenumberColumns(0);
}

// Puts the cells of 'from' (from index 2 on) in place of the last cell of
// 'to': its end connector, or the empty cell a row was cut at. The first
// moved cell takes that cell's link unless it brings one of its own, so that
// a link the cut left at the end of 'to' stays in its column.
void ReplaceLastCellByContinuation(CLadderRow& from, CLadderRow& to, LadderJoinUndo* undo) {
    const int32_t link = to.cells.back()->verticalLink;
    if (undo) {
        undo->NoteRow(to);
        undo->Keep(std::move(to.cells.back()));
    }
    to.cells.pop_back();
    const size_t first = to.cells.size();
    MoveCellsFromColumnOne(from, to, undo);
    if (to.cells.size() > first && to.cells[first]->verticalLink == 0) to.cells[first]->verticalLink = link;
}

} // namespace

void CLadderProgram::RestoreEmptiedCells(CLadderRow& row) {
    if (row.cellsBeforeJoin == 0) return;
    const size_t count = size_t(row.cellsBeforeJoin);
    row.cellsBeforeJoin = 0;
    row.cells.reserve(count);
    while (row.cells.size() < count) {
        auto blank = std::make_unique<CLadderCell>(&row);
        blank->column = int32_t(row.cells.size()) - 1;
        row.cells.push_back(std::move(blank));
    }
    row.Touch();
}

RowRange CLadderProgram::ListEntry(uint32_t index, NetworkList list) const {
    if (list == NetworkList::Compiled)
        return index < compiledNetworks.size() ? compiledNetworks[index].Range() : RowRange{0, -1};
    return index < networkRanges.size() ? networkRanges[index] : RowRange{0, -1};
}

bool CLadderProgram::JoinOneContinuation(uint32_t index, NetworkList list,
                                         std::vector<CLadderRow*>& emptied) {
    const RowRange range = ListEntry(index, list);
    if (range.lastRow < range.firstRow || range.lastRow >= rowCount) return false;
    int32_t startRow = -1;
    for (int32_t rowIndex = range.firstRow; rowIndex <= range.lastRow; ++rowIndex) {
        if (rows[size_t(rowIndex)]->ContinuesNetwork()) {
            startRow = rowIndex;
            break;
        }
    }
    if (startRow < 0) return false;
    const std::string number = rows[size_t(startRow)]->cells[1]->text;
    int32_t endRow = -1;
    for (int32_t rowIndex = range.firstRow; rowIndex < startRow; ++rowIndex) {
        const CLadderRow& row = *rows[size_t(rowIndex)];
        if (row.IsNormal() && row.CellCount() >= 2 && row.cells.back()->kind == CellConnector &&
            row.cells.back()->text == number) {
            endRow = rowIndex;
            break;
        }
    }
    if (endRow < 0) return false;

    CLadderRow* joined = rows[size_t(endRow)].get();
    CLadderRow* continued = rows[size_t(startRow)].get();
    const bool hasBranches = continued->HasLink();
    // The piece of the continuation as it was, for its branches.
    int32_t pieceStart = startRow, pieceEnd = startRow;
    if (hasBranches) FindNetworkStartRow(0, pieceStart, pieceEnd);
    // The joined row's links as they were, for the rows a branch gets.
    std::vector<int32_t> linksBefore;
    if (hasBranches) linksBefore = joined->Links();
    const int32_t cellsBefore = joined->CellCount();

    // The end connector goes; the first moved cell takes its column.
    ReplaceLastCellByContinuation(*continued, *joined, m_joinUndo);
    if (m_joinUndo) m_joinUndo->NoteElement(*continued->cells[1]);
    continued->cells[1]->Clear();
    continued->cells[1]->verticalLink = 0;
    emptied.push_back(continued);

    // An output comment above the continuation goes back above the joined row.
    if (startRow - 1 >= range.firstRow && startRow - 1 > endRow &&
        rows[size_t(startRow - 1)]->kind == RowOutputComment) {
        MoveRowObject(startRow - 1, endRow);
        ++endRow;
    }

    if (!hasBranches) return true;
    const int32_t joinedWidth = joined->CellCount();
    // The branches hang under the continuation in the order of the rows
    // they were cut from: each goes below the row the one before it went
    // into (the first below the joined row).
    int32_t previousTarget = endRow;
    for (int32_t rowIndex = startRow + 1; rowIndex <= pieceEnd && rowIndex < rowCount; ++rowIndex) {
        CLadderRow* row = rows[size_t(rowIndex)].get();
        if (!row->IsNormal()) continue;
        if (row->ContinuesNetwork()) {
            // The next continuation of this piece: the rows between the two
            // end rows let the joined part's links pass through empty cells.
            const std::string next = row->cells[1]->text;
            int32_t nextEnd = -1;
            for (int32_t betweenIndex = endRow + 1; betweenIndex < rowIndex; ++betweenIndex) {
                const CLadderRow& candidate = *rows[size_t(betweenIndex)];
                if (candidate.IsNormal() && !candidate.cells.empty() &&
                    candidate.cells.back()->kind == CellConnector && candidate.cells.back()->text == next) {
                    nextEnd = betweenIndex;
                    break;
                }
            }
            for (int32_t betweenIndex = endRow + 1; betweenIndex < nextEnd; ++betweenIndex) {
                CLadderRow& between = *rows[size_t(betweenIndex)];
                if (!between.IsNormal()) continue;
                RestoreEmptiedCells(between);
                if (m_joinUndo && between.CellCount() < joinedWidth) m_joinUndo->NoteRow(between);
                while (between.CellCount() < joinedWidth) {
                    const int32_t link = joined->LinkAt(between.CellCount());
                    between.AppendEmptyCell().verticalLink = link;
                }
            }
            break;
        }
        // A branch hanging under the continuation goes beside the joined row,
        // into the next normal row of the joined row's piece.
        bool nothingToMove = !row->HasLink(2);
        for (size_t i = 2; i < row->cells.size() && nothingToMove; ++i)
            nothingToMove = row->cells[i]->kind == CellEmpty;
        if (nothingToMove) continue;
        int32_t joinedStart = endRow, joinedEnd = endRow;
        FindNetworkStartRow(0, joinedStart, joinedEnd);
        int32_t target = FirstNormalRowIn(previousTarget + 1, std::min(joinedEnd, startRow - 1));
        if (target >= 0) RestoreEmptiedCells(*rows[size_t(target)]);
        if (target >= 0 && rows[size_t(target)]->cells.empty()) continue;
        CLadderRow* into = target >= 0 ? rows[size_t(target)].get() : nullptr;
        const LadderCellKind lastKind = into ? into->cells.back()->kind : CellEmpty;
        if (!into || (lastKind != CellEmpty && lastKind != CellHorizontalLine)) {
            // The row ends in an element (an output), or the joined row's
            // piece has no further row: the branch gets a row of its own
            // (right below the previous branch's row), through which the
            // links of that row pass. Left where it was, it would hang from
            // nothing.
            if (!into) target = previousTarget + 1;
            const int32_t leading = into ? into->CellCount() - 1 : cellsBefore - 1;
            const std::vector<int32_t> passing =
                previousTarget == endRow ? linksBefore : rows[size_t(previousTarget)]->Links();
            auto fresh = std::make_unique<CLadderRow>(this);
            fresh->kind = RowNormal;
            for (int32_t i = 0; i < leading; ++i)
                fresh->AppendEmptyCell().verticalLink = i < int32_t(passing.size()) ? passing[size_t(i)] : 0;
            MoveCellsFromColumnOne(*row, *fresh, m_joinUndo);
            InsertRowObject(target, std::move(fresh));
            ListsAfterRowInserted(target);
            ++rowIndex;
            ++pieceEnd;
            ++startRow;
        } else {
            if (into->CellCount() < cellsBefore) {
                if (m_joinUndo) m_joinUndo->NoteRow(*into);
                PadRowToCells(*into, cellsBefore);
            }
            ReplaceLastCellByContinuation(*row, *into, m_joinUndo);
        }
        previousTarget = target;
        emptied.push_back(row);
    }
    return true;
}

void CLadderProgram::JoinContinuedRows(uint32_t index, NetworkList list) {
    RowRange range = ListEntry(index, list);
    if (range.lastRow < range.firstRow || range.lastRow >= rowCount) return;
    const int32_t first = range.firstRow;

    std::vector<CLadderRow*> emptied; // a few rows per network

    // The rows this call defers the removal of are not widened below.
    const size_t deferredBefore = m_deferredRemovals ? m_deferredRemovals->size() : 0;
    bool sawConnector = false;
    // Each pass joins one continuation and clears its start connector.
    for (int32_t guard = rowCount; guard > 0; --guard) {
        if (!JoinOneContinuation(index, list, emptied)) break;
        sawConnector = true;
    }

    if (sawConnector) {
        // Rows the joins emptied go, from the range's end up, unless a link
        // from the row above still lands on them. Deferred removals leave
        // the range as it is until they are made; count them instead.
        int32_t deferred = 0;
        for (int32_t rowIndex = ListEntry(index, list).lastRow; rowIndex >= first; --rowIndex) {
            range = ListEntry(index, list);
            range.lastRow -= deferred;
            if (range.firstRow == range.lastRow || rowIndex > range.lastRow) break;
            CLadderRow& row = *rows[size_t(rowIndex)];
            if (!row.IsNormal() || std::find(emptied.begin(), emptied.end(), &row) == emptied.end() ||
                row.HasLink())
                continue;
            bool allEmpty = std::all_of(row.cells.begin(), row.cells.end(),
                                        [](const auto& cell) { return cell->kind == CellEmpty; });
            if (!allEmpty) continue;
            if (rowIndex > 0 && rows[size_t(rowIndex - 1)]->IsNormal() &&
                rows[size_t(rowIndex - 1)]->HasLink())
                continue;
            if (m_deferredRemovals) {
                m_deferredRemovals->push_back(&row);
                ++deferred;
                continue;
            }
            // The row object goes; nothing below reaches it through 'emptied'.
            std::replace(emptied.begin(), emptied.end(), &row, static_cast<CLadderRow*>(nullptr));
            TakeRowObject(rowIndex);
            ListsAfterRowRemoved(rowIndex);
        }
    }
    std::span<const CLadderRow* const> removed;
    if (m_deferredRemovals)
        removed = std::span<const CLadderRow* const>(*m_deferredRemovals).subspan(deferredBefore);
    // The emptied rows that stay get their empty cells; those removed (or
    // about to be) need none.
    for (CLadderRow* row : emptied)
        if (row && row->cellsBeforeJoin != 0 &&
            std::find(removed.begin(), removed.end(), row) == removed.end())
            RestoreEmptiedCells(*row);
    int32_t group = FindRowGroup(first);
    if (group < 0) return;
    PadGroupRows(uint32_t(group), removed);
}

} // namespace qv

namespace qv {

namespace {

// The entries after the rows marked in 'gone' (indexed by old row number)
// were removed; before[i] counts the removed rows below index i. An entry
// that lost all its rows goes.
int32_t RemovedBelow(const std::vector<int32_t>& before, int32_t row) {
    return before[size_t(std::clamp(row, 0, int32_t(before.size()) - 1))];
}

template <class Entry> bool LostAllRows(const Entry& entry, const std::vector<int32_t>& before) {
    const int32_t removed = RemovedBelow(before, entry.lastRow + 1) - RemovedBelow(before, entry.firstRow);
    return entry.lastRow - entry.firstRow + 1 - removed <= 0;
}

template <class Entry> bool LosesAnEntry(const std::vector<Entry>& list, const std::vector<int32_t>& before) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Entry& entry) { return LostAllRows(entry, before); });
}

template <class Entry> void AfterRowsRemoved(std::vector<Entry>& list, const std::vector<int32_t>& before) {
    auto at = [&](int32_t row) { return RemovedBelow(before, row); };
    std::erase_if(list, [&](const Entry& entry) { return LostAllRows(entry, before); });
    for (Entry& entry : list) {
        entry.lastRow -= at(entry.lastRow + 1);
        entry.firstRow -= at(entry.firstRow);
    }
}

} // namespace

void CLadderProgram::JoinAllContinuedRows(LadderJoinUndo* undo) {
    std::vector<const CLadderRow*> removals;
    m_deferredRemovals = &removals;
    m_joinUndo = undo;
    for (uint32_t i = 0; i < networkRanges.size(); ++i)
        JoinContinuedRows(i, NetworkList::Ranges);
    for (uint32_t j = 0; j < compiledNetworks.size(); ++j)
        JoinContinuedRows(j, NetworkList::Compiled);
    m_deferredRemovals = nullptr;
    m_joinUndo = nullptr;
    if (removals.empty()) return;

    // Every emptied row goes in one pass, and the lists move with them as
    // they would with the rows removed one by one.
    std::vector<const CLadderRow*> gone = std::move(removals);
    std::sort(gone.begin(), gone.end());
    std::vector<int32_t> before(rows.size() + 1, 0);
    LadderRowList keptRows;
    keptRows.reserve(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        const bool remove = std::binary_search(gone.begin(), gone.end(), rows[r].get());
        before[r + 1] = before[r] + (remove ? 1 : 0);
        if (!remove) {
            keptRows.push_back(std::move(rows[r]));
            continue;
        }
        // A removed row may still be short; the undo can take it back.
        rows[r]->cellsBeforeJoin = 0;
        if (undo) undo->Keep(std::move(rows[r]));
    }
    rows = std::move(keptRows);
    for (size_t r = 0; r < rows.size(); ++r)
        rows[r]->rowNumber = int32_t(r);
    rowCount = int32_t(rows.size());
    if (undo && LosesAnEntry(compiledNetworks, before)) undo->NoteCompiledNetworks(compiledNetworks);
    AfterRowsRemoved(compiledNetworks, before);
    AfterRowsRemoved(networkRanges, before);
    AfterRowsRemoved(rowGroups, before);
}

} // namespace qv
