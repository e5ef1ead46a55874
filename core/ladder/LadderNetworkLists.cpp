// The three network lists of a ladder program (compiled networks, stored
// network ranges, row groups) and their upkeep after every row insertion,
// removal and cell edit. Each list stays sorted by first row and disjoint,
// and no row lies in both a compiled network and a stored range.
#include "core/ladder/CLadderProgram.h"

#include <algorithm>

namespace qv {

namespace {

// Index of the entry of a sorted, disjoint list that holds row; -1 when none.
template <class Entry> int32_t FindHolding(const std::vector<Entry>& list, int32_t row) {
    // upper_bound finds the first entry that starts after row, so only the entry before it can
    // hold row. With {0,2} and {5,7}, row 3 steps back to {0,2}, whose last row 2 is too small,
    // and the answer is -1.
    auto it = std::upper_bound(list.begin(), list.end(), row,
                               [](int32_t r, const Entry& e) { return r < e.firstRow; });
    if (it == list.begin()) return -1;
    --it;
    return it->lastRow >= row ? int32_t(it - list.begin()) : -1;
}

// Finds the index at which first..last fits before an existing entry. With {0,2} and {5,7}, rows
// 3..4 give 1. The answer -1 covers an empty list, a span after the last entry and a span that
// overlaps an entry.
template <class Entry>
int32_t FindInsertPosition(const std::vector<Entry>& list, int32_t first, int32_t last) {
    if (list.empty()) return -1;
    if (last < list.front().firstRow) return 0;
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i].lastRow < first && list[i + 1].firstRow > last) return int32_t(i + 1);
    return -1;
}

// Moves whole entries only. One that starts above row but reaches past it keeps its range, so
// callers take that entry out or adjust it themselves.
template <class Entry> void ShiftFrom(std::vector<Entry>& list, int32_t row, int32_t delta) {
    for (Entry& e : list) {
        if (e.firstRow >= row) {
            e.firstRow += delta;
            e.lastRow += delta;
        }
    }
}

// A link of the upper row touches an element of the lower row: the cells
// on both sides of the link's edge are those it joins.
bool LinkReachesElement(const CLadderRow& upper, const CLadderRow& lower) {
    // An index past the end of the lower row has no cell and counts as unoccupied, so rows of
    // different lengths can be compared.
    auto occupied = [&lower](int32_t index) {
        const CLadderCell* cell = lower.CellAtIndex(index);
        return cell && cell->kind != CellEmpty;
    };
    // Link k lies on the edge between cells k - 1 and k, so the scan starts at 1 and looks at both
    // sides.
    for (int32_t k = 1; k < int32_t(upper.cells.size()); ++k)
        if (upper.LinkAt(k) && (occupied(k - 1) || occupied(k))) return true;
    return false;
}

} // namespace

// ---- Queries ------------------------------------------------------------------

int32_t CLadderProgram::FindCompiledNetworkOfRow(int32_t row) const {
    return FindHolding(compiledNetworks, row);
}
int32_t CLadderProgram::FindNetworkOfRow(int32_t row) const {
    return FindHolding(networkRanges, row);
}
int32_t CLadderProgram::FindRowGroup(int32_t row) const {
    return FindHolding(rowGroups, row);
}
// Only compiled networks carry compileWordB; a row in a stored range or in no network gives false.
bool CLadderProgram::IsUndrawnNetworkRow(int32_t row) const {
    const int32_t compiled = FindCompiledNetworkOfRow(row);
    return compiled >= 0 && compiledNetworks[size_t(compiled)].compileWordB != 0;
}

int32_t CLadderProgram::FindNetworkAfterRow(int32_t first, int32_t last) const {
    return FindInsertPosition(networkRanges, first, last);
}

int32_t CLadderProgram::FindCompiledNetworkAfterRow(int32_t first, int32_t last) const {
    return FindInsertPosition(compiledNetworks, first, last);
}

int32_t CLadderProgram::GetGroupFirstNormalRow(int32_t group) const {
    if (rows.empty() || group < 0 || group >= int32_t(rowGroups.size())) return -1;
    return FirstNormalRowIn(rowGroups[size_t(group)].firstRow, rowGroups[size_t(group)].lastRow);
}

int32_t CLadderProgram::GetCompiledNetworkFirstRow(int32_t index) const {
    if (index < 0 || index >= int32_t(compiledNetworks.size())) return -1;
    return FirstNormalRowIn(compiledNetworks[size_t(index)].firstRow,
                            compiledNetworks[size_t(index)].lastRow);
}

int32_t CLadderProgram::GetNetworkFirstRow(int32_t index) const {
    if (index < 0 || index >= int32_t(networkRanges.size())) return -1;
    return FirstNormalRowIn(networkRanges[size_t(index)].firstRow, networkRanges[size_t(index)].lastRow);
}

int32_t CLadderProgram::GetFirstNormalRow() const {
    return FirstNormalRowIn(0, rowCount - 1);
}

