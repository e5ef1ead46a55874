#include "editors/ladder/LadderRowRelayout.h"

#include "core/ladder/CLadderProgram.h"
#include "core/statement/OperandText.h"
#include "editors/ladder/LadderSelection.h"

#include <algorithm>
#include <cctype>

namespace qv {

namespace {

// The network list entry that holds the row: a stored range first, since an
// edited network is stored as a range.
bool FindNetwork(const CLadderProgram& program, int32_t row, int32_t& index, NetworkList& list) {
    index = program.FindNetworkOfRow(row);
    list = NetworkList::Ranges;
    if (index >= 0) return true;
    index = program.FindCompiledNetworkOfRow(row);
    list = NetworkList::Compiled;
    return index >= 0;
}

} // namespace

bool RelayoutRow(CLadderProgram& program, int32_t row, bool outputPlaced) {
    const CLadderRow* target = program.GetRow(row);
    if (target == nullptr || !target->IsNormal()) return false;
    // A normal row without cells would stop a fold half-way: check first.
    const int32_t nextNumber = program.GetNextConnectorNumber();
    if (nextNumber < 0) return false;

    int32_t index = -1;
    NetworkList list = NetworkList::Ranges;
    if (!FindNetwork(program, row, index, list)) {
        // A row in no network yet is registered as an edited one.
        program.SetEditFlags(0, 0, 1, 0, 0);
        program.UpdateNetworkAfterEdit(row, RowEdit::CellsOrLinks);
        program.SetEditFlags(0, 0, 0, 0, 0);
        if (!FindNetwork(program, row, index, list)) return false;
    }

    program.BeginEditOperation();
    const int32_t rowsBefore = program.rowCount;
    program.nextConnectorNumber = nextNumber;
    int32_t cursorRow = program.cursorRow;
    int32_t cursorColumn = program.cursorColumn;
    program.RelayoutNetwork(index, cursorRow, cursorColumn, list);
    // The layout appends the network's group; the groups are taken from the
    // rows again so that they stay sorted and whole.
    program.DeriveRowGroups();
    if (outputPlaced && program.rowCount > rowsBefore)
        cursorRow = std::min(cursorRow + 1, program.rowCount - 1);
    program.cursorRow = cursorRow;
    program.cursorColumn = cursorColumn;
    if (const CLadderRow* cursor = program.GetRow(cursorRow)) {
        program.cursorRowKind = cursor->kind;
        if (cursor->IsNormal()) program.cursorColumn = std::clamp(cursorColumn, -1, cursor->CellCount() - 2);
    }
    program.NoteRowsChanged(row, program.rowCount - 1);
    program.NoteRelayout();
    program.EndEditOperation();
    return true;
}

int32_t StatementCellCount(const std::string& statement) {
    const size_t first = statement.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return 0;
    const size_t last = statement.find_last_not_of(" \t\r\n");
    const std::string text = statement.substr(first, last - first + 1);
    std::string head = text.substr(0, 4);
    std::ranges::transform(head, head.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    if (head == "ASC ") return 3;

    const std::string normal = NormalizeOperandText(text, 1);
    int32_t cells = 0;
    size_t start = 0;
    while (start <= normal.size()) {
        size_t end = normal.find(' ', start);
        if (end == std::string::npos) end = normal.size();
        cells += int32_t((end - start + 7) / 8);
        start = end + 1;
    }
    return cells;
}

bool InsertColumnAtCursor(CLadderProgram& program, LadderSelection& selection) {
    selection.Clear(program);
    CLadderRow* row = program.GetRow(program.cursorRow);
    if (row == nullptr || !row->IsNormal()) return false;
    // The label column holds labels only; refuse before widening anything.
    if (program.cursorColumn < 0) {
        program.RefuseEdit(row, 33);
        return false;
    }
    if (row->GetCellAt(program.cursorColumn) == nullptr) {
        program.RefuseEdit(row, 31);
        return false;
    }
    program.BeginEditOperation();
    const bool inserted = program.WidenPiece(program.cursorRow, program.cursorColumn);
    program.EndEditOperation();
    return inserted;
}

} // namespace qv
