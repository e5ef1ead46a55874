// The IL statement that stands behind a ladder cell, and how far an element
// reaches from the cursor.
#include "core/ladder/CLadderProgram.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

// The word a cell shows, with the last operand of a MATH-family box restored
// where the cell shows it shortened ("ABCD...").
std::string CellWord(const CLadderCell& cell) {
    const std::string text = Trim(cell.text);
    if (cell.kind == CellBoxEnd && text.size() == 7 && EndsWith(text, "...") && cell.fullText.size() >= 6 &&
        cell.fullText.compare(0, 4, text, 0, 4) == 0)
        return cell.fullText;
    return text;
}

// The words of an element from its head up to its end cell, one blank apart.
std::string ElementWords(const CLadderRow& row, const CLadderCell& head, LadderCellKind endKind) {
    std::string words;
    for (int32_t i = head.column + 1; i < row.CellCount(); ++i) {
        const CLadderCell& cell = *row.cells[size_t(i)];
        const std::string word = CellWord(cell);
        if (!word.empty()) words += (words.empty() ? "" : " ") + word;
        if (cell.kind == endKind && cell.isLast == 1) break;
    }
    return words;
}

} // namespace

std::string CLadderProgram::GetCellStatementText(const CLadderRow& row, const CLadderCell& cell) const {
    switch (cell.kind) {
    case CellOpenContact:
        return "LD " + Trim(cell.text);
    case CellClosedContact:
        return "LDI " + Trim(cell.text);
    case CellRisingContact:
        return "LDP " + Trim(cell.text);
    case CellFallingContact:
        return "LDF " + Trim(cell.text);
    case CellCoil:
        return "OUT " + Trim(cell.text);
    case CellInvertedCoil:
        return "OUTI " + Trim(cell.text);
    case CellCompareHead: {
        // The head holds the operator, with D in front for the 32-bit form.
        const std::string words = ElementWords(row, cell, CellCompareEnd);
        if (!words.empty() && words[0] == 'D') return "DLD" + words.substr(1);
        return "LD" + words;
    }
    case CellBoxHead:
        return ElementWords(row, cell, CellBoxEnd);
    case CellCompareMiddle:
    case CellCompareEnd:
    case CellBoxMiddle:
    case CellBoxEnd:
        return {};
    default:
        return Trim(cell.text);
    }
}

std::string CLadderProgram::GetCellText(int32_t rowNumber, int32_t column) const {
    const CLadderRow* row = GetRow(rowNumber);
    const CLadderCell* cell = row ? row->GetCellAt(column) : nullptr;
    if (!cell) return {};
    if (IsCompareCellKind(cell->kind) || IsBoxCellKind(cell->kind)) {
        const LadderCellKind head = IsCompareCellKind(cell->kind) ? CellCompareHead : CellBoxHead;
        for (int32_t i = column + 1; i >= 0; --i) {
            const CLadderCell& candidate = *row->cells[size_t(i)];
            if (candidate.kind == head) return GetCellStatementText(*row, candidate);
        }
        return {};
    }
    return GetCellStatementText(*row, *cell);
}

int32_t CLadderProgram::GetCellSpan(const CLadderRow& row, const CLadderCell& cell) const {
    LadderCellKind endKind;
    if (cell.kind == CellCompareHead)
        endKind = CellCompareEnd;
    else if (IsBoxCellKind(cell.kind))
        endKind = CellBoxEnd;
    else
        return 1;
    int32_t scanned = 0;
    for (int32_t i = cursorColumn + 1 < 0 ? 0 : cursorColumn + 1; i < row.CellCount(); ++i) {
        ++scanned;
        const CLadderCell& c = *row.cells[size_t(i)];
        if (c.kind == endKind && c.isLast == 1) break;
    }
    return 1 + scanned;
}

} // namespace qv
