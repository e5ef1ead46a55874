// Laying a ladder program out to its column count: every row wider than the
// column count is cut, the cut row ending in an end connector in the last
// column and the rest going into a continuation row that begins with a start
// connector carrying the same three-digit number. Narrow rows are widened.
#include "core/ladder/CLadderProgram.h"

#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

struct CLadderProgram::WrapContext {
    int32_t first = 0;       // rows above a wrapped row are looked at from here on
    int32_t pieceEnd = 0;    // end of the piece being laid out (moves with removals)
    int32_t insertAfter = 0; // continuation rows go after this row
    bool relayout = false;
    // The cursor's cell (or row) follows the cells it stands on.
    CLadderRow* trackedRow = nullptr;
    CLadderCell* trackedCell = nullptr;
};

namespace {

bool IsMovableKind(LadderCellKind kind) {
    return IsCompareCellKind(kind) || IsBoxCellKind(kind);
}

std::unique_ptr<CLadderCell> NewCell(CLadderRow* owner, LadderCellKind kind, const std::string& text = {}) {
    auto cell = std::make_unique<CLadderCell>(owner);
    cell->kind = kind;
    cell->text = text;
    return cell;
}

} // namespace

int32_t CLadderProgram::ElementHeadColumn(const CLadderRow& row, int32_t column) const {
    const CLadderCell* cell = row.CellAtIndex(column + 1);
    if (!cell) return column;
    if (cell->kind == CellCompareHead || cell->kind == CellBoxHead) return column;
    LadderCellKind head;
    if (IsCompareCellKind(cell->kind))
        head = CellCompareHead;
    else if (IsBoxCellKind(cell->kind))
        head = CellBoxHead;
    else
        return column;
    for (int32_t i = column + 1; i >= 0; --i)
        if (row.cells[size_t(i)]->kind == head) return i - 1;
    return column;
}

bool CLadderProgram::RowHoldsOnlyEmptyAndConnectors(const CLadderRow& row) const {
    for (const auto& cell : row.cells)
        if (cell->kind != CellEmpty && cell->kind != CellConnector) return false;
    return true;
}

int32_t CLadderProgram::RowCutColumn(const CLadderRow& row) const {
    const CLadderCell* cell = row.CellAtIndex(maxColumns); // the cell of the last column
    return cell && IsMovableKind(cell->kind) ? ElementHeadColumn(row, maxColumns - 1) : maxColumns - 1;
}

