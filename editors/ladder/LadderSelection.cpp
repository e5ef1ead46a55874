#include "editors/ladder/LadderSelection.h"

#include "core/ladder/CLadderProgram.h"
#include "core/statement/StatementText.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_set>

namespace qv {

namespace {

bool IsOutputOrBoxEnd(LadderCellKind kind) {
    return kind == CellCoil || kind == CellInvertedCoil || kind == CellBoxEnd ||
           kind == CellSingleInstruction;
}

} // namespace

void LadderSelection::Build(CLadderProgram& program, int32_t anchorRow, int32_t anchorColumn,
                            int32_t dragRow) {
    if (program.rows.empty()) return;
    const int32_t first = std::min(anchorRow, dragRow);
    const int32_t last = std::max(anchorRow, dragRow);

    if (first == last && records.size() == 1) {
        CLadderRow* row = program.GetRow(first);
        if (row == nullptr) return;
        CLadderCell* cell = nullptr;
        if (row->IsNormal()) {
            cell = row->GetCellAt(anchorColumn);
            if (cell == nullptr) return;
        }
        records.push_back({first, 0, cell, RowNormal, {}});
        return;
    }

    for (int32_t r = first; r <= last; ++r) {
        CLadderRow* row = program.GetRow(r);
        if (row == nullptr) return;
        if (row->kind == RowBlockComment) {
            if (anchorColumn == -1 || anchorColumn == -2) {
                // The text is kept whole, whatever its length: a copy must
                // not lose part of a comment.
                records.push_back({r, -1, nullptr, RowBlockComment, row->blockCommentText});
                row->selected = 1;
            }
            continue;
        }
        if (row->kind == RowOutputComment) continue; // listed through the cell below it
        if (row->cells.empty()) return;
        for (const auto& cellPtr : row->cells) {
            CLadderCell& cell = *cellPtr;
            if (cell.selected != 1) continue;
            records.push_back({r, cell.column, &cell, RowNormal, {}});
            if (!IsOutputOrBoxEnd(cell.kind)) continue;
            CLadderRow* above = program.GetRow(r - 1);
            if (above != nullptr && above->kind == RowOutputComment) {
                records.push_back({r - 1, cell.column, nullptr, RowOutputComment, above->outputCommentText});
                above->selected = 1;
            }
        }
    }
}

int32_t LadderSelection::FirstWholeRow(const CLadderProgram& program) const {
    std::map<int32_t, size_t> listed; // cells listed per normal row
    for (const SelectionRecord& record : records) {
        if (record.kind != RowNormal) continue;
        // A list left behind by an edit names cells that moved or went.
        const CLadderRow* row = program.GetRow(record.row);
        if (!row || !record.cell || row->GetCellAt(record.column) != record.cell) return -1;
        ++listed[record.row];
    }
    for (const auto& [r, count] : listed) {
        const CLadderRow* row = program.GetRow(r);
        if (!row || !row->IsNormal() || count != row->cells.size()) return -1;
    }
    return listed.empty() ? -1 : listed.begin()->first;
}

void LadderSelection::Clear(CLadderProgram& program) {
    // An edit between building and clearing (a cut, a paste, an undo) may
    // have moved or destroyed a listed cell: a cell is reached only through
    // the program, never through a pointer that may dangle.
    std::unordered_set<const CLadderCell*> liveCells;
    auto isLive = [&program, &liveCells](const SelectionRecord& record) {
        const CLadderRow* row = program.GetRow(record.row);
        if (row != nullptr && row->GetCellAt(record.column) == record.cell) return true;
        if (liveCells.empty())
            for (const auto& r : program.rows)
                for (const auto& cell : r->cells)
                    liveCells.insert(cell.get());
        return liveCells.count(record.cell) != 0;
    };
    for (const SelectionRecord& record : records) {
        if (record.kind != RowNormal) {
            if (CLadderRow* row = program.GetRow(record.row)) row->selected = 0;
        } else if (record.cell != nullptr && isLive(record)) {
            record.cell->selected = 0;
        }
    }
    records.clear();
}

} // namespace qv
