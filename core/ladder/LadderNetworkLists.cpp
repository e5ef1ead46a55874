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
    auto it = std::upper_bound(list.begin(), list.end(), row,
                               [](int32_t r, const Entry& e) { return r < e.firstRow; });
    if (it == list.begin()) return -1;
    --it;
    return it->lastRow >= row ? int32_t(it - list.begin()) : -1;
}

template <class Entry>
int32_t FindInsertPosition(const std::vector<Entry>& list, int32_t first, int32_t last) {
    if (list.empty()) return -1;
    if (last < list.front().firstRow) return 0;
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i].lastRow < first && list[i + 1].firstRow > last) return int32_t(i + 1);
    return -1;
}

template <class Entry> void ShiftFrom(std::vector<Entry>& list, int32_t row, int32_t delta) {
    for (Entry& e : list) {
        if (e.firstRow >= row) {
            e.firstRow += delta;
            e.lastRow += delta;
        }
    }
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
    auto it = std::lower_bound(networkRanges.begin(), networkRanges.end(), range.firstRow,
                               [](const RowRange& e, int32_t first) { return e.firstRow < first; });
    networkRanges.insert(it, range);
}

void CLadderProgram::ShiftListsFrom(int32_t row, int32_t delta, bool groups) {
    ShiftFrom(compiledNetworks, row, delta);
    ShiftFrom(networkRanges, row, delta);
    if (groups) ShiftFrom(rowGroups, row, delta);
}

namespace {
// A row inserted at p inside an entry, or right after its last row, belongs
// to that entry; entries from p on move down.
template <class Entry> void AfterInserted(std::vector<Entry>& list, int32_t p) {
    for (Entry& e : list) {
        if (e.firstRow >= p) {
            e.firstRow += 1;
            e.lastRow += 1;
        } else if (e.lastRow >= p - 1) {
            e.lastRow += 1;
        }
    }
}

template <class Entry> void AfterRemoved(std::vector<Entry>& list, int32_t p) {
    for (size_t i = 0; i < list.size();) {
        Entry& e = list[i];
        if (e.firstRow > p) {
            e.firstRow -= 1;
            e.lastRow -= 1;
        } else if (e.lastRow >= p) {
            if (e.firstRow == e.lastRow) {
                list.erase(list.begin() + std::ptrdiff_t(i));
                continue;
            }
            e.lastRow -= 1;
        }
        ++i;
    }
}
} // namespace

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

int32_t CLadderProgram::UncompileNetwork(int32_t index) {
    RowRange range = compiledNetworks[size_t(index)].Range();
    compiledNetworks.erase(compiledNetworks.begin() + index);
    StoreNetworkRange(range);
    return FindNetworkOfRow(range.firstRow);
}