bool CLadderProgram::WrapRow(WrapContext& wrap, int32_t& rowIndex, int32_t pieceCut) {
    const int32_t columns = maxColumns;
    CLadderRow* row = rows[size_t(rowIndex)].get();
    const int32_t cellCount = row->CellCount();
    if (columns < 1 || cellCount <= columns + 1) return false;
    const LadderCellKind kind = row->cells[size_t(columns)]->kind; // the cell of the last column
    const int32_t ownCut = RowCutColumn(*row);

    // How many cells go in before the cut, and whether a connector pair does.
    // Every row of a piece shifts what follows its cut by the same number of
    // cells (one line cell per column that the piece's cut lies left of the
    // last), so that the links between the rows stay in line both in the
    // continuation rows and when the rows are joined again: a row cut in the
    // last column pads its continuation after that column, a comparison or
    // box moves on after line cells from its head to the cut, and line cells
    // in front of it in the continuation make up for a head right of the
    // piece's cut ('align').
    bool connectors = kind != CellEmpty && kind != CellLabel;
    int32_t extra = 0;
    int32_t align = 0;
    if (IsMovableKind(kind)) {
        extra = columns - 1 - ownCut;
        align = std::max(0, ownCut - pieceCut);
    } else if (kind != CellLabel && pieceCut < columns - 1) {
        extra = columns - 1 - pieceCut;
    }
    const int32_t added = kind == CellLabel ? 0 : 2;
    // The continuation row must come out shorter than the row, or wrapping
    // would never end; alignment is dropped first, then the fold refused.
    if (extra + added >= columns && !IsMovableKind(kind)) extra = 0;
    if (extra + added + align >= columns) align = 0;
    if (kind != CellLabel && extra + added >= columns) return false;
    if (connectors && nextConnectorNumber > kMaxConnectorNumber) return false;

    auto insertAt = [row](int32_t index, std::unique_ptr<CLadderCell> cell, int32_t link) {
        cell->verticalLink = link;
        row->cells.insert(row->cells.begin() + index, std::move(cell));
    };
    int32_t saved = 0;
    if (kind == CellEmpty) {
        saved = row->cells[size_t(columns)]->verticalLink;
        row->cells[size_t(columns)]->verticalLink = 0;
        for (int32_t k = 0; k < extra; ++k)
            insertAt(columns + 1, NewCell(row, CellEmpty), 0);
        insertAt(columns, NewCell(row, CellEmpty), 0);
        insertAt(columns, NewCell(row, CellEmpty), saved);
    } else if (kind != CellLabel) {
        if (IsMovableKind(kind)) {
            // The whole element moves on, after line cells from its head. A
            // link at the head's input stays in its column, on the first line
            // cell (or on the end connector when the head stands in the last
            // column), where the branches below still reach it.
            const int32_t headIndex = ownCut + 1;
            const int32_t flag = row->cells[size_t(headIndex)]->verticalLink;
            row->cells[size_t(headIndex)]->verticalLink = 0;
            for (int32_t k = 0; k < extra; ++k)
                insertAt(headIndex + k, NewCell(row, CellHorizontalLine), k == 0 ? flag : 0);
            if (extra == 0) saved = flag;
        } else {
            saved = row->cells[size_t(columns)]->verticalLink;
            row->cells[size_t(columns)]->verticalLink = 0;
            for (int32_t k = 0; k < extra; ++k)
                insertAt(columns + 1, NewCell(row, CellHorizontalLine), 0);
        }
        const std::string number = Format("%.3d", nextConnectorNumber);
        ++nextConnectorNumber;
        insertAt(columns, NewCell(row, CellConnector, number), 0);
        insertAt(columns, NewCell(row, CellConnector, number), saved);
        for (int32_t k = 0; k < align; ++k)
            insertAt(columns + 2, NewCell(row, CellHorizontalLine), 0);
    }

    // An output comment above the row follows the outputs into the continuation.
    if (rowIndex - 1 >= wrap.first && rows[size_t(rowIndex - 1)]->kind == RowOutputComment) {
        MoveRowObject(rowIndex - 1, wrap.insertAfter);
        --rowIndex;
        --wrap.pieceEnd;
    }

    // The continuation row: an empty label cell, then every cell after the last column.
    auto next = std::make_unique<CLadderRow>(this);
    next->kind = RowNormal;
    next->cells.push_back(NewCell(next.get(), CellEmpty));
    for (size_t i = size_t(columns + 1); i < row->cells.size(); ++i) {
        row->cells[i]->ownerRow = next.get();
        next->cells.push_back(std::move(row->cells[i]));
    }
    row->cells.resize(size_t(columns + 1));
    row->RenumberColumns(0);
    next->RenumberColumns(0);
    PadRowToCells(*next, columns + 1);
    CLadderRow* continuation = next.get();
    if (wrap.trackedCell && wrap.trackedCell->ownerRow == continuation) wrap.trackedRow = continuation;
    const int32_t at = wrap.insertAfter + 1;
    InsertRowObject(at, std::move(next));
    ListsAfterRowInserted(at);
    wrap.insertAfter = at;

    const auto undoConnectorPair = [this, &wrap, connectors] {
        if (wrap.relayout && connectors && nextConnectorNumber > 0) --nextConnectorNumber;
    };
    // A cut row left with nothing but connectors goes, unless a link above or
    // its own links still need it; the continuation no longer continues.
    if (RowHoldsOnlyEmptyAndConnectors(*row) && !row->HasLink()) {
        bool linkAbove = false;
        for (int32_t aboveIndex = rowIndex - 1; aboveIndex >= wrap.first && aboveIndex >= 0; --aboveIndex) {
            if (rows[size_t(aboveIndex)]->IsNormal()) {
                linkAbove = rows[size_t(aboveIndex)]->LinkAt(columns) != 0;
                break;
            }
        }
        if (!linkAbove) {
            if (wrap.trackedRow == row || (wrap.trackedCell && wrap.trackedCell->ownerRow == row)) {
                wrap.trackedRow = continuation;
                wrap.trackedCell = nullptr;
            }
            TakeRowObject(rowIndex);
            ListsAfterRowRemoved(rowIndex);
            --wrap.pieceEnd;
            --wrap.insertAfter;
            --rowIndex;
            if (CLadderCell* start = continuation->CellAtIndex(1); start && start->kind == CellConnector)
                start->Clear();
            undoConnectorPair();
            return true;
        }
    }
    // A continuation of nothing but connectors is not needed.
    if (RowHoldsOnlyEmptyAndConnectors(*continuation) && !continuation->HasLink()) {
        if (wrap.trackedRow == continuation ||
            (wrap.trackedCell && wrap.trackedCell->ownerRow == continuation)) {
            wrap.trackedRow = row;
            wrap.trackedCell = nullptr;
        }
        TakeRowObject(wrap.insertAfter);
        ListsAfterRowRemoved(wrap.insertAfter);
        --wrap.insertAfter;
        if (CLadderCell* end = row->CellAtIndex(columns); end && end->kind == CellConnector) end->Clear();
        undoConnectorPair();
    }
    return true;
}

