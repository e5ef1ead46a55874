/*
 * Saves the parts of a drawing that joining continued rows may change, and puts them back. The
 * constructor, run before the join, copies the rows of networks and row groups that hold a
 * connector and of groups with rows to be padded; the other rows it notes by address alone.
 * Restore rebuilds the old row order from both and then returns the saved lists and column limit.
 * It moves the saved parts out, so a backup serves one restore, and the uncopied row objects must
 * still be in the program.
 */
#include "compile/LadderDrawingBackup.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace qv {

namespace {

bool HoldsConnector(const CLadderRow& row) {
    for (const auto& cell : row.cells)
        if (cell->kind == CellConnector) return true;
    return false;
}

// Marks rows first to last (clamped to the program) for copying.
void MarkRows(std::vector<char>& copy, const RowRange& range) {
    const int32_t last = std::min(range.lastRow, int32_t(copy.size()) - 1);
    for (int32_t r = std::max(range.firstRow, 0); r <= last; ++r)
        copy[size_t(r)] = 1;
}

} // namespace

LadderDrawingBackup::LadderDrawingBackup(CLadderProgram& program)
    : m_networkRanges(program.networkRanges), m_rowGroups(program.rowGroups),
      m_compiledNetworks(program.compiledNetworks), m_maxColumns(program.maxColumns) {
    const size_t count = program.rows.size();
    // The networks, compiled networks and groups below can cover the same rows, so each row's
    // cells are searched once and the answer is kept.
    std::vector<char> holds(count, 0);
    for (size_t r = 0; r < count; ++r)
        holds[r] = HoldsConnector(*program.rows[r]);
    auto anyHolds = [&](const RowRange& range) {
        const int32_t last = std::min(range.lastRow, int32_t(count) - 1);
        for (int32_t r = std::max(range.firstRow, 0); r <= last; ++r)
            if (holds[size_t(r)]) return true;
        return false;
    };
    std::vector<char> copy(count, 0);
    // A network with a connector is joined; the join works within it and
    // its row group.
    for (const RowRange& range : program.networkRanges)
        if (anyHolds(range)) MarkRows(copy, range);
    for (const CompiledNetwork& network : program.compiledNetworks)
        if (anyHolds(network.Range())) MarkRows(copy, network.Range());
    // Every group is padded to its widest row after its network is looked at.
    for (size_t g = 0; g < program.rowGroups.size(); ++g) {
        const RowRange group = program.rowGroups[g];
        bool changes = anyHolds(group);
        if (!changes) {
            const int32_t widest = program.GetGroupMaxColumns(int32_t(g));
            const int32_t last = std::min(group.lastRow, int32_t(count) - 1);
            // One short row is enough to copy the whole group: a normal row of 10 cells where the
            // widest has 12, for example. Rows that are not normal do not count.
            for (int32_t r = std::max(group.firstRow, 0); r <= last && !changes; ++r) {
                const CLadderRow& row = *program.rows[size_t(r)];
                changes = row.IsNormal() && row.CellCount() < widest;
            }
        }
        if (changes) MarkRows(copy, group);
    }
    m_order.reserve(count);
    // Runs parallel to m_order; an entry left null tells Restore to take the live row back.
    m_copies.resize(count);
    for (size_t r = 0; r < count; ++r) {
        m_order.push_back(program.rows[r].get());
        if (copy[r]) m_copies[r] = program.CopyRow(*program.rows[r]);
    }
}

void LadderDrawingBackup::Restore(CLadderProgram& program) {
    std::unordered_map<const CLadderRow*, std::unique_ptr<CLadderRow>> live;
    live.reserve(program.rows.size());
    // The key is read before the map takes ownership, because std::move by itself moves nothing.
    for (auto& row : program.rows)
        live.emplace(row.get(), std::move(row));
    LadderRowList rows;
    rows.reserve(m_order.size());
    for (size_t r = 0; r < m_order.size(); ++r) {
        if (m_copies[r]) {
            rows.push_back(std::move(m_copies[r]));
        } else {
            // An uncopied row returns as the same object, so pointers to it stay valid, while a
            // copied row returns as a new one. Rows still in the map at the end are destroyed with
            // it.
            auto kept = live.find(m_order[r]);
            rows.push_back(std::move(kept->second));
            live.erase(kept);
        }
    }
    program.NoteAllRowsChanged();
    program.ClearNetworkLists();
    program.rows = std::move(rows);
    // Copied and reused rows alike get this program as owner and their index as row number,
    // whatever the join left in them.
    for (size_t r = 0; r < program.rows.size(); ++r) {
        program.rows[r]->ownerProgram = &program;
        program.rows[r]->rowNumber = int32_t(r);
    }
    program.rowCount = int32_t(program.rows.size());
    program.networkRanges = std::move(m_networkRanges);
    program.rowGroups = std::move(m_rowGroups);
    program.compiledNetworks = std::move(m_compiledNetworks);
    program.maxColumns = m_maxColumns;
}

} // namespace qv
