// The work copy of a ladder program's rows that the compile reads: only
// normal rows, each exactly maxCells long with its output in the last cell,
// and the text of an output comment row carried by the row below it.
#include "compile/CLadderCompiler.h"

#include "platform/ByteString.h"

#include <algorithm>
#include <span>

namespace qv {

namespace {

// Copies the row's cells into the work row's cells (room for n), widened to n cells:
// lines before its last element (the head of a box or comparison that ends
// the row), or empty cells after an empty last cell. Links stay at their
// indexes, as the program's own widening keeps them: a junction at the
// element's input stays where the cells before it end, in line with the rows
// widened at their end.
void CopyRow(const CLadderRow& row, WorkRow& work) {
    const std::span<WorkCell> cells = work.cells;
    const int32_t n = int32_t(cells.size());
    const int32_t count = std::min(int32_t(row.cells.size()), n);
    for (int32_t i = 0; i < count; ++i) {
        const CLadderCell& cell = *row.cells[size_t(i)];
        cells[size_t(i)] = {cell.kind,         cell.span, cell.isLast,
                            cell.verticalLink, &cell,     !cell.commentText.empty()};
    }
    if (count > 1) work.railLink = cells[1].link;
    const int32_t missing = n - count;
    if (missing <= 0 || count == 0 || cells[size_t(count - 1)].IsEmpty()) return;
    int32_t at = count - 1;
    const LadderCellKind last = cells[size_t(at)].kind;
    const LadderCellKind head =
        last == CellBoxEnd ? CellBoxHead : (last == CellCompareEnd ? CellCompareHead : last);
    if (head != last)
        while (at > 0 && cells[size_t(at)].kind != head)
            --at;
    // The cells from 'at' on move to the row's end; lines fill the gap. The
    // links keep their indexes.
    std::move_backward(cells.begin() + at, cells.begin() + count, cells.begin() + n);
    for (int32_t i = at; i < n; ++i) {
        if (i < at + missing) {
            cells[size_t(i)] = WorkCell{};
            cells[size_t(i)].kind = CellHorizontalLine;
        }
        cells[size_t(i)].link = i < count ? row.cells[size_t(i)]->verticalLink : 0;
    }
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
    m_workCells.assign(rowsKept * size_t(std::max(maxCells, 0)), WorkCell{});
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
        WorkRow& work = workRows.emplace_back();
        work.rowNumber = row.rowNumber;
        work.outputComment = pendingComment ? comment : row.outputCommentText;
        work.cells = std::span<WorkCell>(m_workCells)
                         .subspan((workRows.size() - 1) * size_t(maxCells), size_t(maxCells));
        CopyRow(row, work);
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