int32_t CLadderProgram::LayoutPiece(uint32_t firstRow, int32_t& lastRow, int32_t insertAfterRow) {
    const int32_t columns = maxColumns;
    const int32_t startRow = int32_t(firstRow);
    if (startRow < 0 || startRow >= rowCount) return -1;
    lastRow = std::min(lastRow, rowCount - 1);
    int32_t pieceCut = columns - 1;
    for (int32_t rowIndex = startRow; rowIndex <= lastRow; ++rowIndex) {
        const CLadderRow& row = *rows[size_t(rowIndex)];
        if (!row.IsNormal()) continue;
        if (row.cells.empty()) return -1;
        if (row.CellCount() > columns + 1) pieceCut = std::min(pieceCut, RowCutColumn(row));
    }
    WrapContext wrap;
    wrap.first = startRow;
    wrap.pieceEnd = lastRow;
    wrap.insertAfter = std::max(insertAfterRow, lastRow);
    for (int32_t rowIndex = startRow; rowIndex <= wrap.pieceEnd; ++rowIndex) {
        CLadderRow& row = *rows[size_t(rowIndex)];
        if (!row.IsNormal()) continue;
        if (row.CellCount() < columns + 1)
            PadRowToCells(row, columns + 1);
        else if (row.CellCount() > columns + 1)
            WrapRow(wrap, rowIndex, pieceCut);
    }
    lastRow = wrap.pieceEnd;
    return wrap.insertAfter;
}

int32_t CLadderProgram::LayoutCompiledNetwork(int32_t index) {
    if (index < 0 || index >= int32_t(compiledNetworks.size())) return -1;
    int32_t pieceStart = compiledNetworks[size_t(index)].firstRow;
    int32_t pieceEnd = compiledNetworks[size_t(index)].lastRow;
    int32_t last = pieceEnd;
    for (;;) {
        int32_t end = pieceEnd;
        int32_t result = LayoutPiece(uint32_t(pieceStart), end, last);
        if (result >= 0) last = result;
        pieceEnd = end;
        if (last <= pieceEnd) return last;
        // The continuation rows after the piece are laid out in turn, and
        // wrapped again when they are too wide themselves.
        pieceStart = pieceEnd + 1;
        int32_t start = pieceStart;
        FindNetworkStartRow(0, start, end);
        pieceEnd = std::min(std::max(end, pieceStart), last);
    }
}

