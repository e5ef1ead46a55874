// The find operations of an SFC program: through the ladder blocks of the
// block list (find and replace commands) and of the master chart (find in
// all programs), and the step relays of its steps.
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCProgram.h"

namespace qv {

int32_t CSFCProgram::FindStep(const std::string& name) const {
    return m_chart->FindStepByName(name);
}

namespace {

// Searches a whole ladder block, from its first row forward or from the end
// of its last row backward. Its cursor moves to a hit and stays otherwise.
bool SfcSearchWholeBlock(CLadderProgram& ladder, const std::string& text, bool instruction, bool backward) {
    if (ladder.rowCount <= 0) return false;
    const int32_t savedRow = ladder.cursorRow, savedColumn = ladder.cursorColumn;
    const LadderRowKind savedKind = ladder.cursorRowKind;
    if (backward) {
        // A backward device search starts before the cursor column of the
        // cursor row: one past the last cell, so that every cell counts.
        ladder.cursorRow = ladder.rowCount - 1;
        ladder.cursorColumn = ladder.GetRowCellCount(ladder.cursorRow) - 1;
    }
    const SearchDirection direction = backward ? SearchDirection::Backward : SearchDirection::Forward;
    int32_t column = 0, row = 0;
    const int32_t found = instruction ? ladder.FindInstruction(text, direction, column, row)
                                      : ladder.FindDevice(text, direction, column, row);
    if (found == 1) return true;
    ladder.cursorRow = savedRow;
    ladder.cursorColumn = savedColumn;
    ladder.cursorRowKind = savedKind;
    return false;
}

} // namespace

bool CSFCProgram::FindNodeOfBlock(const CLadderProgram* ladder, int32_t& row, int32_t& column) const {
    for (const CSFCRow* chartRow : m_chart->Rows())
        for (const auto& element : chartRow->Elements())
            if (element->GetLadderBlock() == ladder) {
                row = chartRow->number;
                column = element->column;
                return true;
            }
    return false;
}

int32_t CSFCProgram::FindInBlocks(SfcSearchRecord& search, bool instruction) {
    // The list of the last synchronisation may name blocks deleted since.
    SyncBlocks();
    const bool backward = search.mode == (instruction ? 10 : 0);
    const auto count = int32_t(m_blocks.size());
    for (int32_t n = 0; n < count; ++n) {
        const SFCBlockEntry& entry = m_blocks[size_t(backward ? count - 1 - n : n)];
        if (entry.type == SfcBlockType::Ladder) {
            auto& ladder = *static_cast<CLadderProgram*>(entry.object);
            if (!SfcSearchWholeBlock(ladder, search.text, instruction, backward)) continue;
            // The hit's place is the chart node that holds the block.
            search.row = search.column = 0;
            FindNodeOfBlock(&ladder, search.row, search.column);
            SelectBlock(entry.key);
            return 1;
        }
        if (entry.type != SfcBlockType::Chart) continue;
        const auto& rows = static_cast<CSFCChart*>(entry.object)->Rows();
        const auto rowCount = int32_t(rows.size());
        for (int32_t r = 0; r < rowCount; ++r) {
            const CSFCRow& row = *rows[size_t(backward ? rowCount - 1 - r : r)];
            const auto& elements = row.Elements();
            const auto elementCount = int32_t(elements.size());
            for (int32_t e = 0; e < elementCount; ++e) {
                const CSFCElement& element = *elements[size_t(backward ? elementCount - 1 - e : e)];
                CLadderProgram* ladder = element.GetLadderBlock();
                if (!ladder || !SfcSearchWholeBlock(*ladder, search.text, instruction, backward)) continue;
                search.column = element.column;
                search.row = row.number;
                SelectBlock(entry.key);
                return 1;
            }
        }
    }
    return 0;
}

int32_t CSFCProgram::FindInstruction(SfcSearchRecord& search) {
    return FindInBlocks(search, true);
}

int32_t CSFCProgram::FindDevice(SfcSearchRecord& search) {
    return FindInBlocks(search, false);
}

CLadderProgram* CSFCProgram::LadderBlockAt(int32_t row, int32_t column) const {
    return m_chart->GetLadderBlockAt(row, column);
}

int32_t CSFCProgram::FindDeviceFrom(const std::string& device, int32_t& chartRow, int32_t& chartColumn,
                                    int32_t& ladderRow, int32_t& ladderCell) {
    bool first = true;
    for (CSFCRow* row : m_chart->Rows()) {
        if (row->number < chartRow) continue;
        for (const auto& element : row->Elements()) {
            if (row->number == chartRow && element->column < chartColumn) continue;
            CLadderProgram* ladder = element->GetLadderBlock();
            if (!ladder) continue;
            const bool atStart = first && row->number == chartRow && element->column == chartColumn;
            int32_t fromRow = atStart ? ladderRow : 0;
            int32_t fromCell = atStart ? ladderCell : -1;
            first = false;
            if (fromRow >= ladder->rowCount) continue;
            // The ladder search moves the block's cursor; the block keeps its own.
            const int32_t savedRow = ladder->cursorRow, savedColumn = ladder->cursorColumn;
            const LadderRowKind savedKind = ladder->cursorRowKind;
            const int32_t found = ladder->FindDeviceFrom(device, SearchDirection::Forward, fromCell, fromRow);
            ladder->cursorRow = savedRow;
            ladder->cursorColumn = savedColumn;
            ladder->cursorRowKind = savedKind;
            if (found != 1) continue;
            chartRow = row->number;
            chartColumn = element->column;
            ladderRow = fromRow;
            ladderCell = fromCell;
            return 1;
        }
    }
    return 0;
}

int32_t CSFCProgram::GetLadderStepNumber(int32_t row, int32_t column, int32_t ladderRow) const {
    const CLadderProgram* ladder = LadderBlockAt(row, column);
    if (!ladder) return -1;
    const int32_t network = ladder->FindCompiledNetworkOfRow(ladderRow);
    return network >= 0 ? ladder->compiledNetworks[size_t(network)].firstStep : -1;
}

std::string CSFCProgram::GetLadderElementText(int32_t row, int32_t column, int32_t ladderRow,
                                              int32_t ladderCell) const {
    const CLadderProgram* ladder = LadderBlockAt(row, column);
    return ladder ? ladder->GetCellText(ladderRow, ladderCell) : std::string();
}

} // namespace qv
