// The work copy of a ladder program's rows that the compile reads: only
// normal rows, each exactly maxCells long with its output in the last cell,
// and the text of an output comment row carried by the row below it.
#include "compile/CLadderCompiler.h"

#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

namespace {

WorkRow CopyRow(const CLadderRow& row, int32_t room) {
    WorkRow work;
    work.rowNumber = row.rowNumber;
    work.outputComment = row.outputCommentText;
    work.cells.reserve(std::max(row.cells.size(), size_t(room)));
    for (const auto& cell : row.cells) {
        WorkCell copy;
        copy.kind = cell->kind;
        copy.span = cell->span;
        copy.isLast = cell->isLast;
        copy.link = cell->verticalLink;
        copy.source = cell.get();
        work.cells.push_back(copy);
    }
    return work;
}

// Widens a row to n cells: lines before its last element (the head of a box
// or comparison that ends the row), or empty cells after an empty last cell.
// Links stay at their indexes, as the program's own widening keeps them: a
// junction at the element's input stays where the cells before it end, in
// line with the rows widened at their end.
void PadRow(WorkRow& row, int32_t n) {
    const int32_t count = int32_t(row.cells.size());
    const int32_t missing = n - count;
    if (missing <= 0) return;
    if (row.cells.empty() || row.cells.back().IsEmpty()) {
        row.cells.resize(size_t(n));
        return;
    }
    int32_t at = int32_t(row.cells.size()) - 1;
    const LadderCellKind last = row.cells.back().kind;
    const LadderCellKind head =
        last == CellBoxEnd ? CellBoxHead : (last == CellCompareEnd ? CellCompareHead : last);
    if (head != last)
        while (at > 0 && row.cells[size_t(at)].kind != head)
            --at;
    WorkCell line;
    line.kind = CellHorizontalLine;
    row.cells.insert(row.cells.begin() + at, size_t(missing), line);
    // Going up the row, the cell that held index i (now at i + missing) is
    // read before anything is written over it.
    for (int32_t i = at; i < n; ++i)
        row.cells[size_t(i)].link = i < count ? row.cells[size_t(i + missing)].link : 0;
}

// The row ends in an instruction box whose statement begins with STL.
bool EndsInStlBox(const WorkRow& row) {
    if (row.cells.empty() || row.cells.back().kind != CellBoxEnd) return false;
    for (size_t i = row.cells.size(); i-- > 0;)
        if (row.cells[i].kind == CellBoxHead) return StartsWith(row.cells[i].Text(), "STL");
    return false;
}

} // namespace

void CLadderCompiler::BuildWorkRows() {
    workRows.clear();
    workRows.reserve(program.rows.size());
    m_workRowOf.assign(program.rows.size() + 1, 0);
    // Every work row is widened to the widest normal row: room for it from
    // the start, so that widening moves no row.
    int32_t widest = 0;
    for (const auto& row : program.rows)
        if (row->IsNormal()) widest = std::max(widest, row->CellCount());
    bool pendingComment = false;
    std::string comment;
    for (size_t r = 0; r < program.rows.size(); ++r) {
        m_workRowOf[r] = int32_t(workRows.size());
        const CLadderRow& row = *program.rows[r];
        if (row.kind == RowBlockComment) continue;
        if (row.kind == RowOutputComment) {
            // The first of a run of output comment rows reaches the row below.
            if (!pendingComment) comment = row.outputCommentText;
            pendingComment = true;
            continue;
        }
        workRows.push_back(CopyRow(row, widest));
        if (pendingComment) workRows.back().outputComment = comment;
        pendingComment = false;
    }
    m_workRowOf.back() = int32_t(workRows.size());
    maxCells = widest > 0 ? widest : program.maxColumns + 1;
    for (WorkRow& row : workRows)
        PadRow(row, maxCells);

    m_stlBoxAbove.assign(workRows.size() + 1, 0);
    for (size_t w = 0; w < workRows.size(); ++w)
        m_stlBoxAbove[w + 1] = char(m_stlBoxAbove[w] || EndsInStlBox(workRows[w]));
}

int32_t CLadderCompiler::WorkRowOf(int32_t realRow) const {
    if (realRow < 0) return 0;
    if (realRow >= int32_t(m_workRowOf.size())) return m_workRowOf.empty() ? 0 : m_workRowOf.back();
    return m_workRowOf[size_t(realRow)];
}

bool CLadderCompiler::StlBoxAbove(int32_t workRow) const {
    if (workRow <= 0) return false;
    return m_stlBoxAbove[size_t(std::min<int32_t>(workRow, int32_t(m_stlBoxAbove.size()) - 1))] != 0;
}

bool CLadderCompiler::IsRowEmpty(int32_t workRow) const {
    if (workRow < 0 || workRow >= int32_t(workRows.size()) - 1) return false;
    const WorkRow& row = workRows[size_t(workRow)];
    const WorkRow* above = workRow > 0 ? &workRows[size_t(workRow - 1)] : nullptr;
    for (int32_t k = 1; k < maxCells; ++k) {
        if (!row.cells[size_t(k)].IsEmpty()) return false;
        if (k != 1 && above && above->LinkAt(k)) return false;
    }
    return true;
}

} // namespace qv