void CLadderProgram::CutLastRow() {
    if (rows.empty()) return;
    CLadderRow& last = *rows.back();
    if (!last.IsNormal() || last.CellCount() <= maxColumns + 1) return;
    // Cells with content are never cut off.
    for (size_t i = size_t(maxColumns + 1); i < last.cells.size(); ++i)
        if (last.cells[i]->kind != CellEmpty || last.cells[i]->verticalLink != 0) return;
    last.cells.resize(size_t(maxColumns + 1));
    // A narrower row: what was measured from it (the view's widest column)
    // is measured again.
    last.Touch();
}

void CLadderProgram::LayoutNetworks() {
    nextConnectorNumber = 0;
    for (size_t i = 0; i < compiledNetworks.size(); ++i)
        LayoutCompiledNetwork(int32_t(i));
    CutLastRow();
}

void CLadderProgram::BeginCursorTracking(WrapContext& wrap, int32_t cursorRowIn, int32_t cursorColumnIn) {
    wrap.relayout = true;
    wrap.trackedRow = GetRow(cursorRowIn);
    if (wrap.trackedRow && wrap.trackedRow->IsNormal())
        wrap.trackedCell = wrap.trackedRow->GetCellAt(cursorColumnIn);
    m_wrap = &wrap;
}

void CLadderProgram::EndCursorTracking(WrapContext& wrap, int32_t& cursorRowOut, int32_t& cursorColumnOut) {
    m_wrap = nullptr;
    if (wrap.trackedCell) {
        cursorRowOut = wrap.trackedCell->ownerRow->rowNumber;
        cursorColumnOut = wrap.trackedCell->column;
    } else if (wrap.trackedRow) {
        cursorRowOut = wrap.trackedRow->rowNumber;
        if (wrap.trackedRow->IsNormal())
            cursorColumnOut = std::clamp(cursorColumnOut, -1, std::max(-1, wrap.trackedRow->CellCount() - 2));
    }
}

int32_t CLadderProgram::RelayoutNetwork(int32_t index, int32_t& cursorRowInOut, int32_t& cursorColumnInOut,
                                        NetworkList list) {
    RowRange range;
    if (list == NetworkList::Compiled) {
        if (index < 0 || index >= int32_t(compiledNetworks.size())) return -1;
        range = compiledNetworks[size_t(index)].Range();
    } else {
        if (index < 0 || index >= int32_t(networkRanges.size())) return -1;
        range = networkRanges[size_t(index)];
    }
    WrapContext local;
    const bool own = m_wrap == nullptr;
    if (own) BeginCursorTracking(local, cursorRowInOut, cursorColumnInOut);
    WrapContext& wrap = *m_wrap;
    const int32_t columns = maxColumns;
    wrap.first = range.firstRow;
    wrap.insertAfter = range.lastRow;
    // Every row of the network, the continuation rows included, is laid out.
    // The too-wide rows of one linked stretch are all cut at the column of
    // the one cut furthest left (taken before the first of them is cut), so
    // that the links between their continuation rows stay in line.
    int32_t stretchEnd = -1;
    int32_t stretchCut = columns - 1;
    for (int32_t rowIndex = range.firstRow; rowIndex <= wrap.insertAfter && rowIndex < rowCount; ++rowIndex) {
        CLadderRow& row = *rows[size_t(rowIndex)];
        if (!row.IsNormal() || row.cells.empty()) continue;
        if (row.CellCount() < columns + 1) {
            PadRowToCells(row, columns + 1);
        } else if (row.CellCount() > columns + 1) {
            if (rowIndex > stretchEnd) {
                int32_t start = rowIndex;
                FindNetworkStartRow(0, start, stretchEnd);
                stretchEnd = std::min(stretchEnd, wrap.insertAfter);
                stretchCut = columns - 1;
                for (int32_t memberIndex = rowIndex; memberIndex <= stretchEnd; ++memberIndex) {
                    const CLadderRow& member = *rows[size_t(memberIndex)];
                    if (member.IsNormal() && member.CellCount() > columns + 1)
                        stretchCut = std::min(stretchCut, RowCutColumn(member));
                }
            }
            wrap.pieceEnd = stretchEnd; // moves up with the rows that go
            WrapRow(wrap, rowIndex, stretchCut);
            stretchEnd = wrap.pieceEnd;
        }
    }
    const int32_t last = wrap.insertAfter;
    rowGroups.push_back({range.firstRow, last});
    if (own) EndCursorTracking(local, cursorRowInOut, cursorColumnInOut);
    return last;
}

