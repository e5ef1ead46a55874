// The elements of the output column: coils, inverted coils, one-cell
// instructions and END. Each goes into the output column, led to by a line
// from the cursor column.
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderCellEditing.h"
#include "core/ladder/edit/LadderEditListener.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

namespace {

// The operand part of a coil statement: OUT T0 K10 gives T0 K10.
std::string CoilText(const std::vector<std::string>& words) {
    std::string text;
    for (size_t i = 1; i < words.size(); ++i)
        text += words[i] + " ";
    return ToUpper(Trim(text));
}

} // namespace

void CLadderRow::InsertCoil(const std::vector<std::string>& words, int32_t,
                            const DeviceCommentSource* comments) {
    InsertOutputElement(CellCoil, CoilText(words), GetFirstDeviceOperand(words.size() > 1 ? words[1] : ""),
                        comments);
}

void CLadderRow::InsertInvertedCoil(const std::vector<std::string>& words, int32_t,
                                    const DeviceCommentSource* comments) {
    InsertOutputElement(CellInvertedCoil, CoilText(words),
                        GetFirstDeviceOperand(words.size() > 1 ? words[1] : ""), comments);
}

void CLadderRow::InsertSingleCellInstruction(const std::string& statement, int32_t) {
    InsertOutputElement(CellSingleInstruction, statement, {}, nullptr);
}

void CLadderRow::InsertEndInstruction(const std::string& statement, int32_t) {
    InsertOutputElement(CellEnd, statement, {}, nullptr);
}

void CLadderRow::InsertOutputElement(LadderCellKind kind, const std::string& text,
                                     const std::string& commentDevice, const DeviceCommentSource* comments) {
    if (!ownerProgram) return;
    CLadderProgram& p = *ownerProgram;
    LadderEditScope scope(p);
    if (p.RefusedOnUndrawnRow(*this)) return;
    // The output column always lies inside a new row.
    CLadderRow* row = p.RowForPlacement(*this, -1);
    if (!row || row->cells.empty()) return;
    const int32_t n = row->CellCount();
    const bool continued = row->ContinuesNetwork();

    // The line to the output starts at the cursor, never in the label column,
    // and takes a comparison contact or box it starts inside along whole.
    const bool coil = kind == CellCoil || kind == CellInvertedCoil;
    const int32_t from = p.ElementHeadColumn(*row, std::max(p.cursorColumn, 0));
    for (int32_t i = from + 1; i < n; ++i)
        MakeLineCell(*row->cells[size_t(i)], coil ? " " : "");

    CLadderCell& output = *row->cells[size_t(n - 1)];
    if (coil) {
        GiveCellElement(*row, output, kind, text, commentDevice, comments);
    } else {
        output.text = text;
        output.kind = kind;
        output.isLast = 0;
        output.span = 1;
        output.commentText.clear();
    }
    p.CommitElementEdit(row->rowNumber, continued);
    p.cursorRow = row->rowNumber + 1;
    p.cursorColumn = 0;
    p.cursorRowKind = RowNormal;
}

} // namespace qv
