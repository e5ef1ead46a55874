/*
 * Looks up, adds and removes the cells of one ladder row and keeps its change version current.
 * Each cell stores its own column, which is its vector index minus 1, so the insert and remove
 * paths finish in RenumberColumns to restore that relation. That call also gives the row its new
 * version from a counter shared by all rows. A separate text helper picks the first device out of
 * a statement.
 */
#include "core/ladder/CLadderRow.h"

#include "core/statement/StatementText.h"
#include "platform/ByteString.h"

#include <atomic>

namespace qv {

CLadderCell* CLadderRow::GetCellAt(int32_t column) const {
    for (const auto& cell : cells)
        if (cell->column == column) return cell.get();
    return nullptr;
}

std::vector<int32_t> CLadderRow::Links() const {
    std::vector<int32_t> links;
    links.reserve(cells.size());
    for (const auto& cell : cells)
        links.push_back(cell->verticalLink);
    return links;
}

namespace {
std::atomic<uint64_t> g_lastRowVersion{0};
} // namespace

uint64_t CLadderRow::NewVersion() {
    // fetch_add returns the old value, so the first version is 1 and 0 means none was handed out.
    // Relaxed order suffices because only uniqueness matters.
    return g_lastRowVersion.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint64_t CLadderRow::LatestVersion() {
    return g_lastRowVersion.load(std::memory_order_relaxed);
}

void CLadderRow::DeleteCells() {
    // A comment row returns here and keeps its version.
    if (!IsNormal()) return;
    cells.clear();
    Touch();
}

CLadderCell& CLadderRow::AppendEmptyCell() {
    auto cell = std::make_unique<CLadderCell>(this);
    // Taken before the push, so size is the new cell's index: the first cell gets column -1.
    cell->column = int32_t(cells.size()) - 1;
    cells.push_back(std::move(cell));
    Touch();
    return *cells.back();
}

CLadderCell& CLadderRow::InsertCellAtIndex(int32_t index, LadderCellKind cellKind, int32_t link) {
    if (index < 0) index = 0;
    if (index > int32_t(cells.size())) index = int32_t(cells.size());
    auto cell = std::make_unique<CLadderCell>(this);
    cell->kind = cellKind;
    cell->verticalLink = link;
    // The reference stays valid after the move, since only the owning pointer changes hands.
    CLadderCell& ref = *cell;
    cells.insert(cells.begin() + index, std::move(cell));
    RenumberColumns(index);
    return ref;
}

bool CLadderRow::RemoveCellAtIndex(int32_t index) {
    if (index < 0 || index >= int32_t(cells.size())) return false;
    cells.erase(cells.begin() + index);
    RenumberColumns(index);
    return true;
}

void CLadderRow::RenumberColumns(int32_t fromIndex) {
    for (size_t i = size_t(fromIndex < 0 ? 0 : fromIndex); i < cells.size(); ++i)
        cells[i]->column = int32_t(i) - 1;
    Touch();
}

std::string CLadderRow::GetFirstDeviceOperand(const std::string& statement) {
    std::vector<std::string> tokens;
    ParseOperandList(statement, tokens);
    for (const std::string& token : tokens) {
        // The splitter may hand the mnemonic over as a word of its own; a
        // device is a letter followed by its number (I may carry A-D first).
        if (token.size() < 2) continue;
        const char second = token[1];
        // For "LD X0", a separate "LD" token fails here because D is no digit, and "X0" is
        // returned. "K10" passes but the switch rejects K.
        const bool numbered = IsAsciiDigit(second) || (token[0] == 'I' && second >= 'A' && second <= 'D');
        if (!numbered) continue;
        switch (token.front()) {
        case 'C':
        case 'D':
        case 'I':
        case 'M':
        case 'P':
        case 'S':
        case 'T':
        case 'V':
        case 'W':
        case 'X':
        case 'Y':
        case 'Z':
            return token;
        default:
            break;
        }
    }
    return {};
}

} // namespace qv
