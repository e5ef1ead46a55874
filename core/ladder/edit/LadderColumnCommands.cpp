// Commands of the ladder editor that act on the program directly: deleting a
// column across a piece, the cell count of an element before it is placed and
// a block comment at a given row.
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderCellEditing.h"
#include "core/ladder/edit/LadderEditListener.h"

namespace qv {

void CLadderProgram::DeleteColumnInPiece(int32_t row, int32_t column) {
    LadderEditScope scope(*this);
    if (!GetRow(row) || GetRowCellCount(row) == 0 || FindRowGroup(row) < 0) return;
    // Deleting the label column would pull the contacts of column 0 into it
    // (and a label out of it), which the compile then drops.
    if (column < 0) {
        RefuseEdit(nullptr, 33);
        return;
    }
    if (RefusedOnUndrawnRow(*GetRow(row))) return;
    int32_t start = row, end = row;
    FindNetworkStartRow(0, start, end);
    for (int32_t r = start; r <= end; ++r) {
        const CLadderRow& candidate = *rows[size_t(r)];
        if (!candidate.IsNormal()) continue;
        const CLadderCell* cell = candidate.GetCellAt(column);
        if (!cell) return;
        if (IsCompareCellKind(cell->kind) || IsBoxCellKind(cell->kind)) {
            RefuseEdit(nullptr, 31);
            return;
        }
    }
    for (int32_t r = start; r <= end && r < rowCount; ++r) {
        CLadderRow& target = *rows[size_t(r)];
        if (!target.IsNormal() || !target.DeleteCell(column)) continue;
        SetEditFlags(0, 0, 1, 0, 0);
        UpdateNetworkAfterEdit(r, RowEdit::CellsOrLinks);
    }
}

int32_t CLadderProgram::GetElementCellCount(const std::vector<std::string>& tokens, int32_t operandCount,
                                            LadderCellKind cellKind) const {
    if (cellKind == CellBoxHead) {
        const std::string mnemonic = tokens.empty() ? std::string() : tokens[0];
        const bool mathFamily = IsMathFamilyMnemonic(mnemonic);
        int32_t cells = 1;
        for (int32_t i = 0; i <= operandCount; ++i) {
            const std::string token = i < int32_t(tokens.size()) ? tokens[size_t(i)] : std::string();
            cells += mathFamily ? 1 : LadderWordCellWidth(token);
        }
        return cells;
    }
    if (cellKind == CellCompareHead) {
        const int32_t w1 = LadderWordCellWidth(tokens.size() > 1 ? tokens[1] : std::string());
        const int32_t w2 = LadderWordCellWidth(tokens.size() > 2 ? tokens[2] : std::string());
        // A contact in series with something before it needs one cell more
        // than one that starts its row.
        bool inSeries = false;
        if (cursorColumn != -2) {
            if (const CLadderRow* row = GetRow(cursorRow)) {
                for (const auto& cell : row->cells) {
                    if (cell->column > cursorColumn) break;
                    if (cell->kind != CellEmpty && cell->kind != CellHorizontalLine) inSeries = true;
                }
            }
            if (const CLadderRow* above = GetRow(cursorRow - 1); above && above->IsNormal()) {
                for (int32_t i = 0; i <= cursorColumn + 1; ++i)
                    if (above->LinkAt(i) != 0) inSeries = true;
            }
        }
        return w1 + w2 + (inSeries ? 3 : 2);
    }
    return 5;
}

int32_t CLadderProgram::InsertBlockCommentAtRow(int32_t row, const std::string& comment) {
    if (rows.empty() || !GetRow(row) || FindRowGroup(row) < 0 || RefusedOnUndrawnRow(*GetRow(row))) return 0;
    InsertCommentRowAt(row, RowBlockComment, "* " + comment);
    return 1;
}

} // namespace qv