// Besides returning the largest cell count of the group's normal rows, this records the group's
// row range in the measuredGroup members, which is why it is not const. A bad index returns before
// that. The answer is -3 for a bad index or a group without a normal row, so callers test for a
// small value and not for zero.
int32_t CLadderProgram::GetGroupMaxColumns(int32_t group) {
    if (group < 0 || group >= int32_t(rowGroups.size())) return -3;
    const RowRange range = rowGroups[size_t(group)];
    measuredGroupFirstRow = range.firstRow;
    measuredGroupLastRow = range.lastRow;
    int32_t first = GetGroupFirstNormalRow(group);
    if (first < 0) return -3;
    int32_t widest = -3;
    for (int32_t r = first; r <= range.lastRow && r < rowCount; ++r) {
        const CLadderRow& row = *rows[size_t(r)];
        if (row.IsNormal()) widest = std::max(widest, row.CellCount());
    }
    return widest;
}

// ---- Helpers --------------------------------------------------------------------

void CLadderProgram::StoreNetworkRange(RowRange range) {
    // Inserting at the lower bound keeps the list sorted. Nothing is merged or checked for
    // overlap, so the caller first removes the entry it replaces and shifts the later ones.
    auto it = std::lower_bound(networkRanges.begin(), networkRanges.end(), range.firstRow,
                               [](const RowRange& e, int32_t first) { return e.firstRow < first; });
    networkRanges.insert(it, range);
}

// The row updates below pass false for groups, because AddRowToGroups and RemoveRowFromGroups
// shift rowGroups themselves; shifting here as well would move the groups twice.
void CLadderProgram::ShiftListsFrom(int32_t row, int32_t delta, bool groups) {
    ShiftFrom(compiledNetworks, row, delta);
    ShiftFrom(networkRanges, row, delta);
    if (groups) ShiftFrom(rowGroups, row, delta);
}

namespace {
// A row inserted at 'row' inside an entry, or right after its last row,
// belongs to that entry; entries from 'row' on move down.
template <class Entry> void AfterInserted(std::vector<Entry>& list, int32_t row) {
    // With {0,2} and {3,5}, a row inserted at 3 extends the first entry to {0,3} and moves the
    // second to {4,6}. The first branch has to come first, so that an entry starting at row moves
    // and does not grow.
    for (Entry& entry : list) {
        if (entry.firstRow >= row) {
            entry.firstRow += 1;
            entry.lastRow += 1;
        } else if (entry.lastRow >= row - 1) {
            entry.lastRow += 1;
        }
    }
}

// Entries below the removed row move up and the one that held it shrinks: {2,4} without row 3
// becomes {2,3}. An entry of that single row goes away.
template <class Entry> void AfterRemoved(std::vector<Entry>& list, int32_t row) {
    for (size_t i = 0; i < list.size();) {
        Entry& entry = list[i];
        if (entry.firstRow > row) {
            entry.firstRow -= 1;
            entry.lastRow -= 1;
        } else if (entry.lastRow >= row) {
            if (entry.firstRow == entry.lastRow) {
                list.erase(list.begin() + std::ptrdiff_t(i));
                // The next entry has slid into index i, so i must not advance.
                continue;
            }
            entry.lastRow -= 1;
        }
        ++i;
    }
}
} // namespace

// The plain upkeep: it looks at no links or row kinds, splits nothing, and a compiled network that
// grows stays compiled. AddRowToGroups and UpdateCompiledNetworks are the versions that decide
// about splits.
void CLadderProgram::ListsAfterRowInserted(int32_t row) {
    AfterInserted(compiledNetworks, row);
    AfterInserted(networkRanges, row);
    AfterInserted(rowGroups, row);
}

void CLadderProgram::ListsAfterRowRemoved(int32_t row) {
    AfterRemoved(compiledNetworks, row);
    AfterRemoved(networkRanges, row);
    AfterRemoved(rowGroups, row);
}

// Moves a network from the compiled list to the stored ranges, dropping what it compiled to, and
// returns its new index in networkRanges. The index passed in must be valid, and it means nothing
// in compiledNetworks afterwards.
int32_t CLadderProgram::UncompileNetwork(int32_t index) {
    // Copied before the erase, which destroys the entry.
    RowRange range = compiledNetworks[size_t(index)].Range();
    compiledNetworks.erase(compiledNetworks.begin() + index);
    StoreNetworkRange(range);
    return FindNetworkOfRow(range.firstRow);
}

// The nearest normal row above 'row', not above 'first', carries a link.
bool CLadderProgram::RowLinkedAbove(int32_t row, int32_t first) const {
    for (int32_t r = row - 1; r >= first && r >= 0; --r) {
        const CLadderRow& above = *rows[size_t(r)];
        // The nearest normal row decides alone; comment rows in between are skipped.
        if (above.IsNormal()) return above.HasLink();
    }
    return false;
}

// The first normal row after 'row', up to 'last', continues its network.
bool CLadderProgram::RowContinuedBelow(int32_t row, int32_t last) const {
    int32_t below = FirstNormalRowIn(row + 1, last);
    return below >= 0 && rows[size_t(below)]->ContinuesNetwork();
}

