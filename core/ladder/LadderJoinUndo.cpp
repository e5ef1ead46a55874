#include "core/ladder/LadderJoinUndo.h"

#include "core/ladder/CLadderProgram.h"

#include <cassert>
#include <unordered_map>
#include <unordered_set>

namespace qv {

namespace {

std::vector<RowRange> RangesOf(const std::vector<CompiledNetwork>& networks) {
    std::vector<RowRange> ranges;
    ranges.reserve(networks.size());
    for (const CompiledNetwork& network : networks)
        ranges.push_back(network.Range());
    return ranges;
}

} // namespace

LadderJoinUndo::LadderJoinUndo(const CLadderProgram& program)
    : m_startVersion(CLadderRow::LatestVersion()), m_networkRanges(program.networkRanges),
      m_rowGroups(program.rowGroups), m_compiledRanges(RangesOf(program.compiledNetworks)),
      m_maxColumns(program.maxColumns) {
    // Room for a note of every cell: a join of a wrapped program notes most
    // rows, and growing the list by doubling would copy it over and over.
    size_t cells = 0;
    m_order.reserve(program.rows.size());
    for (const auto& row : program.rows) {
        m_order.push_back(row.get());
        cells += row->cells.size();
    }
    m_cells.reserve(cells);
}

LadderJoinUndo::~LadderJoinUndo() = default;

void LadderJoinUndo::NoteRow(const CLadderRow& row) {
    if (row.version > m_startVersion) return;
    CLadderRow* owner = const_cast<CLadderRow*>(&row);
    m_rows.push_back({owner, m_cells.size(), row.cells.size()});
    for (const auto& cell : row.cells)
        m_cells.push_back({cell.get(), cell->ownerRow, cell->column, cell->verticalLink});
}

void LadderJoinUndo::NoteElement(const CLadderCell& cell) {
    m_elements.push_back({const_cast<CLadderCell*>(&cell), cell.kind, cell.text, cell.commentText, cell.span,
                          cell.isLast, cell.selected});
}

void LadderJoinUndo::NoteCompiledNetworks(const std::vector<CompiledNetwork>& networks) {
    if (m_compiledSaved) return;
    // The list still has the rows of the undo's start: only ranges moved.
    m_compiledNetworks = networks;
    for (size_t i = 0; i < m_compiledNetworks.size() && i < m_compiledRanges.size(); ++i) {
        m_compiledNetworks[i].firstRow = m_compiledRanges[i].firstRow;
        m_compiledNetworks[i].lastRow = m_compiledRanges[i].lastRow;
    }
    m_compiledSaved = true;
}

void LadderJoinUndo::Keep(std::unique_ptr<CLadderCell> cell) {
    m_keptCells.push_back(std::move(cell));
}

void LadderJoinUndo::Keep(std::unique_ptr<CLadderRow> row) {
    m_keptRows.push_back(std::move(row));
}

void LadderJoinUndo::Restore(CLadderProgram& program) {
    // Every row object, in the program or kept here, by identity.
    std::unordered_map<CLadderRow*, std::unique_ptr<CLadderRow>> rowObjects;
    rowObjects.reserve(program.rows.size() + m_keptRows.size());
    for (auto& row : program.rows)
        rowObjects.emplace(row.get(), std::move(row));
    for (auto& row : m_keptRows)
        rowObjects.emplace(row.get(), std::move(row));
    m_keptRows.clear();
    const std::unordered_set<const CLadderRow*> original(m_order.begin(), m_order.end());

    // The first note of a row holds its cells as they were.
    std::unordered_map<CLadderRow*, const RowState*> noted;
    noted.reserve(m_rows.size());
    for (const RowState& state : m_rows)
        noted.emplace(state.row, &state);

    // The cells of every noted or new row, and those kept, are let go of;
    // each noted row takes back its own, and what is left the join made.
    std::unordered_set<CLadderCell*> loose;
    for (auto& [row, object] : rowObjects) {
        if (original.count(row) && !noted.count(row)) continue;
        for (auto& cell : object->cells)
            loose.insert(cell.release());
        object->cells.clear();
    }
    for (auto& cell : m_keptCells)
        loose.insert(cell.release());
    m_keptCells.clear();
    for (const auto& [row, state] : noted) {
        if (!original.count(row)) continue;
        row->cells.reserve(state->cellCount);
        for (size_t i = 0; i < state->cellCount; ++i) {
            const CellState& cell = m_cells[state->firstCell + i];
            const bool wasLoose = loose.erase(cell.cell) != 0;
            assert(wasLoose && "a cell the join moved was not noted with its row");
            if (!wasLoose) continue;
            cell.cell->ownerRow = cell.owner;
            cell.cell->column = cell.column;
            cell.cell->verticalLink = cell.link;
            row->cells.emplace_back(cell.cell);
        }
        row->Touch();
    }
    for (CLadderCell* cell : loose)
        delete cell;
    // The earliest note of an element is the one that counts.
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        CLadderCell& cell = *it->cell;
        cell.kind = it->kind;
        cell.text = it->text;
        cell.commentText = it->commentText;
        cell.span = it->span;
        cell.isLast = it->isLast;
        cell.selected = it->selected;
        if (cell.ownerRow) cell.ownerRow->Touch();
    }

    // The compiled list keeps its statements; only its ranges moved, unless
    // entries were erased and the whole list was saved.
    std::vector<CompiledNetwork> compiled =
        m_compiledSaved ? std::move(m_compiledNetworks) : std::move(program.compiledNetworks);
    if (!m_compiledSaved) {
        for (size_t i = 0; i < compiled.size() && i < m_compiledRanges.size(); ++i) {
            compiled[i].firstRow = m_compiledRanges[i].firstRow;
            compiled[i].lastRow = m_compiledRanges[i].lastRow;
        }
    }
    program.NoteAllRowsChanged();
    program.ClearNetworkLists();
    program.rows.clear();
    program.rows.reserve(m_order.size());
    for (CLadderRow* row : m_order) {
        auto object = rowObjects.find(row);
        program.rows.push_back(std::move(object->second));
        rowObjects.erase(object);
    }
    // Rows the join made go (their cells are gone already).
    rowObjects.clear();
    for (size_t r = 0; r < program.rows.size(); ++r) {
        program.rows[r]->ownerProgram = &program;
        program.rows[r]->rowNumber = int32_t(r);
    }
    program.rowCount = int32_t(program.rows.size());
    program.networkRanges = std::move(m_networkRanges);
    program.rowGroups = std::move(m_rowGroups);
    program.compiledNetworks = std::move(compiled);
    program.maxColumns = m_maxColumns;
}

} // namespace qv
