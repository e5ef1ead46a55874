// The work copy of a ladder program's rows that the compile reads: only
// normal rows, each exactly maxCells long with its output in the last cell,
// and the text of an output comment row carried by the row below it.
#include "compile/CLadderCompiler.h"

#include "platform/ByteString.h"

#include <algorithm>
#include <span>

namespace qv {

namespace {

// Appends the row's cells to 'out', widened to n cells: lines before its
// last element (the head of a box or comparison that ends the row), or empty
// cells after an empty last cell. Links stay at their indexes, as the
// program's own widening keeps them: a junction at the element's input stays
// where the cells before it end, in line with the rows widened at their end.
// 'out' has room for them: nothing moves.
void CopyRow(const CLadderRow& row, int32_t n, std::vector<WorkCell>& out, int32_t& railLink) {
    const size_t first = out.size();
    const int32_t count = std::min(int32_t(row.cells.size()), n);
    for (int32_t i = 0; i < count; ++i) {
        const CLadderCell& cell = *row.cells[size_t(i)];
        // The work copy keeps whether the cell ends its element and has a link.
        out.push_back({&cell, cell.kind, int8_t(cell.isLast != 0), int8_t(cell.verticalLink != 0),
                       !cell.commentText.empty()});
    }
    if (count > 1) railLink = out[first + 1].link;
    const int32_t missing = n - count;
    if (missing <= 0) return;
    if (count == 0 || out.back().IsEmpty()) {
        out.resize(out.size() + size_t(missing));
        return;
    }
    int32_t at = count - 1;
    const LadderCellKind last = out.back().kind;
    const LadderCellKind head =
        last == CellBoxEnd ? CellBoxHead : (last == CellCompareEnd ? CellCompareHead : last);
    if (head != last)
        while (at > 0 && out[first + size_t(at)].kind != head)
            --at;
    // The lines go in at 'at', moving the row's last cells to its end; the
    // links keep their indexes.
    WorkCell line;
    line.kind = CellHorizontalLine;
    out.insert(out.begin() + long(first) + at, size_t(missing), line);
    for (int32_t i = at; i < n; ++i)
        out[first + size_t(i)].link = int8_t(i < count && row.cells[size_t(i)]->verticalLink != 0);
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
    // Every work row is widened to the widest normal row; the cells of all
    // work rows lie in one list, each row's maxCells after the last.
    int32_t widest = 0;
    size_t rowsKept = 0;
    for (const auto& row : program.rows) {
        if (row->IsNormal()) widest = std::max(widest, row->CellCount());
        rowsKept += row->kind != RowBlockComment && row->kind != RowOutputComment;
    }
    maxCells = widest > 0 ? widest : program.maxColumns + 1;
    m_workCells.clear();
    m_workCells.reserve(rowsKept * size_t(std::max(maxCells, 0)));
    bool pendingComment = false;
    bool blockComment = false;
    std::string comment;
    for (size_t r = 0; r < program.rows.size(); ++r) {
        m_workRowOf[r] = int32_t(workRows.size());
        const CLadderRow& row = *program.rows[r];
        if (row.kind == RowBlockComment) {
            blockComment = true;
            continue;
        }
        if (row.kind == RowOutputComment) {
            // The first of a run of output comment rows reaches the row below.
            if (!pendingComment) comment = row.outputCommentText;
            pendingComment = true;
            continue;
        }
        WorkRow& work = workRows.emplace_back();
        work.rowNumber = row.rowNumber;
        work.outputComment = pendingComment ? comment : row.outputCommentText;
        work.underBlockComment = blockComment;
        blockComment = false;
        const size_t first = m_workCells.size();
        CopyRow(row, maxCells, m_workCells, work.railLink);
        work.cells = std::span<WorkCell>(m_workCells).subspan(first, size_t(maxCells));
        pendingComment = false;
    }
    m_workRowOf.back() = int32_t(workRows.size());

    m_stlBoxAbove.assign(workRows.size() + 1, 0);
    for (size_t w = 0; w < workRows.size(); ++w)
        m_stlBoxAbove[w + 1] = char(m_stlBoxAbove[w] || EndsInStlBox(workRows[w]));
}

int32_t CLadderCompiler::WorkRowOf(int32_t realRow) const {
    if (realRow < 0) return 0;
    if (realRow >= int32_t(m_workRowOf.size())) return m_workRowOf.empty() ? 0 : m_workRowOf.back();
    return m_workRowOf[size_t(realRow)];
}

const WorkRow* CLadderCompiler::WorkRowAbove(int32_t workRow) const {
    if (workRow <= 0 || workRow >= int32_t(workRows.size()) || workRows[size_t(workRow)].underBlockComment)
        return nullptr;
    return &workRows[size_t(workRow - 1)];
}

bool CLadderCompiler::StlBoxAbove(int32_t workRow) const {
    if (workRow <= 0) return false;
    return m_stlBoxAbove[size_t(std::min<int32_t>(workRow, int32_t(m_stlBoxAbove.size()) - 1))] != 0;
}

bool CLadderCompiler::IsRowEmpty(int32_t workRow) const {
    if (workRow < 0 || workRow >= int32_t(workRows.size()) - 1) return false;
    const WorkRow& row = workRows[size_t(workRow)];
    const WorkRow* above = WorkRowAbove(workRow);
    for (int32_t k = 1; k < maxCells; ++k) {
        if (!row.cells[size_t(k)].IsEmpty()) return false;
        if (k != 1 && above && above->LinkAt(k)) return false;
    }
    return true;
}

} // namespace qv