void CLadderProgram::ClearNetworkLists() {
    rowGroups.clear();
    networkRanges.clear();
    compiledNetworks.clear();
    // Statement lists built after this are new ones.
    NoteStatementsChanged();
}

// ---- Row groups -----------------------------------------------------------------

void CLadderProgram::AddRowToGroups(int32_t row, LadderRowKind kind, int32_t groupFirstRow) {
    // The row is already in rows, but rowGroups still has the numbers from before the insertion.
    // The lookup therefore finds the group that held this position, and groupFirstRow is that
    // group's first normal row in the old numbering.
    int32_t groupIndex = FindRowGroup(row);
    if (groupIndex < 0) {
        // Past the groups (or in a gap): a comment row just above takes the
        // row into its group, else the row is a group of its own.
        ShiftFrom(rowGroups, row, 1);
        int32_t above = row > 0 ? FindRowGroup(row - 1) : -1;
        if (above >= 0 && rows[size_t(row - 1)]->IsComment() && rowGroups[size_t(above)].lastRow == row - 1) {
            rowGroups[size_t(above)].lastRow += 1;
        } else {
            auto it = std::lower_bound(rowGroups.begin(), rowGroups.end(), row,
                                       [](const RowRange& e, int32_t first) { return e.firstRow < first; });
            rowGroups.insert(it, RowRange{row, row});
        }
        return;
    }
    // Kept as a copy, because the branches below overwrite the entry while still needing its old
    // bounds.
    const RowRange old = rowGroups[size_t(groupIndex)];
    // Starts past the group itself, so each branch below has to add the new row to this group or
    // split it.
    ShiftFrom(rowGroups, old.lastRow + 1, 1); // the groups after this one
    RowRange& group = rowGroups[size_t(groupIndex)];
    // A comment row carries no links, so it never splits a group.
    if (kind == RowBlockComment || kind == RowOutputComment) {
        group.lastRow += 1;
        return;
    }
    // The row that was the group's first normal row now stands at row + 1 or lower. If it stands
    // right below and continues a network, the new row joins it.
    if (groupFirstRow < 0 || groupFirstRow >= row) {
        // At or before the group's first normal row.
        bool continues =
            row == groupFirstRow && IsNormalRow(row + 1) && rows[size_t(row + 1)]->ContinuesNetwork();
        if (continues || groupFirstRow < 0) {
            group.lastRow += 1;
        } else if (row == old.firstRow) {
            // Rows 4..6 with a normal row inserted at 4 become {4,4} and {5,7}. The reference is
            // written before the insert, which may move the vector's storage.
            group = {old.firstRow + 1, old.lastRow + 1};
            rowGroups.insert(rowGroups.begin() + groupIndex, RowRange{row, row});
        } else {
            // The comment rows above the new row head it now.
            group = {old.firstRow, row};
            // With a comment at 4 and normal rows 5..6, inserting at 5 gives {4,5} and {6,7}.
            rowGroups.insert(rowGroups.begin() + groupIndex + 1, RowRange{row + 1, old.lastRow + 1});
        }
        return;
    }
    // The last row to look at is old.lastRow + 1, since the rows have already moved down by one.
    bool linked = RowLinkedAbove(row, old.firstRow);
    bool continued = RowContinuedBelow(row, old.lastRow + 1);
    // The group stays whole only when the new row is tied to both sides. For rows 4..6 and an
    // insertion at 6, a link from above alone gives {4,6} and {7,7}; without one the row goes with
    // the lower part, {4,5} and {6,7}.
    if (linked && continued) {
        group.lastRow += 1;
    } else if (linked) {
        group = {old.firstRow, row};
        rowGroups.insert(rowGroups.begin() + groupIndex + 1, RowRange{row + 1, old.lastRow + 1});
    } else {
        group = {old.firstRow, row - 1};
        rowGroups.insert(rowGroups.begin() + groupIndex + 1, RowRange{row, old.lastRow + 1});
    }
}

