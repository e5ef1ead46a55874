#include "editors/ladder/LadderRowRelayout.h"

#include "core/ladder/CLadderProgram.h"
#include "core/statement/OperandText.h"
#include "editors/ladder/LadderSelection.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace qv {

namespace {

// The network list entry that holds the row: a stored range first, since an
// edited network is stored as a range.
bool FindNetwork(const CLadderProgram& program, int32_t row, int32_t& index, NetworkList& list) {
    index = program.FindNetworkOfRow(row);
    list = NetworkList::Ranges;
    if (index >= 0) return true;
    index = program.FindCompiledNetworkOfRow(row);
    list = NetworkList::Compiled;
    return index >= 0;
}

// Joins the continued rows of a network that is already wrapped back into
// long rows, so that the fold lays out the whole network afresh, as the
// compile joins it: folding a continuation row again would add a
// continuation out of the order in which the compile pairs connectors. A
// network whose connectors do not pair up is left as it is (false).
bool JoinWrappedNetwork(CLadderProgram& program, int32_t index, NetworkList list) {
    const RowRange range = list == NetworkList::Ranges ? program.networkRanges[size_t(index)]
                                                       : program.compiledNetworks[size_t(index)].Range();
    // Every start connector must pair with one end connector above it (the
    // last cell of its row, which a column insertion may have pushed past
    // the last column) and every end connector with a start below it.
    std::map<std::string, int32_t> ends;
    int32_t starts = 0;
    for (int32_t r = range.firstRow; r <= range.lastRow && r < program.rowCount; ++r) {
        const CLadderRow& row = *program.rows[size_t(r)];
        if (!row.IsNormal() || row.cells.empty()) continue;
        if (row.ContinuesNetwork()) {
            auto end = ends.find(row.cells[1]->text);
            if (end == ends.end() || end->second != 1) return false;
            end->second = 2;
            ++starts;
        }
        const CLadderCell& last = *row.cells.back();
        if (row.CellCount() > 2 && last.kind == CellConnector && ++ends[last.text] != 1) return false;
    }
    if (starts == 0 || size_t(starts) != ends.size()) return false;
    for (const auto& [number, state] : ends)
        if (state != 2) return false;

    program.JoinContinuedRows(uint32_t(index), list);
    return true;
}

// Where a cell stands now: its row and column, or false when it is gone
// (a start connector goes with the row a join emptied). Only addresses are
// compared.
bool FindCellPlace(const CLadderProgram& program, const CLadderCell* cell, int32_t& row, int32_t& column) {
    for (const auto& candidateRow : program.rows) {
        for (const auto& candidate : candidateRow->cells) {
            if (candidate.get() != cell) continue;
            row = candidateRow->rowNumber;
            column = candidate->column;
            return true;
        }
    }
    return false;
}

// Lays a joined network out again the way the compile's layout does, one
// piece after the other, its continuation rows after its last row in the
// order the compile pairs them; continuation rows still too wide follow as
// further pieces.
void LayoutJoinedNetwork(CLadderProgram& program, int32_t index, NetworkList list) {
    const auto lastRowOf = [&] {
        return list == NetworkList::Ranges ? program.networkRanges[size_t(index)].lastRow
                                           : program.compiledNetworks[size_t(index)].lastRow;
    };
    int32_t pieceStart = list == NetworkList::Ranges ? program.networkRanges[size_t(index)].firstRow
                                                     : program.compiledNetworks[size_t(index)].firstRow;
    int32_t pieceEnd = lastRowOf();
    int32_t last = pieceEnd;
    for (int32_t guard = program.rowCount * 4 + 8; guard > 0; --guard) {
        int32_t end = pieceEnd;
        const int32_t result = program.LayoutPiece(uint32_t(pieceStart), end, last);
        if (result >= 0) last = result;
        pieceEnd = end;
        if (last <= pieceEnd) return;
        pieceStart = pieceEnd + 1;
        int32_t start = pieceStart;
        program.FindNetworkStartRow(0, start, end);
        pieceEnd = std::min(std::max(end, pieceStart), last);
    }
}

} // namespace

bool RelayoutRow(CLadderProgram& program, int32_t row, bool outputPlaced) {
    const CLadderRow* target = program.GetRow(row);
    if (target == nullptr || !target->IsNormal()) return false;
    // A normal row without cells would stop a fold half-way: check first.
    const int32_t nextNumber = program.GetNextConnectorNumber();
    if (nextNumber < 0) return false;

    int32_t index = -1;
    NetworkList list = NetworkList::Ranges;
    if (!FindNetwork(program, row, index, list)) {
        // A row in no network yet is registered as an edited one.
        program.SetEditFlags(0, 0, 1, 0, 0);
        program.UpdateNetworkAfterEdit(row, RowEdit::CellsOrLinks);
        program.SetEditFlags(0, 0, 0, 0, 0);
        if (!FindNetwork(program, row, index, list)) return false;
    }

    program.BeginEditOperation();
    const int32_t rowsBefore = program.rowCount;
    program.nextConnectorNumber = nextNumber;
    int32_t cursorRow = program.cursorRow;
    int32_t cursorColumn = program.cursorColumn;
    const CLadderRow* cursorAt = program.GetRow(cursorRow);
    const CLadderCell* cursorCell =
        cursorAt && cursorAt->IsNormal() ? cursorAt->GetCellAt(cursorColumn) : nullptr;
    if (JoinWrappedNetwork(program, index, list)) {
        // Joining and laying out move the cell objects: the cursor follows its cell.
        LayoutJoinedNetwork(program, index, list);
        if (!FindCellPlace(program, cursorCell, cursorRow, cursorColumn))
            cursorRow = std::clamp(cursorRow, 0, program.rowCount - 1);
    } else {
        program.RelayoutNetwork(index, cursorRow, cursorColumn, list);
    }
    // The layout appends the network's group; the groups are taken from the
    // rows again so that they stay sorted and whole.
    program.DeriveRowGroups();
    if (outputPlaced && program.rowCount > rowsBefore)
        cursorRow = std::min(cursorRow + 1, program.rowCount - 1);
    program.cursorRow = cursorRow;
    program.cursorColumn = cursorColumn;
    if (const CLadderRow* cursor = program.GetRow(cursorRow)) {
        program.cursorRowKind = cursor->kind;
        if (cursor->IsNormal()) program.cursorColumn = std::clamp(cursorColumn, -1, cursor->CellCount() - 2);
    }
    program.NoteRowsChanged(row, program.rowCount - 1);
    program.NoteRelayout();
    program.EndEditOperation();
    return true;
}

