// Instruction boxes in a ladder row: the mnemonic and each operand over one
// or more cells, right-aligned so that the box ends in the output column.
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderCellEditing.h"
#include "core/ladder/edit/LadderEditListener.h"

#include <algorithm>

namespace qv {

namespace {

// The last operand of a MATH-family box is shown shortened.
std::string ShownLastWord(const std::string& word, bool mathFamily) {
    return mathFamily && word.size() >= 6 ? word.substr(0, 4) + "..." : word;
}

} // namespace

void CLadderRow::InsertInstructionBox(const std::vector<std::string>& words, int32_t operandCount, int32_t c,
                                      const DeviceCommentSource* comments) {
    if (!ownerProgram) return;
    CLadderProgram& p = *ownerProgram;
    LadderEditScope scope(p);
    if (p.RefusedOnUndrawnRow(*this)) return;
    const int32_t n = std::max(operandCount, 0);
    // Words 0 to n are laid out: fewer words are too few.
    if (int32_t(words.size()) < n + 1) {
        p.RefuseEdit(this, 44);
        return;
    }
    const bool mathFamily = IsMathFamilyMnemonic(words[0]);
    std::vector<int32_t> widths;
    int32_t s = 0;
    for (int32_t k = 0; k <= n; ++k) {
        widths.push_back(mathFamily ? 1 : LadderWordCellWidth(words[size_t(k)]));
        s += widths.back();
    }
    const int32_t j = c + s - 1; // the box's last column if it started at c
    const int32_t widenAt = std::max(c, 0);

    CLadderRow* row = this;
    const bool continued = ContinuesNetwork();
    if (rowNumber == p.rowCount - 1) {
        row = p.RowForPlacement(*this, c);
        if (!row) return;
        const int32_t width = row->CellCount();
        if (j > width - 2) {
            for (int32_t k = j - (width - 2); k > 0; --k)
                if (!p.WidenPiece(row->rowNumber, widenAt)) return;
            p.cursorColumn = c;
        }
    } else {
        const int32_t count = CellCount();
        if (count < 1) return;
        // No link may run down from inside the box, in this row or the row above.
        const bool fits = j <= count - 2;
        if (fits ? HasLinkAtEdges(*this, count - 1 - s, count - 3) : HasLinkAtEdges(*this, c, count - 3)) {
            p.RefuseEdit(this, 36);
            return;
        }
        const int32_t firstNormal = p.GetFirstNormalRow();
        if (firstNormal < 0) return;
        if (rowNumber != firstNormal) {
            const CLadderRow* above = NearestNormalRowAbove(p, rowNumber);
            if (!above) return;
            const int32_t aboveCount = above->CellCount();
            if (aboveCount < 1) return;
            const bool linked = j <= aboveCount - 2 ? HasLinkAtEdges(*above, count - 1 - s, count - 3)
                                                    : HasLinkAtEdges(*above, c, aboveCount - 3);
            if (linked) {
                p.RefuseEdit(this, 36);
                return;
            }
        }
        if (!fits) {
            if (!p.CanWidenPiece(rowNumber)) return;
            for (int32_t k = j - (count - 2); k > 0; --k)
                if (!p.WidenPiece(rowNumber, widenAt)) return;
            p.CommitRowEdit(rowNumber, 0, 0, 1, 0, 0);
            p.cursorColumn = c;
        }
    }

    const int32_t count = row->CellCount();
    const int32_t headColumn = count - 1 - s;
    if (count < 1 || headColumn < std::max(c, 0)) return;
    // A line joins what stands left of the box to it; a comparison contact or
    // box the line starts inside goes whole.
    for (int32_t column = p.ElementHeadColumn(*row, std::max(c, 0)); column < headColumn; ++column)
        MakeLineCell(*row->GetCellAt(column));
    for (int32_t column = headColumn; column <= count - 2; ++column)
        MakeEmptyCell(*row->GetCellAt(column));

    int32_t column = headColumn;
    for (int32_t k = 0; k <= n; ++k) {
        const std::string& word = words[size_t(k)];
        const bool lastWord = k == n && n > 0;
        for (int32_t part = 0; part < widths[size_t(k)]; ++part, ++column) {
            CLadderCell& cell = *row->GetCellAt(column);
            const LadderCellKind kind = k == 0 && part == 0 ? CellBoxHead
                                        : lastWord          ? CellBoxEnd
                                                            : CellBoxMiddle;
            if (part > 0) {
                cell.kind = kind;
            } else if (k == 0) {
                cell.kind = kind;
                cell.text = word;
                cell.span = s;
            } else {
                GiveCellElement(*row, cell, kind, lastWord ? ShownLastWord(word, mathFamily) : word,
                                GetFirstDeviceOperand(word), comments);
                if (!lastWord || mathFamily) cell.fullText = word;
            }
            cell.isLast = column == count - 2 && lastWord ? 1 : 0;
        }
    }
    p.CommitElementEdit(row->rowNumber, row == this && continued);
    p.cursorRow = row->rowNumber + 1;
    p.cursorColumn = 0;
    p.cursorRowKind = RowNormal;
}

} // namespace qv