void CLadderProgram::RemoveRowFromGroups(int32_t row, LadderRowKind kind, int32_t groupFirstRow) {
    // Here the row has already left rows, while rowGroups still counts it. Position row now holds
    // what used to follow it, and the removed row's kind has to come in as an argument.
    int32_t groupIndex = FindRowGroup(row);
    if (groupIndex < 0) {
        // In no group: the groups after it still move up.
        ShiftFrom(rowGroups, row + 1, -1);
        return;
    }
    const RowRange old = rowGroups[size_t(groupIndex)];
    ShiftFrom(rowGroups, old.lastRow + 1, -1);
    RowRange& group = rowGroups[size_t(groupIndex)];
    int32_t first = old.firstRow, last = old.lastRow;
    // The group consisted of the removed row alone. The later groups were shifted above, so
    // erasing it is enough.
    if (first == last) {
        rowGroups.erase(rowGroups.begin() + groupIndex);
        return;
    }
    // Tells whether the first normal row now at or after 'from' continues a network. The group's
    // remaining rows end at last - 1.
    auto continuesFrom = [this, last](int32_t from) {
        int32_t next = FirstNormalRowIn(from, last - 1, true);
        return next >= 0 && rows[size_t(next)]->ContinuesNetwork();
    };
    if (kind == RowNormal) {
        // A normal row taken from the middle may have been the only tie between the two sides.
        // Without a continuing row below, {4,8} minus row 6 splits into {4,5} and {6,7}.
        if (groupFirstRow >= 0 && groupFirstRow < row && row < last) {
            if (continuesFrom(row)) {
                group.lastRow -= 1;
            } else {
                group = {first, row - 1};
                rowGroups.insert(rowGroups.begin() + groupIndex + 1, RowRange{row, last - 1});
            }
        } else if (row != first || !continuesFrom(row)) {
            group.lastRow -= 1;
        } else if (groupIndex > 0) {
            // The group went on from the one above through a connector.
            rowGroups[size_t(groupIndex - 1)].lastRow = last - 1;
            rowGroups.erase(rowGroups.begin() + groupIndex);
        } else {
            // There is no group above to go on from, so the group only gets shorter.
            group.lastRow -= 1;
        }
        return;
    }
    // Removing a comment row matters only when it headed the group and the rows left now begin
    // with a continuing row; then nothing separates them from the network above.
    if (row != first || !continuesFrom(row)) {
        group.lastRow -= 1;
        return;
    }
    int32_t above = row > 0 ? FindRowGroup(row - 1) : -1;
    // Joins only a group that really holds the row just above; after a gap the group stays on its
    // own.
    if (above >= 0 && above != groupIndex) {
        rowGroups[size_t(above)].lastRow = last - 1;
        rowGroups.erase(rowGroups.begin() + groupIndex);
    } else {
        group.lastRow = last - 1;
    }
}

// Applies the edit flags linkAdded and linkRemoved to the row groups. Both may be set for one
// edit, in which case the join is done before the split is considered.
void CLadderProgram::UpdateRowGroups(int32_t row) {
    int32_t groupIndex = FindRowGroup(row);
    if (groupIndex < 0) return;
    // A link leaving the group's last row takes in the whole next group: {2,4} and {5,7} become
    // {2,7}.
    if (linkAdded && row == rowGroups[size_t(groupIndex)].lastRow &&
        groupIndex + 1 < int32_t(rowGroups.size())) {
        rowGroups[size_t(groupIndex)].lastRow = rowGroups[size_t(groupIndex + 1)].lastRow;
        rowGroups.erase(rowGroups.begin() + groupIndex + 1);
    }
    if (linkRemoved) {
        // Looked up afresh, as the join above may have changed the group's bounds.
        groupIndex = FindRowGroup(row);
        if (groupIndex < 0) return;
        const RowRange old = rowGroups[size_t(groupIndex)];
        const CLadderRow* edited = GetRow(row);
        // The group is cut below the edited row only when no link is left on it and the next
        // normal row does not continue the network. For {2,6} edited at row 4 that gives {2,4} and
        // {5,6}.
        if (row != old.lastRow && edited && edited->IsNormal() && !edited->HasLink() &&
            !RowContinuedBelow(row, old.lastRow)) {
            rowGroups[size_t(groupIndex)] = {old.firstRow, row};
            rowGroups.insert(rowGroups.begin() + groupIndex + 1, RowRange{row + 1, old.lastRow});
        }
    }
}

// Takes one group from each compiled network and adds a one-row group behind the last. Networks
// {0,2} and {3,5} give a third group {6,6}. Stored ranges are not looked at.
void CLadderProgram::RebuildRowGroups() {
    rowGroups.clear();
    for (const CompiledNetwork& net : compiledNetworks)
        rowGroups.push_back(net.Range());
    if (compiledNetworks.empty())
        rowGroups.push_back({0, 0});
    else
        rowGroups.push_back({compiledNetworks.back().lastRow + 1, compiledNetworks.back().lastRow + 1});
}