bool JoinFoldedNetwork(CLadderProgram& program, int32_t& row, int32_t& column) {
    const CLadderRow* target = program.GetRow(row);
    if (target == nullptr || !target->IsNormal()) return false;
    const int32_t cellIndex = column + 1;
    if (cellIndex < 0 || cellIndex >= target->CellCount()) return false;
    // A start connector goes with its row, which the join may remove.
    if (column == 0 && target->cells[1]->kind == CellConnector) return false;
    int32_t index = -1;
    NetworkList list = NetworkList::Ranges;
    if (!FindNetwork(program, row, index, list)) return false;

    // The join moves cell objects and frees some (end connectors, the last
    // cell of a row a branch is joined into), so the place is worked out on
    // a copy whose row cells carry their index as a mark. The row is the one
    // the cell went to (the one a cell after it went to, when it was freed).
    // In that row the nearest marked cell left of it gives the column: a run
    // of cells moves together, while the last cell of a row may move on to
    // the row's new end when the join widens the row, and the cells in front
    // of a continued row's content (its label column and start connector)
    // stay behind in their own row.
    constexpr int32_t kJoinPlaceMark = 1 << 20;
    CLadderProgram copy(program.programKind);
    copy.CopyFrom(program);
    for (size_t i = 0; i < copy.rows[size_t(row)]->cells.size(); ++i)
        copy.rows[size_t(row)]->cells[i]->selected = kJoinPlaceMark + int32_t(i);
    if (!JoinWrappedNetwork(copy, index, list)) return false;
    struct Place {
        int32_t row = -1, column = -1;
    };
    std::vector<Place> places(target->cells.size());
    for (const auto& candidateRow : copy.rows) {
        for (const auto& cell : candidateRow->cells) {
            const int32_t mark = cell->selected - kJoinPlaceMark;
            if (mark >= 0 && mark < int32_t(places.size()))
                places[size_t(mark)] = {candidateRow->rowNumber, cell->column};
        }
    }
    if (!JoinWrappedNetwork(program, index, list)) return false;
    Place anchor;
    for (size_t i = size_t(cellIndex); i < places.size() && anchor.row < 0; ++i)
        anchor = places[i];
    for (int32_t i = cellIndex - 1; i >= 0 && anchor.row < 0; --i)
        anchor = places[size_t(i)];
    if (anchor.row < 0) { // no marked cell is left; cannot happen
        row = std::clamp(row, 0, program.rowCount - 1);
        return true;
    }
    row = anchor.row;
    column = anchor.column;
    for (int32_t i = cellIndex - 1; i >= 0; --i) {
        if (places[size_t(i)].row != anchor.row) continue;
        column = places[size_t(i)].column + (cellIndex - i);
        break;
    }
    return true;
}

int32_t StatementCellCount(const std::string& statement) {
    const size_t first = statement.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return 0;
    const size_t last = statement.find_last_not_of(" \t\r\n");
    const std::string text = statement.substr(first, last - first + 1);
    std::string head = text.substr(0, 4);
    std::ranges::transform(head, head.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    if (head == "ASC ") return 3;

    const std::string normal = NormalizeOperandText(text, 1);
    int32_t cells = 0;
    size_t start = 0;
    while (start <= normal.size()) {
        size_t end = normal.find(' ', start);
        if (end == std::string::npos) end = normal.size();
        cells += int32_t((end - start + 7) / 8);
        start = end + 1;
    }
    return cells;
}

bool InsertColumnAtCursor(CLadderProgram& program, LadderSelection& selection) {
    selection.Clear(program);
    CLadderRow* row = program.GetRow(program.cursorRow);
    if (row == nullptr || !row->IsNormal()) return false;
    // The label column holds labels only; refuse before widening anything.
    if (program.cursorColumn < 0) {
        program.RefuseEdit(row, 33);
        return false;
    }
    if (row->GetCellAt(program.cursorColumn) == nullptr) {
        program.RefuseEdit(row, 31);
        return false;
    }
    if (program.RefusedOnUndrawnRow(*row)) return false;
    program.BeginEditOperation();
    const bool inserted = program.WidenPiece(program.cursorRow, program.cursorColumn);
    program.EndEditOperation();
    return inserted;
}

} // namespace qv
