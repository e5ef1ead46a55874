// Contacts in a ladder row: the four contact forms, in series or hung in
// parallel under the row above.
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderCellEditing.h"
#include "core/ladder/edit/LadderEditListener.h"

#include <algorithm>

namespace qv {

namespace {

// Links a contact at column c of the row below 'above' in parallel with the
// cells of 'above' at c: the links at the right edges of c - 1 and c.
void LinkAroundColumn(CLadderRow& above, int32_t c) {
    const int32_t output = above.ownerProgram->GetRowCellCount(above.rowNumber) - 2;
    if (c < 0 || c >= output) return;
    above.LinkDown(c - 1);
    above.LinkDown(c);
}

} // namespace

int32_t CLadderRow::InsertOpenContact(const std::vector<std::string>& words, const std::string& operand,
                                      int32_t column, int32_t parallel, const DeviceCommentSource* comments,
                                      int32_t columnInserted) {
    return InsertContact(CellOpenContact, "OR", words, operand, column, parallel, comments, columnInserted);
}

int32_t CLadderRow::InsertClosedContact(const std::vector<std::string>& words, const std::string& operand,
                                        int32_t column, int32_t parallel, const DeviceCommentSource* comments,
                                        int32_t columnInserted) {
    return InsertContact(CellClosedContact, "ORI", words, operand, column, parallel, comments,
                         columnInserted);
}

int32_t CLadderRow::InsertRisingContact(const std::vector<std::string>& words, const std::string& operand,
                                        int32_t column, int32_t parallel, const DeviceCommentSource* comments,
                                        int32_t columnInserted) {
    return InsertContact(CellRisingContact, "ORP", words, operand, column, parallel, comments,
                         columnInserted);
}

int32_t CLadderRow::InsertFallingContact(const std::vector<std::string>& words, const std::string& operand,
                                         int32_t column, int32_t parallel,
                                         const DeviceCommentSource* comments, int32_t columnInserted) {
    return InsertContact(CellFallingContact, "ORF", words, operand, column, parallel, comments,
                         columnInserted);
}

int32_t CLadderRow::InsertContact(LadderCellKind kind, const char* parallelMnemonic,
                                  const std::vector<std::string>& words, const std::string& operand,
                                  int32_t c, int32_t parallelFlag, const DeviceCommentSource* comments,
                                  int32_t columnInserted) {
    if (!ownerProgram) return 0;
    CLadderProgram& p = *ownerProgram;
    LadderEditScope scope(p);
    networkStartRow = p.GetFirstNormalRow();
    const bool parallel = (!words.empty() && words[0] == parallelMnemonic) || parallelFlag == 1;
    // A contact that is not placed takes back the column the editor opened
    // for it, so the program is as it was before the editor's insertion.
    auto fail = [&]() {
        if (columnInserted) p.TakeBackColumnInsertion();
        return 0;
    };
    if (p.RefusedOnUndrawnRow(*this)) return fail();
    auto refuse = [&](int32_t code) {
        fail();
        p.RefuseEdit(this, code);
        return 0;
    };
    // The row above a parallel contact may not join it through a comparison
    // contact (35) or a box (34).
    auto joinRefusal = [](const CLadderCell& joined) {
        if (IsCompareCellKind(joined.kind)) return 35;
        if (IsBoxCellKind(joined.kind)) return 34;
        return 0;
    };
    const bool continued = ContinuesNetwork();
    auto placeAt = [&](CLadderRow& row, int32_t column) {
        GiveCellElement(row, *row.GetCellAt(column), kind, operand, operand, comments);
        p.CommitElementEdit(row.rowNumber, &row == this && continued);
    };
    auto finish = [&](const CLadderRow& row, int32_t column) {
        p.cursorRow = row.rowNumber;
        p.cursorColumn = std::min(column + 1, row.CellCount() - 2);
        p.cursorRowKind = RowNormal;
        return 1;
    };

    if (rowNumber == p.rowCount - 1) {
        // Typed on the trailing row: the contact goes into a new row.
        if (parallel) {
            if (rowNumber == p.GetFirstNormalRow()) return refuse(31);
            const CLadderRow* above = p.GetRow(rowNumber - 1);
            const CLadderCell* joined = above ? above->GetCellAt(c) : nullptr;
            if (!joined) return fail();
            if (int32_t code = joinRefusal(*joined)) return refuse(code);
        }
        CLadderRow* target = p.RowForPlacement(*this, c);
        if (!target) return fail();
        if (parallel) {
            CLadderRow* above = p.GetRow(target->rowNumber - 1);
            if (above && above->IsNormal()) LinkAroundColumn(*above, c);
        }
        placeAt(*target, c);
        return finish(*target, c);
    }

    // In insert mode the contact takes the blank cell the editor opened.
    if (columnInserted) {
        const int32_t blank = p.InsertedColumnOfRow(rowNumber);
        if (blank != -2) c = blank;
    }
    if (!GetCellAt(c)) return fail();
    // Typed over a later cell of a comparison contact or box, the contact
    // replaces the whole element, as a line does.
    c = p.ElementHeadColumn(*this, c);

    CLadderRow* above = nullptr;
    if (parallel) {
        if (rowNumber == p.GetFirstNormalRow()) return refuse(31);
        if (rowNumber == 0) return fail();
        above = NearestNormalRowAbove(p, rowNumber);
        const CLadderCell* joined = above ? above->GetCellAt(c) : nullptr;
        if (!joined) return fail();
        if (int32_t code = joinRefusal(*joined)) return refuse(code);
    }

    CLadderCell& target = *GetCellAt(c);
    if (target.kind == CellCompareHead || target.kind == CellBoxHead) {
        // Over a comparison contact the rest becomes a line, so the rung stays
        // connected; over a box (which ends the row) the rest is emptied.
        const bool compare = target.kind == CellCompareHead;
        const int32_t end = ElementEndIndex(*this, c + 1, compare ? CellCompareEnd : CellBoxEnd);
        for (int32_t i = c + 2; i <= end; ++i)
            compare ? MakeLineCell(*cells[size_t(i)]) : MakeEmptyCell(*cells[size_t(i)]);
        placeAt(*this, c);
        if (parallel) LinkAroundColumn(*above, c);
        return finish(*this, c);
    }

    const int32_t m = CellCount();
    if (m < 1) return fail();
    if (c == m - 2) {
        // A contact may not take the output column: a column is opened there
        // and the output moves one column right.
        if (parallel) {
            const LadderCellKind joined = above->GetCellAt(c)->kind;
            if (joined >= CellCompareHead && joined <= CellSingleInstruction) return refuse(31);
        }
        if (!p.CanWidenPiece(rowNumber) || !p.WidenPiece(rowNumber, c)) return fail();
    }
    placeAt(*this, c);
    if (parallel) LinkAroundColumn(*above, c);
    return finish(*this, c);
}

} // namespace qv