// Applies connectorRead, which can join groups, and then textCellCleared, which can split one.
void CLadderProgram::UpdateRowGroupsForConnector(int32_t row) {
    int32_t groupIndex = FindRowGroup(row);
    if (groupIndex < 0 || !GetRow(row)) return;
    if (connectorRead) {
        const RowRange group = rowGroups[size_t(groupIndex)];
        // A connector ties the group to the one above only from the group's first normal row, and
        // not across a block comment that heads the group.
        if (rows[size_t(group.firstRow)]->kind != RowBlockComment &&
            GetGroupFirstNormalRow(groupIndex) == row) {
            if (groupIndex > 0) {
                rowGroups[size_t(groupIndex - 1)].lastRow = group.lastRow;
                rowGroups.erase(rowGroups.begin() + groupIndex);
            } else if (groupIndex + 1 < int32_t(rowGroups.size())) {
                // The first group has nothing above it to join. Instead the group below is taken
                // in, if its own first normal row continues a network.
                const RowRange next = rowGroups[size_t(groupIndex + 1)];
                int32_t first = FirstNormalRowIn(next.firstRow, next.lastRow, true);
                if (first >= 0 && rows[size_t(first)]->ContinuesNetwork()) {
                    rowGroups[size_t(groupIndex)].lastRow = next.lastRow;
                    rowGroups.erase(rowGroups.begin() + groupIndex + 1);
                }
            }
        }
    }
    if (textCellCleared) {
        groupIndex = FindRowGroup(row);
        if (groupIndex < 0) return;
        const RowRange group = rowGroups[size_t(groupIndex)];
        // Both are in-out values: FindNetworkStartRow begins at start and widens the pair to the
        // piece of linked rows around row.
        int32_t start = row, end = row;
        FindNetworkStartRow(0, start, end);
        int32_t pieceFirst = FirstNormalRowIn(start, end);
        // The piece splits off only if it is not already the head of the group, no longer
        // continues a network and starts inside the group. A piece starting at row 5 of {2,8}
        // gives {2,4} and {5,8}.
        if (pieceFirst >= 0 && pieceFirst != GetGroupFirstNormalRow(groupIndex) &&
            !rows[size_t(pieceFirst)]->ContinuesNetwork() && start > group.firstRow &&
            start <= group.lastRow) {
            rowGroups[size_t(groupIndex)] = {group.firstRow, start - 1};
            rowGroups.insert(rowGroups.begin() + groupIndex + 1, RowRange{start, group.lastRow});
        }
    }
}

// Collects the facts of the rows in memory and leaves the grouping to the overload, which works
// from facts alone and never touches rows.
void CLadderProgram::DeriveRowGroups() {
    std::vector<LadderRowFacts> rowFacts;
    // The clamp matters because a negative count cast to size_t would ask for an enormous
    // reservation.
    rowFacts.reserve(size_t(std::max(rowCount, 0)));
    for (int32_t i = 0; i < rowCount; ++i)
        rowFacts.push_back(LadderRowFacts::Of(*rows[size_t(i)]));
    DeriveRowGroups(rowFacts);
}

// Needs at least rowCount facts, in row order, since they are indexed by row number.
void CLadderProgram::DeriveRowGroups(std::span<const LadderRowFacts> rowFacts) {
    // Row by row: a row goes on in the group above when the row above is a
    // comment row (comment rows head the network below them) or links down
    // to it; any other row starts a group. One pass, since a large program's
    // rows are read in one go.
    rowGroups.clear();
    for (int32_t i = 0; i < rowCount; ++i) {
        // Row 0 has no row above and so always opens a group; that makes back() valid for the rows
        // after it.
        const LadderRowFacts* above = i > 0 ? &rowFacts[size_t(i - 1)] : nullptr;
        if (above && (!above->IsNormal() || above->hasLink))
            rowGroups.back().lastRow = i;
        else
            rowGroups.push_back({i, i});
    }
    // A group whose first row past its output comments starts with a
    // connector goes on from the group above it.
    auto startsWithConnector = [rowFacts](const RowRange& group) {
        // The first row that is not an output comment decides. A group of nothing but output
        // comments is not joined.
        for (int32_t i = group.firstRow; i <= group.lastRow; ++i) {
            const LadderRowFacts& row = rowFacts[size_t(i)];
            if (row.kind != RowOutputComment) return row.continuesNetwork;
        }
        return false;
    };
    // Compacts the list in place: kept never passes g, so no group is overwritten before it is
    // read. When several connector groups follow one another, each extends the same kept group.
    // The first group is kept even if it starts with a connector.
    size_t kept = 0;
    for (size_t g = 0; g < rowGroups.size(); ++g) {
        if (kept > 0 && startsWithConnector(rowGroups[g]))
            rowGroups[kept - 1].lastRow = rowGroups[g].lastRow;
        else
            rowGroups[kept++] = rowGroups[g];
    }
    rowGroups.resize(kept);
}

// ---- Network lists --------------------------------------------------------------

