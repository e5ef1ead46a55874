/*
 * Measures, rewrites and searches ladder cells for the row edits. An edit such as placing a box
 * first sizes its words and checks for links in the way, then blanks or lines the target cells,
 * and finally fills them. The rewriting helpers leave a cell's vertical link alone, so branches
 * survive unless the caller clears them.
 */
#include "core/ladder/edit/LadderCellEditing.h"

#include "core/devices/DeviceCommentSource.h"
#include "core/ladder/CLadderProgram.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace qv {

// Eight encoded bytes fill one cell, rounded up: 9 bytes give (9 + 7) / 8 = 2. An empty word still
// takes one cell.
int32_t LadderWordCellWidth(const std::string& word) {
    const int32_t width = (int32_t(EncodedLength(word, SystemCodePage())) + 7) / 8;
    return width < 1 ? 1 : width;
}

bool IsMathFamilyMnemonic(const std::string& mnemonic) {
    return mnemonic == "MATH" || mnemonic == "DMATH" || mnemonic == "MATHP" || mnemonic == "DMATHP" ||
           mnemonic == "DEMATH" || mnemonic == "DEMATHP";
}

std::string DeviceComment(const DeviceCommentSource* comments, const std::string& device) {
    return comments && !device.empty() ? comments->GetComment(device) : std::string();
}

void MakeLineCell(CLadderCell& cell, const std::string& text) {
    cell.kind = CellHorizontalLine;
    cell.text = text;
    cell.commentText.clear();
    cell.isLast = 0;
    cell.span = 1;
}

void MakeEmptyCell(CLadderCell& cell) {
    MakeLineCell(cell);
    cell.kind = CellEmpty;
}

// Resets isLast, so a caller closing an element must set it afterwards. The row's last comment is
// overwritten even when the device has none.
void GiveCellElement(CLadderRow& row, CLadderCell& cell, LadderCellKind kind, const std::string& text,
                     const std::string& device, const DeviceCommentSource* comments) {
    cell.text = text;
    cell.kind = kind;
    cell.isLast = 0;
    cell.span = 1;
    cell.commentText = DeviceComment(comments, device);
    row.lastCommentText = cell.commentText;
}

int32_t ElementEndIndex(const CLadderRow& row, int32_t headIndex, LadderCellKind endKind) {
    for (int32_t i = headIndex + 1; i < row.CellCount(); ++i) {
        const CLadderCell& cell = *row.cells[size_t(i)];
        if (cell.kind == endKind && cell.isLast == 1) return i;
    }
    // An element without a marked end is taken to reach the row's last cell.
    return row.CellCount() - 1;
}

CLadderRow* NearestNormalRowAbove(const CLadderProgram& program, int32_t r) {
    // Row r itself is excluded, and an r past the end is clamped.
    for (int32_t i = std::min(r, program.rowCount) - 1; i >= 0; --i)
        if (program.rows[size_t(i)]->IsNormal()) return program.rows[size_t(i)].get();
    return nullptr;
}

bool HasLinkAtEdges(const CLadderRow& row, int32_t first, int32_t last) {
    // The + 2 skips the link at the first column's own input: a 3-cell box in a 12-cell row passes
    // 8 to 9, testing 10 and 11.
    for (int32_t column = std::max(first, 0); column <= last; ++column)
        if (row.LinkAt(column + 2) != 0) return true;
    return false;
}

bool IsOutputCellKind(LadderCellKind kind) {
    return kind == CellCoil || kind == CellInvertedCoil || kind == CellSingleInstruction ||
           IsBoxCellKind(kind);
}

} // namespace qv
