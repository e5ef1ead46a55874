// Comparison contacts in a ladder row: a head cell with the operator, then
// the cells of the two operands; the parallel form is linked to the row above.
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderCellEditing.h"
#include "core/ladder/edit/LadderEditListener.h"

namespace qv {

namespace {

// Whether a parallel comparison contact of operandCells + 1 cells from
// 'column' on may hang under 'above': 0, the refusal code (35 joining a comparison contact,
// 34 joining a box), or -1 when 'above' lacks a cell on the way.
int32_t ParallelJoinCheck(const CLadderRow& above, int32_t column, int32_t operandCells, int32_t lastColumn) {
    for (int32_t offset = 0; offset <= operandCells && column + offset <= lastColumn; ++offset) {
        const CLadderCell* cell = above.GetCellAt(column + offset);
        if (!cell) return -1;
        if (IsBoxCellKind(cell->kind)) return 34;
        if (cell->kind == CellCompareHead) {
            // Directly under a comparison contact only when at least as long.
            if (offset > 0 || operandCells + 1 < cell->span) return 35;
        } else if (offset == 0 && IsCompareCellKind(cell->kind)) {
            return 35;
        }
    }
    return 0;
}

} // namespace

void CLadderRow::InsertCompareContact(const std::vector<std::string>& words, CompareForm form, int32_t column,
                                      const DeviceCommentSource* comments) {
    if (!ownerProgram) return;
    CLadderProgram& program = *ownerProgram;
    LadderEditScope scope(program);
    if (program.RefusedOnUndrawnRow(*this)) return;
    if (words.size() < 3) {
        program.RefuseEdit(this, 44);
        return;
    }
    const int32_t widthA = LadderWordCellWidth(words[1]);
    const int32_t widthB = LadderWordCellWidth(words[2]);
    const int32_t operandCells = widthA + widthB;
    const bool parallel = form == CompareForm::Or;
    // The head shows the operator after LD, OR or AND, with D for the 32-bit form.
    const std::string& mnemonic = words[0];
    const bool doubleWord = !mnemonic.empty() && mnemonic[0] == 'D';
    const size_t operatorAt = (doubleWord ? 1 : 0) + (form == CompareForm::And ? 3 : 2);
    const std::string head = (doubleWord ? "D" : "") +
                             (mnemonic.size() > operatorAt ? mnemonic.substr(operatorAt) : std::string());

    CLadderRow* row = this;
    const bool continued = ContinuesNetwork();
    if (rowNumber == program.rowCount - 1) {
        // Typed on the trailing row: a new row takes the contact.
        if (parallel) {
            if (program.rowCount < 2) {
                program.RefuseEdit(this, 31);
                return;
            }
            // The row it hangs under: the last normal row (comment rows
            // between stay above the new row).
            const CLadderRow* above = NearestNormalRowAbove(program, rowNumber);
            if (!above) return;
            const int32_t check = ParallelJoinCheck(*above, column, operandCells, above->CellCount() - 2);
            if (check < 0) return;
            if (check > 0) {
                program.RefuseEdit(this, check);
                return;
            }
        }
        row = program.RowForPlacement(*this, column);
        if (!row) return;
        const int32_t width = row->CellCount();
        for (int32_t missing = column + operandCells - (width - 3); missing > 0; --missing)
            if (!program.WidenPiece(row->rowNumber, row->CellCount() - 2)) return;
    } else {
        if (program.GetFirstNormalRow() < 0) return;
        if (parallel && rowNumber == program.GetFirstNormalRow()) {
            program.RefuseEdit(this, 31);
            return;
        }
        const int32_t cellCount = CellCount();
        if (cellCount < 1 || !GetCellAt(column)) return;
        // Typed over a later cell of a comparison contact or box, the new
        // contact starts at that element's head.
        column = program.ElementHeadColumn(*this, column);
        for (int32_t covered = column + 1; covered <= column + operandCells && covered <= cellCount - 2;
             ++covered) {
            const LadderCellKind kind = GetCellAt(covered)->kind;
            if (kind != CellEmpty && kind != CellHorizontalLine && kind != CellCompareMiddle &&
                kind != CellCompareEnd) {
                program.RefuseEdit(this, 45);
                return;
            }
        }
        // No link may run down from inside the contact, in this row or the
        // row above.
        const CLadderRow* above = NearestNormalRowAbove(program, rowNumber);
        if (HasLinkAtEdges(*this, column, column + operandCells - 1) ||
            HasLinkAtEdges(above ? *above : *this, column, column + operandCells - 1)) {
            program.RefuseEdit(this, 36);
            return;
        }
        if (parallel) {
            if (rowNumber == 0) {
                program.RefuseEdit(this, 31);
                return;
            }
            if (!above) return;
            const int32_t check = ParallelJoinCheck(*above, column, operandCells, cellCount - 2);
            if (check < 0) return;
            if (check > 0) {
                program.RefuseEdit(this, check);
                return;
            }
        }
        if (column + operandCells > cellCount - 3) {
            // The contact would reach the output column: open the missing columns.
            if (!program.CanWidenPiece(rowNumber)) return;
            for (int32_t missing = column + operandCells - (cellCount - 3); missing > 0; --missing)
                if (!program.WidenPiece(rowNumber, column)) return;
            program.CommitRowEdit(rowNumber, 0, 0, 1, 0, 0);
            program.cursorColumn = column;
        }
    }
    if (column + operandCells > row->CellCount() - 3) return;

    // Cells left over from a longer comparison contact this one overwrites
    // become a line.
    for (int32_t index = column + operandCells + 2; index < row->CellCount(); ++index) {
        CLadderCell& rest = *row->cells[size_t(index)];
        if (rest.kind != CellCompareMiddle && rest.kind != CellCompareEnd) break;
        const bool last = rest.kind == CellCompareEnd && rest.isLast == 1;
        MakeLineCell(rest);
        if (last) break;
    }

    CLadderCell& headCell = *row->GetCellAt(column);
    MakeLineCell(headCell, head);
    headCell.kind = CellCompareHead;
    headCell.span = operandCells + 1;
    for (int32_t offset = 1; offset <= operandCells; ++offset) {
        CLadderCell& cell = *row->GetCellAt(column + offset);
        const bool firstOperand = offset <= widthA;
        const bool startsWord = offset == 1 || offset == widthA + 1;
        const LadderCellKind kind = firstOperand ? CellCompareMiddle : CellCompareEnd;
        if (startsWord) {
            const std::string& word = firstOperand ? words[1] : words[2];
            GiveCellElement(*row, cell, kind, word, GetFirstDeviceOperand(word), comments);
        } else {
            MakeLineCell(cell);
            cell.kind = kind;
        }
        cell.isLast = offset == operandCells ? 1 : 0;
    }
    program.CommitElementEdit(row->rowNumber, row == this && continued);
    if (parallel) {
        if (CLadderRow* above = NearestNormalRowAbove(program, row->rowNumber)) {
            above->LinkDown(column - 1);
            above->LinkDown(column + operandCells);
        }
    }
    program.cursorRow = row->rowNumber;
    program.cursorColumn = column + operandCells + 1;
    program.cursorRowKind = RowNormal;
}

} // namespace qv
