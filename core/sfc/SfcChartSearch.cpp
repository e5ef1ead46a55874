/*
 * Walks the chart grid from the chart cursor, and inside each ladder block walks rows and cells,
 * until a cell matches a device or an instruction. A hit moves the block's own cursor to the cell,
 * and both the next search and the replacement start from that cursor. Throughout, a cell's vector
 * index is its ladder column plus one, so index 0 is column -1. The search does not wrap: it ends
 * at the edge of the chart it runs towards.
 */
#include "core/sfc/SfcChartSearch.h"

#include "core/ladder/CLadderProgram.h"
#include "core/services/CVorbixLib.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCRow.h"
#include "core/sfc/SfcProgramOwner.h"
#include "core/statement/OperandText.h"

#include <algorithm>
#include <cctype>

namespace qv {

namespace {

std::string SfcUpper(std::string text) {
    // The cast matters because toupper is undefined for negative char values, which bytes above
    // 127 can be.
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Whether the cell at vector index i of the row matches the search.
class SfcCellMatcher {
public:
    // Splits an instruction at its first blank: "LD  X0" gives the mnemonic "LD" and the operands
    // "X0". Without a blank, or with nothing but blanks after it, the operands stay empty and the
    // mnemonic alone decides.
    SfcCellMatcher(const std::string& text, bool instruction) : m_text(text), m_instruction(instruction) {
        if (!instruction) return;
        const size_t blank = text.find(' ');
        m_mnemonic = text.substr(0, blank);
        if (blank != std::string::npos) {
            m_operands = text.substr(blank);
            m_operands.erase(0, m_operands.find_first_not_of(' '));
        }
    }
    bool operator()(CLadderProgram& block, const CLadderRow& row, size_t index) const {
        const CLadderCell& cell = *row.cells[index];
        if (!m_instruction) {
            // The cell's own text is compared first; only when it differs is the cell's statement
            // built and tested for the device.
            if (cell.text == m_text) return true;
            return CLadderProgram::CellMatchesDevice(m_text, block.GetCellStatementText(row, cell)) == 1;
        }
        if (!CLadderProgram::CellMatchesInstruction(cell, m_mnemonic)) return false;
        if (m_operands.empty()) return true;
        // The text operand mode is state of the block, so it is set to suit the mnemonic before
        // the match and cleared again after it, whatever the result.
        if (m_mnemonic == "ASC")
            block.SetTextOperandMode();
        else
            block.ClearTextOperandMode();
        const bool matched = block.MatchInstructionText(row, m_operands, int32_t(index) - 1) != 0;
        block.ClearTextOperandMode();
        return matched;
    }

private:
    std::string m_text;
    bool m_instruction;
    std::string m_mnemonic;
    std::string m_operands;
};

// Searches one block from (row, cell index) in the direction; the start cell
// is included. Leaves the block's cursor on a hit.
bool SfcFindInBlock(CLadderProgram& block, const SfcCellMatcher& matches, bool down, int32_t startRow,
                    int32_t startIndex, SfcSearchHit& hit) {
    const int32_t rows = int32_t(block.rows.size());
    for (int32_t r = startRow; down ? r < rows : r >= 0; r += down ? 1 : -1) {
        // A start row outside the block is stepped over until the loop reaches a row that exists.
        if (r < 0 || r >= rows) continue;
        const CLadderRow& row = *block.rows[size_t(r)];
        if (!row.IsNormal()) continue;
        // Cell indices 0 to count - 1: columns -1 to count - 2.
        const int32_t last = row.CellCount() - 1;
        int32_t from = down ? 0 : last;
        // Only the start row uses startIndex, clamped to the cells on the near side. In a row of
        // 12 cells an upward start of 1 << 20 becomes 11, while a downward start of 12 finds no
        // cell left and passes on to the next row.
        if (r == startRow) from = down ? std::max(startIndex, 0) : std::min(startIndex, last);
        for (int32_t i = from; down ? i <= last : i >= 0; i += down ? 1 : -1)
            if (matches(block, row, size_t(i))) {
                block.cursorRow = r;
                block.cursorColumn = i - 1;
                block.cursorRowKind = row.kind;
                hit.blockRow = r;
                hit.blockColumn = i - 1;
                return true;
            }
    }
    return false;
}

} // namespace

std::optional<SfcSearchHit> FindInSfcChart(CSFCChart& chart, int32_t cursorRow, int32_t cursorColumn,
                                           const std::string& text, bool instruction, bool down) {
    const SfcCellMatcher matches(text, instruction);
    const int32_t step = down ? 1 : -1;
    for (int32_t r = cursorRow; down ? r <= chart.maxRows : r >= 1; r += step) {
        const CSFCRow* row = chart.FindRow(r);
        if (!row) continue;
        // Only the cursor's row starts at the cursor column; later rows are searched from their
        // first or last column.
        const int32_t firstColumn = r == cursorRow ? cursorColumn : (down ? 1 : chart.maxColumns);
        for (int32_t c = firstColumn; down ? c <= chart.maxColumns : c >= 1; c += step) {
            CSFCElement* element = row->FindElement(c);
            CLadderProgram* block = element ? element->GetLadderBlock() : nullptr;
            if (!block || block->rows.empty()) continue;
            SfcSearchHit hit{r, c, 0, 0};
            int32_t startRow = down ? 0 : int32_t(block->rows.size()) - 1;
            // Larger than the index of a row's last cell, so the clamp in SfcFindInBlock turns it
            // into that last cell.
            int32_t startIndex = down ? 0 : 1 << 20;
            if (r == cursorRow && c == cursorColumn) {
                // Inside the cursor node: after the block's own cursor.
                startRow = block->cursorRow;
                const int32_t index = block->cursorColumn + 1;
                if (down) {
                    startIndex = index + 1;
                    const CLadderRow* cursorRowPtr = block->GetRow(startRow);
                    // A device search going down skips the whole element under the cursor, so its
                    // other cells do not report the same statement again: index 4 with a span of 3
                    // continues at 7. An instruction search moves on by one cell.
                    if (!instruction && cursorRowPtr && index >= 0 && index < cursorRowPtr->CellCount())
                        startIndex =
                            index + block->GetCellSpan(*cursorRowPtr, *cursorRowPtr->cells[size_t(index)]);
                } else {
                    startIndex = index - 1;
                    // Left of the first cell the search continues at the end of the row above.
                    // From row 0 this gives -1, which ends the block's loop at once and leads on
                    // to the next node.
                    if (startIndex < 0) --startRow, startIndex = 1 << 20;
                }
            }
            if (SfcFindInBlock(*block, matches, down, startRow, startIndex, hit)) return hit;
        }
    }
    return std::nullopt;
}

namespace {

// Steps of one replacement at a cell: the statement of the element there
// must hold the old device and stay valid with the new one; the first cell
// of the element that names the old device takes the new one.
bool SfcReplaceInElement(CLadderProgram& block, CLadderRow& row, size_t index, const std::string& oldDevice,
                         const std::string& newDevice, bool moveComment, SfcProgramOwner* project) {
    const int32_t savedColumn = block.cursorColumn;
    // The block's cursor stands on the cell while its statement and span are read, and is put back
    // before the first return.
    block.cursorColumn = int32_t(index) - 1;
    const CLadderCell& cell = *row.cells[index];
    const std::string statement = block.GetCellStatementText(row, cell);
    const int32_t span = block.GetCellSpan(row, cell);
    block.cursorColumn = savedColumn;
    if (!CLadderProgram::CellMatchesDevice(oldDevice, statement)) return false;
    const std::string replaced = CLadderProgram::ReplaceDeviceInCell(statement, newDevice, oldDevice);
    // The complete new statement is checked before anything changes, so a refusal here leaves
    // cells and comments as they were.
    if (!GetVorbixLib().IsValidStatement(replaced)) return false;
    if (moveComment && project) {
        const std::string comment = project->GetStepComment(oldDevice);
        // An old device without a comment leaves the new device's comment alone. The move comes
        // before the cell edit, which reads the new device's comment back from the project.
        if (!comment.empty()) {
            project->SetStepComment(newDevice, comment);
            project->SetStepComment(oldDevice, "");
        }
    }
    for (size_t i = index; i < index + size_t(span) && i < row.cells.size(); ++i) {
        CLadderCell& target = *row.cells[i];
        if (!CLadderProgram::CellMatchesDevice(oldDevice, target.text)) continue;
        target.text.replace(target.text.find(oldDevice), oldDevice.size(), newDevice);
        target.commentText = project ? project->GetStepComment(newDevice) : std::string();
        row.Touch();
        block.UpdateNetworkAfterEdit(row.rowNumber, RowEdit::CellsOrLinks);
        return true;
    }
    return false;
}

bool SfcDevicesValid(const std::string& oldDevice, const std::string& newDevice) {
    // Upper case serves the check only; the replacement works with the normalized texts.
    return CheckDeviceText(SfcUpper(oldDevice)) && CheckDeviceText(SfcUpper(newDevice));
}

} // namespace

int32_t ReplaceDeviceAtSfcCursor(CSFCChart& chart, int32_t cursorRow, int32_t cursorColumn,
                                 const std::string& oldDevice, const std::string& newDevice, bool moveComment,
                                 SfcProgramOwner* project) {
    const std::string oldText = NormalizeOperandText(oldDevice, 0);
    const std::string newText = NormalizeOperandText(newDevice, 0);
    CSFCElement* element = chart.GetElement(cursorRow, cursorColumn);
    CLadderProgram* block = element ? element->GetLadderBlock() : nullptr;
    if (!block) return SfcReplace::CannotReplace;
    CLadderRow* row = block->GetRow(block->cursorRow);
    // A missing or non-normal ladder row gives the same code as a device text that fails its
    // check, while a node without a ladder block has already returned CannotReplace.
    if (!SfcDevicesValid(oldDevice, newDevice) || !row || !row->IsNormal()) return SfcReplace::InvalidDevice;
    const int32_t index = block->cursorColumn + 1;
    if (index < 0 || index >= row->CellCount()) return SfcReplace::CannotReplace;
    if (!SfcReplaceInElement(*block, *row, size_t(index), oldText, newText, moveComment, project))
        return SfcReplace::CannotReplace;
    return SfcReplace::Done;
}

} // namespace qv