void CLadderProgram::RelayoutAllNetworks(int32_t& cursorRowInOut, int32_t& cursorColumnInOut) {
    nextConnectorNumber = 0;
    rowGroups.clear();
    WrapContext wrap;
    BeginCursorTracking(wrap, cursorRowInOut, cursorColumnInOut);
    bool loose = false;
    for (int32_t rowIndex = 0; rowIndex < rowCount;) {
        int32_t last;
        int32_t compiled = FindCompiledNetworkOfRow(rowIndex);
        int32_t stored = compiled >= 0 ? -1 : FindNetworkOfRow(rowIndex);
        if (compiled >= 0) {
            last = RelayoutNetwork(compiled, cursorRowInOut, cursorColumnInOut, NetworkList::Compiled);
        } else if (stored >= 0) {
            last = RelayoutNetwork(stored, cursorRowInOut, cursorColumnInOut, NetworkList::Ranges);
        } else {
            // Rows outside every network (the empty last row) form one group
            // up to the next network.
            loose = true;
            int32_t next = rowIndex + 1;
            while (next < rowCount && FindCompiledNetworkOfRow(next) < 0 && FindNetworkOfRow(next) < 0)
                ++next;
            rowGroups.push_back({rowIndex, next - 1});
            last = next - 1;
        }
        rowIndex = std::max(last, rowIndex) + 1;
    }
    EndCursorTracking(wrap, cursorRowInOut, cursorColumnInOut);
    if (loose) {
        CutLastRow();
        if (cursorRowInOut == rowCount - 1 && rows.back()->IsNormal())
            cursorColumnInOut = std::min(cursorColumnInOut, rows.back()->CellCount() - 2);
    }
}

void CLadderProgram::RelayoutAllNetworksAtCell(int32_t& rowInOut, int32_t& cellIndexInOut) {
    // The cursor's column of a cell is its index - 1; the whole row goes
    // as its label column.
    int32_t column = std::max(cellIndexInOut - 1, -1);
    RelayoutAllNetworks(rowInOut, column);
    if (cellIndexInOut >= 0) cellIndexInOut = column + 1;
}

namespace {

// GetNextConnectorNumber over the rows, factsOf giving the kind, cell count
// and connector number of a row.
template <class Rows, class FactsOf> int32_t NextConnectorNumberOf(const Rows& rows, FactsOf factsOf) {
    int32_t highest = -1;
    for (const auto& row : rows) {
        const LadderRowFacts facts = factsOf(row);
        if (!facts.IsNormal()) continue;
        if (facts.cellCount == 0) return -2;
        highest = std::max(highest, facts.connectorNumber);
    }
    return highest + 1;
}

} // namespace

int32_t CLadderProgram::GetNextConnectorNumber() const {
    return NextConnectorNumberOf(rows, [](const std::unique_ptr<CLadderRow>& row) {
        LadderRowFacts facts;
        facts.kind = row->kind;
        facts.cellCount = row->CellCount();
        if (facts.IsNormal()) facts.connectorNumber = LadderRowFacts::ConnectorNumberOf(*row);
        return facts;
    });
}

int32_t CLadderProgram::GetNextConnectorNumber(std::span<const LadderRowFacts> rowFacts) {
    return NextConnectorNumberOf(rowFacts, [](const LadderRowFacts& facts) { return facts; });
}

} // namespace qv