void CLadderProgram::UpdateCompiledNetworks(int32_t row, LadderRowKind kind, int32_t compiledFirstRow,
                                            int32_t networkFirstRow) {
    // Runs with the new row already in rows and both lists still in the old numbering.
    // compiledFirstRow and networkFirstRow are the first normal rows, before the insertion, of the
    // compiled or stored network at this position; negative means there was none.
    bool comment = kind == RowBlockComment || kind == RowOutputComment;
    // A row inserted inside a network (first..last before the insertion)
    // stays in it when it is linked to the rows above and continued below;
    // otherwise the network splits at the row, which joins the side it is
    // linked to.
    auto storeAroundRowInside = [&](int32_t first, int32_t last) {
        // These two tests read rows, which already hold the insertion, hence last + 1 below while
        // first is unchanged.
        const bool linked = RowLinkedAbove(row, first);
        const bool continued = RowContinuedBelow(row, last + 1);
        if (linked && continued) {
            StoreNetworkRange({first, last + 1});
        } else if (linked) {
            StoreNetworkRange({first, row});
            StoreNetworkRange({row + 1, last + 1});
        } else {
            StoreNetworkRange({first, row - 1});
            StoreNetworkRange({row, last + 1});
        }
    };
    int32_t compiledIndex = FindCompiledNetworkOfRow(row);
    if (compiledIndex >= 0) {
        // A copy, since the entry is erased or shifted before its bounds are used.
        const CompiledNetwork net = compiledNetworks[size_t(compiledIndex)];
        const int32_t first = net.firstRow, last = net.lastRow;
        bool atOrBefore = compiledFirstRow < 0 || compiledFirstRow >= row;
        bool continues =
            row == compiledFirstRow && IsNormalRow(row + 1) && rows[size_t(row + 1)]->ContinuesNetwork();
        // Network {4,6} with an unconnected normal row inserted at 4 moves to {5,7} with its
        // statements, and {4,4} is stored in front of it.
        if (!comment && atOrBefore && !continues && compiledFirstRow >= 0 && row == first) {
            // A new network of its own before the compiled one, which stays compiled.
            ShiftListsFrom(row, 1, false);
            StoreNetworkRange({row, row});
            return;
        }
        // In the remaining cases the network itself changes, so it loses its compiled state and
        // comes back as stored ranges. It is erased before the shift so that only the other
        // entries move.
        compiledNetworks.erase(compiledNetworks.begin() + compiledIndex);
        ShiftListsFrom(row, 1, false);
        if (comment || compiledFirstRow < 0 || continues) {
            StoreNetworkRange({first, last + 1});
        } else if (atOrBefore) {
            // The comment rows that headed the network now head the new row: {4,6} with its first
            // normal row at 5, and an insertion there, gives {4,5} and {6,7}.
            StoreNetworkRange({first, row});
            StoreNetworkRange({row + 1, last + 1});
        } else {
            storeAroundRowInside(first, last);
        }
        return;
    }
    int32_t rangeIndex = FindNetworkOfRow(row);
    if (rangeIndex < 0) {
        // The row the user has just started typing into, right before the
        // last row, is a network of its own; any other row outside the
        // networks only moves the later entries.
        ShiftListsFrom(row, 1, false);
        // rowCount already includes the new row, so row + 2 means exactly one row follows it.
        if (rowCount == row + 2) StoreNetworkRange({row, row});
        return;
    }
    const RowRange old = networkRanges[size_t(rangeIndex)];
    const int32_t first = old.firstRow, last = old.lastRow;
    // Taken out before the shift, because its new bounds are stored explicitly below in the
    // shifted numbering.
    networkRanges.erase(networkRanges.begin() + rangeIndex);
    ShiftListsFrom(row, 1, false);
    // A comment, or any row put into a network without normal rows, only makes the network longer.
    if (comment || networkFirstRow < 0) {
        StoreNetworkRange({first, last + 1});
    } else if (networkFirstRow >= row) {
        bool continues =
            row == networkFirstRow && IsNormalRow(row + 1) && rows[size_t(row + 1)]->ContinuesNetwork();
        if (continues) {
            StoreNetworkRange({first, last + 1});
        } else if (row == first) {
            // The new row stands alone before the network, which moves down by one as a whole.
            StoreNetworkRange({row, row});
            StoreNetworkRange({first + 1, last + 1});
        } else {
            StoreNetworkRange({first, row});
            StoreNetworkRange({row + 1, last + 1});
        }
    } else {
        storeAroundRowInside(first, last);
    }
}

void CLadderProgram::UpdateNetworkRanges(int32_t row, LadderRowKind kind) {
    // Runs after the row has left rows, with the lists still counting it. The network that held it
    // is taken out of whichever list has it, so a compiled one always loses its compiled state,
    // and is then stored again with its new bounds.
    RowRange old;
    int32_t compiledIndex = FindCompiledNetworkOfRow(row);
    if (compiledIndex >= 0) {
        old = compiledNetworks[size_t(compiledIndex)].Range();
        compiledNetworks.erase(compiledNetworks.begin() + compiledIndex);
    } else {
        int32_t rangeIndex = FindNetworkOfRow(row);
        if (rangeIndex < 0) {
            // The row was in no network; only the entries below it move up.
            ShiftListsFrom(row + 1, -1, false);
            return;
        }
        old = networkRanges[size_t(rangeIndex)];
        networkRanges.erase(networkRanges.begin() + rangeIndex);
    }
    ShiftListsFrom(row + 1, -1, false);
    const int32_t first = old.firstRow, last = old.lastRow;
    if (first == last) return; // a one-row network disappears

    if (row == first) {
        // Position row now holds the former second row of the network, and the last row has become
        // last - 1.
        int32_t firstNormal = FirstNormalRowIn(row, last - 1);
        if (firstNormal >= 0 && rows[size_t(firstNormal)]->ContinuesNetwork() && first > 0) {
            // The network went on from the one above it: they become one.
            int32_t above = FindNetworkOfRow(first - 1);
            if (above >= 0) {
                // The entry above lies before the removed row, so the shift left it alone and it
                // can simply be extended.
                networkRanges[size_t(above)].lastRow = last - 1;
                return;
            }
            int32_t compiledAbove = FindCompiledNetworkOfRow(first - 1);
            if (compiledAbove >= 0) {
                // A compiled neighbour cannot just be extended, as its statements cover only its
                // own rows. It is replaced by a stored range over both networks.
                int32_t start = compiledNetworks[size_t(compiledAbove)].firstRow;
                compiledNetworks.erase(compiledNetworks.begin() + compiledAbove);
                StoreNetworkRange({start, last - 1});
                return;
            }
        }
        StoreNetworkRange({first, last - 1});
        return;
    }
    // A split is possible only when a normal row is removed with a normal row above it and some
    // row below it in the network.
    if (row < last && kind == RowNormal && FirstNormalRowIn(first, row - 1) >= 0) {
        int32_t next = FirstNormalRowIn(row, last - 1, true);
        if (next >= 0 && rows[size_t(next)]->ContinuesNetwork()) {
            StoreNetworkRange({first, last - 1});
        } else {
            // Network {4,8} without row 6 becomes {4,5} and {6,7}, because the next normal row
            // does not continue it.
            StoreNetworkRange({first, row - 1});
            StoreNetworkRange({row, last - 1});
        }
        return;
    }
    StoreNetworkRange({first, last - 1});
}

