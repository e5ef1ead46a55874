// Comparison contacts in a ladder row: a head cell with the operator, then
// the cells of the two operands; the parallel form is linked to the row above.
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderCellEditing.h"
#include "core/ladder/edit/LadderEditListener.h"

namespace qv {

namespace {

// Whether a parallel comparison contact of T + 1 cells from column c may
// hang under 'above': 0, the refusal code (35 joining a comparison contact,
// 34 joining a box), or -1 when 'above' lacks a cell on the way.
int32_t ParallelJoinCheck(const CLadderRow& above, int32_t c, int32_t t, int32_t lastColumn) {
    for (int32_t i = 0; i <= t && c + i <= lastColumn; ++i) {
        const CLadderCell* cell = above.GetCellAt(c + i);
        if (!cell) return -1;
        if (IsBoxCellKind(cell->kind)) return 34;
        if (cell->kind == CellCompareHead) {
            // Directly under a comparison contact only when at least as long.
            if (i > 0 || t + 1 < cell->span) return 35;
        } else if (i == 0 && IsCompareCellKind(cell->kind)) {
            return 35;
        }
    }
    return 0;
}

} // namespace

void CLadderRow::InsertCompareContact(const std::vector<std::string>& words, CompareForm form, int32_t c,
                                      const DeviceCommentSource* comments) {
    if (!ownerProgram) return;
    CLadderProgram& p = *ownerProgram;
    LadderEditScope scope(p);
    if (words.size() < 3) {
        p.RefuseEdit(this, 44);
        return;
    }
    const int32_t widthA = LadderWordCellWidth(words[1]);
    const int32_t widthB = LadderWordCellWidth(words[2]);
    const int32_t t = widthA + widthB;
    const bool parallel = form == CompareForm::Or;
    // The head shows the operator after LD, OR or AND, with D for the 32-bit form.
    const std::string& mnemonic = words[0];
    const bool doubleWord = !mnemonic.empty() && mnemonic[0] == 'D';
    const size_t operatorAt = (doubleWord ? 1 : 0) + (form == CompareForm::And ? 3 : 2);
    const std::string head = (doubleWord ? "D" : "") +
                             (mnemonic.size() > operatorAt ? mnemonic.substr(operatorAt) : std::string());

    CLadderRow* row = this;
    const bool continued = ContinuesNetwork();
    if (rowNumber == p.rowCount - 1) {
        // Typed on the trailing row: a new row takes the contact.
        if (parallel) {
            if (p.rowCount < 2) {
                p.RefuseEdit(this, 31);
                return;
            }
            // The row it hangs under: the last normal row (comment rows
            // between stay above the new row).
            const CLadderRow* above = NearestNormalRowAbove(p, rowNumber);
            if (!above) return;
            const int32_t check = ParallelJoinCheck(*above, c, t, above->CellCount() - 2);
            if (check < 0) return;
            if (check > 0) {
                p.RefuseEdit(this, check);
                return;
            }
        }
        row = p.RowForPlacement(*this, c);
        if (!row) return;
        const int32_t width = row->CellCount();
        for (int32_t k = c + t - (width - 3); k > 0; --k)
            if (!p.WidenPiece(row->rowNumber, row->CellCount() - 2)) return;
    } else {
        if (p.GetFirstNormalRow() < 0) return;
        if (parallel && rowNumber == p.GetFirstNormalRow()) {
            p.RefuseEdit(this, 31);
            return;
        }
        const int32_t n = CellCount();
        if (n < 1 || !GetCellAt(c)) return;
        // Typed over a later cell of a comparison contact or box, the new
        // contact starts at that element's head.
        c = p.ElementHeadColumn(*this, c);
        for (int32_t column = c + 1; column <= c + t && column <= n - 2; ++column) {
            const LadderCellKind kind = GetCellAt(column)->kind;
            if (kind != CellEmpty && kind != CellHorizontalLine && kind != CellCompareMiddle &&
                kind != CellCompareEnd) {
                p.RefuseEdit(this, 45);
                return;
            }
        }
        // No link may run down from inside the contact, in this row or the
        // row above.
        const CLadderRow* above = NearestNormalRowAbove(p, rowNumber);
        if (HasLinkAtEdges(*this, c, c + t - 1) || HasLinkAtEdges(above ? *above : *this, c, c + t - 1)) {
            p.RefuseEdit(this, 36);
            return;
        }
        if (parallel) {
            if (rowNumber == 0) {
                p.RefuseEdit(this, 31);
                return;
            }
            if (!above) return;
            const int32_t check = ParallelJoinCheck(*above, c, t, n - 2);
            if (check < 0) return;
            if (check > 0) {
                p.RefuseEdit(this, check);
                return;
            }
        }
        if (c + t > n - 3) {
            // The contact would reach the output column: open the missing columns.
            if (!p.CanWidenPiece(rowNumber)) return;
            for (int32_t k = c + t - (n - 3); k > 0; --k)
                if (!p.WidenPiece(rowNumber, c)) return;
            p.CommitRowEdit(rowNumber, 0, 0, 1, 0, 0);
            p.cursorColumn = c;
        }
    }
    if (c + t > row->CellCount() - 3) return;

    // Cells left over from a longer comparison contact this one overwrites
    // become a line.
    for (int32_t i = c + t + 2; i < row->CellCount(); ++i) {
        CLadderCell& rest = *row->cells[size_t(i)];
        if (rest.kind != CellCompareMiddle && rest.kind != CellCompareEnd) break;
        const bool last = rest.kind == CellCompareEnd && rest.isLast == 1;
        MakeLineCell(rest);
        if (last) break;
    }

    CLadderCell& headCell = *row->GetCellAt(c);
    MakeLineCell(headCell, head);
    headCell.kind = CellCompareHead;
    headCell.span = t + 1;
    for (int32_t i = 1; i <= t; ++i) {
        CLadderCell& cell = *row->GetCellAt(c + i);
        const bool firstOperand = i <= widthA;
        const bool startsWord = i == 1 || i == widthA + 1;
        const LadderCellKind kind = firstOperand ? CellCompareMiddle : CellCompareEnd;
        if (startsWord) {
            const std::string& word = firstOperand ? words[1] : words[2];
            GiveCellElement(*row, cell, kind, word, GetFirstDeviceOperand(word), comments);
        } else {
            MakeLineCell(cell);
            cell.kind = kind;
        }
        cell.isLast = i == t ? 1 : 0;
    }
    p.CommitElementEdit(row->rowNumber, row == this && continued);
    if (parallel) {
        if (CLadderRow* above = NearestNormalRowAbove(p, row->rowNumber)) {
            above->LinkDown(c - 1);
            above->LinkDown(c + t);
        }
    }
    p.cursorRow = row->rowNumber;
    p.cursorColumn = c + t + 1;
    p.cursorRowKind = RowNormal;
}

} // namespace qv