// The nearest normal row above 'row', not above 'first', carries a link.
bool CLadderProgram::RowLinkedAbove(int32_t row, int32_t first) const {
    for (int32_t r = row - 1; r >= first && r >= 0; --r) {
        const CLadderRow& above = *rows[size_t(r)];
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
}

// ---- Row groups -----------------------------------------------------------------

void CLadderProgram::AddRowToGroups(int32_t r, LadderRowKind kind, int32_t groupFirstRow) {
    int32_t g = FindRowGroup(r);
    if (g < 0) {
        // Past the groups (or in a gap): a comment row just above takes the
        // row into its group, else the row is a group of its own.
        ShiftFrom(rowGroups, r, 1);
        int32_t above = r > 0 ? FindRowGroup(r - 1) : -1;
        if (above >= 0 && rows[size_t(r - 1)]->IsComment() && rowGroups[size_t(above)].lastRow == r - 1) {
            rowGroups[size_t(above)].lastRow += 1;
        } else {
            auto it = std::lower_bound(rowGroups.begin(), rowGroups.end(), r,
                                       [](const RowRange& e, int32_t first) { return e.firstRow < first; });
            rowGroups.insert(it, RowRange{r, r});
        }
        return;
    }
    const RowRange old = rowGroups[size_t(g)];
    ShiftFrom(rowGroups, old.lastRow + 1, 1); // the groups after g
    RowRange& group = rowGroups[size_t(g)];
    if (kind == RowBlockComment || kind == RowOutputComment) {
        group.lastRow += 1;
        return;
    }
    if (groupFirstRow < 0 || groupFirstRow >= r) {
        // At or before the group's first normal row.
        bool continues = r == groupFirstRow && IsNormalRow(r + 1) && rows[size_t(r + 1)]->ContinuesNetwork();
        if (continues || groupFirstRow < 0) {
            group.lastRow += 1;
        } else if (r == old.firstRow) {
            group = {old.firstRow + 1, old.lastRow + 1};
            rowGroups.insert(rowGroups.begin() + g, RowRange{r, r});
        } else {
            // The comment rows above the new row head it now.
            group = {old.firstRow, r};
            rowGroups.insert(rowGroups.begin() + g + 1, RowRange{r + 1, old.lastRow + 1});
        }
        return;
    }
    bool linked = RowLinkedAbove(r, old.firstRow);
    bool continued = RowContinuedBelow(r, old.lastRow + 1);
    if (linked && continued) {
        group.lastRow += 1;
    } else if (linked) {
        group = {old.firstRow, r};
        rowGroups.insert(rowGroups.begin() + g + 1, RowRange{r + 1, old.lastRow + 1});
    } else {
        group = {old.firstRow, r - 1};
        rowGroups.insert(rowGroups.begin() + g + 1, RowRange{r, old.lastRow + 1});
    }
}

void CLadderProgram::RemoveRowFromGroups(int32_t r, LadderRowKind kind, int32_t groupFirstRow) {
    int32_t g = FindRowGroup(r);
    if (g < 0) {
        // In no group: the groups after it still move up.
        ShiftFrom(rowGroups, r + 1, -1);
        return;
    }
    const RowRange old = rowGroups[size_t(g)];
    ShiftFrom(rowGroups, old.lastRow + 1, -1);
    RowRange& group = rowGroups[size_t(g)];
    int32_t f = old.firstRow, l = old.lastRow;
    if (f == l) {
        rowGroups.erase(rowGroups.begin() + g);
        return;
    }
    auto continuesFrom = [this, l](int32_t row) {
        int32_t next = FirstNormalRowIn(row, l - 1, true);
        return next >= 0 && rows[size_t(next)]->ContinuesNetwork();
    };
    if (kind == RowNormal) {
        if (groupFirstRow >= 0 && groupFirstRow < r && r < l) {
            if (continuesFrom(r)) {
                group.lastRow -= 1;
            } else {
                group = {f, r - 1};
                rowGroups.insert(rowGroups.begin() + g + 1, RowRange{r, l - 1});
            }
        } else if (r != f || !continuesFrom(r)) {
            group.lastRow -= 1;
        } else if (g > 0) {
            // The group went on from the one above through a connector.
            rowGroups[size_t(g - 1)].lastRow = l - 1;
            rowGroups.erase(rowGroups.begin() + g);
        } else {
            group.lastRow -= 1;
        }
        return;
    }
    if (r != f || !continuesFrom(r)) {
        group.lastRow -= 1;
        return;
    }
    int32_t above = r > 0 ? FindRowGroup(r - 1) : -1;
    if (above >= 0 && above != g) {
        rowGroups[size_t(above)].lastRow = l - 1;
        rowGroups.erase(rowGroups.begin() + g);
    } else {
        group.lastRow = l - 1;
    }
}

void CLadderProgram::UpdateRowGroups(int32_t row) {
    int32_t g = FindRowGroup(row);
    if (g < 0) return;
    if (linkAdded && row == rowGroups[size_t(g)].lastRow && g + 1 < int32_t(rowGroups.size())) {
        rowGroups[size_t(g)].lastRow = rowGroups[size_t(g + 1)].lastRow;
        rowGroups.erase(rowGroups.begin() + g + 1);
    }
    if (linkRemoved) {
        g = FindRowGroup(row);
        if (g < 0) return;
        const RowRange old = rowGroups[size_t(g)];
        const CLadderRow* r = GetRow(row);
        if (row != old.lastRow && r && r->IsNormal() && !r->HasLink() &&
            !RowContinuedBelow(row, old.lastRow)) {
            rowGroups[size_t(g)] = {old.firstRow, row};
            rowGroups.insert(rowGroups.begin() + g + 1, RowRange{row + 1, old.lastRow});
        }
    }
}

void CLadderProgram::RebuildRowGroups() {
    rowGroups.clear();
    for (const CompiledNetwork& net : compiledNetworks)
        rowGroups.push_back(net.Range());
    if (compiledNetworks.empty())
        rowGroups.push_back({0, 0});
    else
        rowGroups.push_back({compiledNetworks.back().lastRow + 1, compiledNetworks.back().lastRow + 1});
}

void CLadderProgram::UpdateRowGroupsForConnector(int32_t r) {
    int32_t g = FindRowGroup(r);
    if (g < 0 || !GetRow(r)) return;
    if (connectorRead) {
        const RowRange group = rowGroups[size_t(g)];
        if (rows[size_t(group.firstRow)]->kind != RowBlockComment && GetGroupFirstNormalRow(g) == r) {
            if (g > 0) {
                rowGroups[size_t(g - 1)].lastRow = group.lastRow;
                rowGroups.erase(rowGroups.begin() + g);
            } else if (g + 1 < int32_t(rowGroups.size())) {
                const RowRange next = rowGroups[size_t(g + 1)];
                int32_t first = FirstNormalRowIn(next.firstRow, next.lastRow, true);
                if (first >= 0 && rows[size_t(first)]->ContinuesNetwork()) {
                    rowGroups[size_t(g)].lastRow = next.lastRow;
                    rowGroups.erase(rowGroups.begin() + g + 1);
                }
            }
        }
    }
    if (textCellCleared) {
        g = FindRowGroup(r);
        if (g < 0) return;
        const RowRange group = rowGroups[size_t(g)];
        int32_t start = r, end = r;
        FindNetworkStartRow(0, start, end);
        int32_t pieceFirst = FirstNormalRowIn(start, end);
        if (pieceFirst >= 0 && pieceFirst != GetGroupFirstNormalRow(g) &&
            !rows[size_t(pieceFirst)]->ContinuesNetwork() && start > group.firstRow &&
            start <= group.lastRow) {
            rowGroups[size_t(g)] = {group.firstRow, start - 1};
            rowGroups.insert(rowGroups.begin() + g + 1, RowRange{start, group.lastRow});
        }
    }
}

void CLadderProgram::DeriveRowGroups() {
    rowGroups.clear();
    for (int32_t i = 0; i < rowCount; ++i)
        AddRowToGroups(i, rows[size_t(i)]->kind, rows[size_t(i)]->networkStartRow);
    for (int32_t i = 0; i < rowCount; ++i) {
        const CLadderRow& row = *rows[size_t(i)];
        if (!row.IsNormal() || !row.HasLink()) continue;
        linkAdded = 1;
        UpdateRowGroups(row.rowNumber);
        linkAdded = 0;
    }
    // A group whose first normal row starts with a connector goes on from the
    // group above it.
    for (int32_t g = 0; g < int32_t(rowGroups.size());) {
        const RowRange group = rowGroups[size_t(g)];
        int32_t start = -1;
        for (int32_t r = group.firstRow; r <= group.lastRow; ++r) {
            const CLadderRow& row = *rows[size_t(r)];
            if (row.kind == RowOutputComment) continue;
            if (row.kind == RowNormal && row.ContinuesNetwork()) start = r;
            break;
        }
        if (start < 0) {
            ++g;
            continue;
        }
        size_t before = rowGroups.size();
        connectorRead = 1;
        UpdateRowGroupsForConnector(start);
        connectorRead = 0;
        if (g == 0 || rowGroups.size() == before) ++g;
    }
}

// ---- Network lists --------------------------------------------------------------

void CLadderProgram::UpdateCompiledNetworks(int32_t r, LadderRowKind kind, int32_t compiledFirstRow,
                                            int32_t networkFirstRow) {
    bool comment = kind == RowBlockComment || kind == RowOutputComment;
    int32_t j = FindCompiledNetworkOfRow(r);
    if (j >= 0) {
        const CompiledNetwork net = compiledNetworks[size_t(j)];
        const int32_t o = net.firstRow, h = net.lastRow;
        bool atOrBefore = compiledFirstRow < 0 || compiledFirstRow >= r;
        bool continues =
            r == compiledFirstRow && IsNormalRow(r + 1) && rows[size_t(r + 1)]->ContinuesNetwork();
        if (!comment && atOrBefore && !continues && compiledFirstRow >= 0 && r == o) {
            // A new network of its own before the compiled one, which stays compiled.
            ShiftListsFrom(r, 1, false);
            StoreNetworkRange({r, r});
            return;
        }
        compiledNetworks.erase(compiledNetworks.begin() + j);
        ShiftListsFrom(r, 1, false);
        if (comment || compiledFirstRow < 0 || continues) {
            StoreNetworkRange({o, h + 1});
        } else if (atOrBefore) {
            StoreNetworkRange({o, r});
            StoreNetworkRange({r + 1, h + 1});
        } else {
            bool linked = RowLinkedAbove(r, o);
            bool continued = RowContinuedBelow(r, h + 1);
            if (linked && continued) {
                StoreNetworkRange({o, h + 1});
            } else if (linked) {
                StoreNetworkRange({o, r});
                StoreNetworkRange({r + 1, h + 1});
            } else {
                StoreNetworkRange({o, r - 1});
                StoreNetworkRange({r, h + 1});
            }
        }
        return;
    }
    int32_t c = FindNetworkOfRow(r);
    if (c < 0) {
        // The row the user has just started typing into, right before the
        // last row, is a network of its own; any other row outside the
        // networks only moves the later entries.
        ShiftListsFrom(r, 1, false);
        if (rowCount == r + 2) StoreNetworkRange({r, r});
        return;
    }
    const RowRange old = networkRanges[size_t(c)];
    const int32_t f = old.firstRow, l = old.lastRow;
    networkRanges.erase(networkRanges.begin() + c);
    ShiftListsFrom(r, 1, false);
    if (comment || networkFirstRow < 0) {
        StoreNetworkRange({f, l + 1});
    } else if (networkFirstRow >= r) {
        bool continues =
            r == networkFirstRow && IsNormalRow(r + 1) && rows[size_t(r + 1)]->ContinuesNetwork();
        if (continues) {
            StoreNetworkRange({f, l + 1});
        } else if (r == f) {
            StoreNetworkRange({r, r});
            StoreNetworkRange({f + 1, l + 1});
        } else {
            StoreNetworkRange({f, r});
            StoreNetworkRange({r + 1, l + 1});
        }
    } else {
        bool linked = RowLinkedAbove(r, f);
        bool continued = RowContinuedBelow(r, l + 1);
        if (linked && continued) {
            StoreNetworkRange({f, l + 1});
        } else if (linked) {
            StoreNetworkRange({f, r});
            StoreNetworkRange({r + 1, l + 1});
        } else {
            StoreNetworkRange({f, r - 1});
            StoreNetworkRange({r, l + 1});
        }
    }
}

void CLadderProgram::UpdateNetworkRanges(int32_t r, LadderRowKind kind) {
    RowRange old;
    int32_t m = FindCompiledNetworkOfRow(r);
    if (m >= 0) {
        old = compiledNetworks[size_t(m)].Range();
        compiledNetworks.erase(compiledNetworks.begin() + m);
    } else {
        int32_t f = FindNetworkOfRow(r);
        if (f < 0) {
            ShiftListsFrom(r + 1, -1, false);
            return;
        }
        old = networkRanges[size_t(f)];
        networkRanges.erase(networkRanges.begin() + f);
    }
    ShiftListsFrom(r + 1, -1, false);
    const int32_t g = old.firstRow, h = old.lastRow;
    if (g == h) return; // a one-row network disappears

    if (r == g) {
        int32_t first = FirstNormalRowIn(r, h - 1);
        if (first >= 0 && rows[size_t(first)]->ContinuesNetwork() && g > 0) {
            // The network went on from the one above it: they become one.
            int32_t above = FindNetworkOfRow(g - 1);
            if (above >= 0) {
                networkRanges[size_t(above)].lastRow = h - 1;
                return;
            }
            int32_t compiledAbove = FindCompiledNetworkOfRow(g - 1);
            if (compiledAbove >= 0) {
                int32_t start = compiledNetworks[size_t(compiledAbove)].firstRow;
                compiledNetworks.erase(compiledNetworks.begin() + compiledAbove);
                StoreNetworkRange({start, h - 1});
                return;
            }
        }
        StoreNetworkRange({g, h - 1});
        return;
    }
    if (r < h && kind == RowNormal && FirstNormalRowIn(g, r - 1) >= 0) {
        int32_t next = FirstNormalRowIn(r, h - 1, true);
        if (next >= 0 && rows[size_t(next)]->ContinuesNetwork()) {
            StoreNetworkRange({g, h - 1});
        } else {
            StoreNetworkRange({g, r - 1});
            StoreNetworkRange({r, h - 1});
        }
        return;
    }
    StoreNetworkRange({g, h - 1});
}

int32_t CLadderProgram::UpdateNetworkAfterEdit(int32_t row, RowEdit operation) {
    if (!GetRow(row)) return 0;
    int32_t j = FindCompiledNetworkOfRow(row);
    if (operation == RowEdit::BlockComment || operation == RowEdit::OutputComment) {
        if (j >= 0) UncompileNetwork(j);
        return 1;
    }
    bool anyFlag = linkAdded || linkRemoved || cellChanged || connectorRead || textCellCleared;
    if (!anyFlag) return 1;
    int32_t c;
    bool wasCompiled = j >= 0;
    if (wasCompiled) {
        // A link cleared on the network's last row led out of the network:
        // what the network compiled to is unchanged, and it stays compiled.
        const bool touched = linkAdded || cellChanged || connectorRead || textCellCleared ||
                             (linkRemoved && row != compiledNetworks[size_t(j)].lastRow);
        if (!touched) return 1;
        c = UncompileNetwork(j);
    } else {
        c = FindNetworkOfRow(row);
        if (c < 0) return 1;
    }
    UpdateStoredRangeAfterEdit(c, row, wasCompiled);
    return 1;
}

void CLadderProgram::UpdateStoredRangeAfterEdit(int32_t c, int32_t row, bool wasCompiled) {
    if (linkAdded) {
        const RowRange range = networkRanges[size_t(c)];
        if (row == range.lastRow) {
            // A link now leaves the network's last row: join the network below.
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
            if (last >= 0) networkRanges[size_t(FindNetworkOfRow(row))].lastRow = last;
        }
    }
    if (linkRemoved) {
        c = FindNetworkOfRow(row);
        const RowRange range = networkRanges[size_t(c)];
        if (row != range.lastRow && !rows[size_t(row)]->HasLink() && !RowContinuedBelow(row, range.lastRow)) {
            networkRanges[size_t(c)] = {range.firstRow, row};
            networkRanges.insert(networkRanges.begin() + c + 1, RowRange{row + 1, range.lastRow});
        }
    }
    if (connectorRead) {
        c = FindNetworkOfRow(row);
        const RowRange range = networkRanges[size_t(c)];
        if (row == FirstNormalRowIn(range.firstRow, range.lastRow) &&
            rows[size_t(range.firstRow)]->kind != RowBlockComment) {
            bool joined = false;
            if (range.firstRow > 0) {
                int32_t above = FindNetworkOfRow(range.firstRow - 1);
                if (above >= 0) {
                    networkRanges[size_t(above)].lastRow = range.lastRow;
                    networkRanges.erase(networkRanges.begin() + c);
                    joined = true;
                } else {
                    int32_t compiledAbove = FindCompiledNetworkOfRow(range.firstRow - 1);
                    if (compiledAbove >= 0) {
                        networkRanges[size_t(c)].firstRow = compiledNetworks[size_t(compiledAbove)].firstRow;
                        compiledNetworks.erase(compiledNetworks.begin() + compiledAbove);
                        joined = true;
                    }
                }
            }
            if (!joined && !wasCompiled) {
                int32_t below = FindNetworkOfRow(range.lastRow + 1);
                if (below >= 0) {
                    const RowRange next = networkRanges[size_t(below)];
                    int32_t first = FirstNormalRowIn(next.firstRow, next.lastRow);
                    if (first >= 0 && rows[size_t(first)]->ContinuesNetwork()) {
                        networkRanges[size_t(c)].lastRow = next.lastRow;
                        networkRanges.erase(networkRanges.begin() + below);
                    }
                }
            }
        }
    }
    if (textCellCleared) {
        c = FindNetworkOfRow(row);
        const RowRange range = networkRanges[size_t(c)];
        int32_t start = row, end = row;
        FindNetworkStartRow(0, start, end);
        int32_t pieceFirst = FirstNormalRowIn(start, end);
        // The piece of the row no longer goes on from the rows above: it
        // starts a network of its own.
        if (pieceFirst >= 0 && pieceFirst != FirstNormalRowIn(range.firstRow, range.lastRow) &&
            !rows[size_t(pieceFirst)]->ContinuesNetwork() && start > range.firstRow &&
            start <= range.lastRow) {
            networkRanges[size_t(c)] = {range.firstRow, start - 1};
            networkRanges.insert(networkRanges.begin() + c + 1, RowRange{start, range.lastRow});
        }
    }
}

} // namespace qv