// Brings the two network lists in line with an edit inside an existing row, going by the edit
// flags, which are read here but not reset. The answer is 0 only when the row does not exist; an
// edit that changes no list still gives 1.
int32_t CLadderProgram::UpdateNetworkAfterEdit(int32_t row, RowEdit operation) {
    if (!GetRow(row)) return 0;
    int32_t compiledIndex = FindCompiledNetworkOfRow(row);
    if (operation == RowEdit::BlockComment || operation == RowEdit::OutputComment) {
        // Editing a comment moves no boundary, but the network has to be compiled again.
        if (compiledIndex >= 0) UncompileNetwork(compiledIndex);
        return 1;
    }
    bool anyFlag = linkAdded || linkRemoved || cellChanged || connectorRead || textCellCleared;
    if (!anyFlag) return 1;
    int32_t rangeIndex;
    bool wasCompiled = compiledIndex >= 0;
    if (wasCompiled) {
        // A link cleared on the network's last row led out of the network:
        // what the network compiled to is unchanged, and it stays compiled.
        const bool touched = linkAdded || cellChanged || connectorRead || textCellCleared ||
                             (linkRemoved && row != compiledNetworks[size_t(compiledIndex)].lastRow);
        if (!touched) return 1;
        // From here on a formerly compiled network is handled as a stored range, so one routine
        // serves both cases.
        rangeIndex = UncompileNetwork(compiledIndex);
    } else {
        rangeIndex = FindNetworkOfRow(row);
        if (rangeIndex < 0) return 1;
    }
    UpdateStoredRangeAfterEdit(rangeIndex, row, wasCompiled);
    return 1;
}

// Extends the stored range holding row over the network that starts below it, from either list.
// The row must already lie in a stored range, so a compiled network goes through UncompileNetwork
// first. With no network at row + 1 nothing changes.
void CLadderProgram::JoinNetworkBelow(int32_t row) {
    int32_t last = -1;
    int32_t below = FindCompiledNetworkOfRow(row + 1);
    if (below >= 0) {
        last = compiledNetworks[size_t(below)].lastRow;
        compiledNetworks.erase(compiledNetworks.begin() + below);
    } else {
        below = FindNetworkOfRow(row + 1);
        if (below >= 0) {
            last = networkRanges[size_t(below)].lastRow;
            networkRanges.erase(networkRanges.begin() + below);
        }
    }
    // The lookup comes after the erase, so the index fits the list as it is now.
    if (last >= 0) networkRanges[size_t(FindNetworkOfRow(row))].lastRow = last;
}

// True when r is the last row of its network, links down, has a network right below it, and the
// link meets an element there. A link that ends among empty cells does not count.
bool CLadderProgram::EndsLinkedIntoNetworkBelow(int32_t r) const {
    if (r < 0 || r + 1 >= rowCount) return false;
    const CLadderRow& row = *rows[size_t(r)];
    if (!row.IsNormal() || !row.HasLink()) return false;
    const int32_t compiled = FindCompiledNetworkOfRow(r);
    // A row lies in at most one of the two lists, so the stored ranges are searched only when the
    // compiled ones do not hold it.
    const int32_t stored = compiled >= 0 ? -1 : FindNetworkOfRow(r);
    const int32_t end = compiled >= 0 ? compiledNetworks[size_t(compiled)].lastRow
                        : stored >= 0 ? networkRanges[size_t(stored)].lastRow
                                      : -1;
    if (end != r || (FindCompiledNetworkOfRow(r + 1) < 0 && FindNetworkOfRow(r + 1) < 0)) return false;
    // Comment rows between the two networks are skipped to reach the row the link leads to.
    const int32_t below = FirstNormalRowIn(r + 1, rowCount - 1, true);
    return below >= 0 && LinkReachesElement(row, *rows[size_t(below)]);
}

// Going downward lets one pass join a whole chain: with {0,2}, {3,5} and {6,7} linked at rows 2
// and 5, row 2 gives {0,5} and row 5 then gives {0,7}. The result tells whether any list changed.
bool CLadderProgram::JoinNetworksLinkedDown(int32_t first, int32_t last) {
    bool joined = false;
    for (int32_t r = std::max(first, 0); r <= last && r + 1 < rowCount; ++r) {
        if (!EndsLinkedIntoNetworkBelow(r)) continue;
        // JoinNetworkBelow extends stored ranges only, so a compiled network is moved over before
        // it.
        if (const int32_t compiled = FindCompiledNetworkOfRow(r); compiled >= 0) UncompileNetwork(compiled);
        JoinNetworkBelow(r);
        joined = true;
    }
    return joined;
}

void CLadderProgram::UpdateStoredRangeAfterEdit(int32_t rangeIndex, int32_t row, bool wasCompiled) {
    // The rangeIndex passed in holds for this step only. Joins and splits move entries, so each
    // later step looks the row up again.
    if (linkAdded) {
        // A link now leaves the network's last row: join the network below.
        if (row == networkRanges[size_t(rangeIndex)].lastRow) JoinNetworkBelow(row);
    }
    if (linkRemoved) {
        rangeIndex = FindNetworkOfRow(row);
        const RowRange range = networkRanges[size_t(rangeIndex)];
        // Cuts below the edited row when nothing ties the two sides any more: {2,6} edited at row
        // 4 becomes {2,4} and {5,6}.
        if (row != range.lastRow && !rows[size_t(row)]->HasLink() && !RowContinuedBelow(row, range.lastRow)) {
            networkRanges[size_t(rangeIndex)] = {range.firstRow, row};
            networkRanges.insert(networkRanges.begin() + rangeIndex + 1, RowRange{row + 1, range.lastRow});
        }
    }
    if (connectorRead) {
        rangeIndex = FindNetworkOfRow(row);
        const RowRange range = networkRanges[size_t(rangeIndex)];
        // Only a connector on the network's first normal row leads to the network above, and a
        // block comment heading the network keeps the two apart.
        if (row == FirstNormalRowIn(range.firstRow, range.lastRow) &&
            rows[size_t(range.firstRow)]->kind != RowBlockComment) {
            bool joined = false;
            if (range.firstRow > 0) {
                int32_t above = FindNetworkOfRow(range.firstRow - 1);
                if (above >= 0) {
                    // The entry above has the lower index, so it is extended first and the later
                    // one can then be erased without disturbing it.
                    networkRanges[size_t(above)].lastRow = range.lastRow;
                    networkRanges.erase(networkRanges.begin() + rangeIndex);
                    joined = true;
                } else {
                    int32_t compiledAbove = FindCompiledNetworkOfRow(range.firstRow - 1);
                    if (compiledAbove >= 0) {
                        // The stored range grows upward over the compiled network, whose entry is
                        // then dropped; the joined network has to be compiled anew.
                        networkRanges[size_t(rangeIndex)].firstRow =
                            compiledNetworks[size_t(compiledAbove)].firstRow;
                        compiledNetworks.erase(compiledNetworks.begin() + compiledAbove);
                        joined = true;
                    }
                }
            }
            // The network below is considered only if nothing above was joined and the edited
            // network was not compiled before the edit. It is taken in when its first normal row
            // continues a network.
            if (!joined && !wasCompiled) {
                int32_t below = FindNetworkOfRow(range.lastRow + 1);
                if (below >= 0) {
                    const RowRange next = networkRanges[size_t(below)];
                    int32_t first = FirstNormalRowIn(next.firstRow, next.lastRow);
                    if (first >= 0 && rows[size_t(first)]->ContinuesNetwork()) {
                        networkRanges[size_t(rangeIndex)].lastRow = next.lastRow;
                        networkRanges.erase(networkRanges.begin() + below);
                    }
                }
            }
        }
    }
    if (textCellCleared) {
        rangeIndex = FindNetworkOfRow(row);
        const RowRange range = networkRanges[size_t(rangeIndex)];
        // FindNetworkStartRow reads start as the row to begin from, then overwrites both values
        // with the bounds of the linked piece.
        int32_t start = row, end = row;
        FindNetworkStartRow(0, start, end);
        int32_t pieceFirst = FirstNormalRowIn(start, end);
        // The piece of the row no longer goes on from the rows above: it
        // starts a network of its own.
        if (pieceFirst >= 0 && pieceFirst != FirstNormalRowIn(range.firstRow, range.lastRow) &&
            !rows[size_t(pieceFirst)]->ContinuesNetwork() && start > range.firstRow &&
            start <= range.lastRow) {
            // With network {2,8} and a piece starting at row 5, the ranges become {2,4} and {5,8}.
            // The upper part is written first, while rangeIndex still points at it.
            networkRanges[size_t(rangeIndex)] = {range.firstRow, start - 1};
            networkRanges.insert(networkRanges.begin() + rangeIndex + 1, RowRange{start, range.lastRow});
        }
    }
}

} // namespace qv
