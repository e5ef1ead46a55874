#include "editors/ladder/LadderSnapshot.h"

#include <algorithm>

namespace qv {

namespace {

std::unique_ptr<CLadderRow> CloneRow(const CLadderRow& source, CLadderProgram* owner) {
    auto row = std::make_unique<CLadderRow>(owner);
    row->kind = source.kind;
    row->rowNumber = source.rowNumber;
    row->networkStartRow = source.networkStartRow;
    row->outputCommentText = source.outputCommentText;
    row->blockCommentText = source.blockCommentText;
    row->cells.reserve(source.cells.size());
    for (const auto& sourceCell : source.cells) {
        auto cell = std::make_unique<CLadderCell>(row.get());
        cell->CopyElementFrom(*sourceCell);
        cell->column = sourceCell->column;
        cell->verticalLink = sourceCell->verticalLink;
        row->cells.push_back(std::move(cell));
    }
    return row;
}

bool CellsEqual(const CLadderCell& a, const CLadderCell& b) {
    return a.kind == b.kind && a.column == b.column && a.span == b.span && a.isLast == b.isLast &&
           a.verticalLink == b.verticalLink && a.text == b.text && a.fullText == b.fullText;
}

// The lengths of the common leading and trailing runs of two row lists
// (not overlapping), by content.
template <typename RowsA, typename RowsB>
std::pair<size_t, size_t> CommonEnds(const RowsA& a, const RowsB& b) {
    const size_t shorter = std::min(a.size(), b.size());
    size_t head = 0;
    while (head < shorter && LadderRowsEqual(*a[head], *b[head]))
        ++head;
    size_t tail = 0;
    while (tail < shorter - head && LadderRowsEqual(*a[a.size() - 1 - tail], *b[b.size() - 1 - tail]))
        ++tail;
    return {head, tail};
}

} // namespace

bool LadderRowsEqual(const CLadderRow& a, const CLadderRow& b) {
    if (&a == &b) return true;
    if (a.kind != b.kind || a.cells.size() != b.cells.size() || a.outputCommentText != b.outputCommentText ||
        a.blockCommentText != b.blockCommentText)
        return false;
    for (size_t i = 0; i < a.cells.size(); ++i)
        if (!CellsEqual(*a.cells[i], *b.cells[i])) return false;
    return true;
}

std::shared_ptr<const LadderSnapshot> LadderSnapshot::Take(const CLadderProgram& program,
                                                           const LadderSnapshot* previous) {
    auto snapshot = std::make_shared<LadderSnapshot>();
    const LadderRowList& live = program.rows;
    snapshot->rows.reserve(live.size());

    size_t head = 0;
    size_t tail = 0;
    if (previous != nullptr) std::tie(head, tail) = CommonEnds(live, previous->rows);
    for (size_t i = 0; i < head; ++i)
        snapshot->rows.push_back(previous->rows[i]);
    for (size_t i = head; i < live.size() - tail; ++i)
        snapshot->rows.push_back(CloneRow(*live[i], nullptr));
    if (previous != nullptr)
        for (size_t i = previous->rows.size() - tail; i < previous->rows.size(); ++i)
            snapshot->rows.push_back(previous->rows[i]);

    if (previous != nullptr && previous->compiledNetworks &&
        *previous->compiledNetworks == program.compiledNetworks)
        snapshot->compiledNetworks = previous->compiledNetworks;
    else
        snapshot->compiledNetworks =
            std::make_shared<const std::vector<CompiledNetwork>>(program.compiledNetworks);
    snapshot->networkRanges = program.networkRanges;
    snapshot->rowGroups = program.rowGroups;
    snapshot->headerImage = program.headerImage;
    snapshot->commentDisplayFlags = program.commentDisplayFlags;
    snapshot->narrowRows = program.narrowRows;
    snapshot->convertedRowCells = program.convertedRowCells;
    snapshot->cursorRow = program.cursorRow;
    snapshot->cursorColumn = program.cursorColumn;
    snapshot->cursorRowKind = program.cursorRowKind;
    snapshot->maxColumns = program.maxColumns;
    snapshot->pendingColumns = program.pendingColumns;
    snapshot->nextConnectorNumber = program.nextConnectorNumber;
    return snapshot;
}

void LadderSnapshot::RestoreInto(CLadderProgram& program) const {
    LadderRowList& live = program.rows;
    const auto [head, tail] = CommonEnds(live, rows);

    // Only the rows between the common ends are replaced; the others already
    // hold the state's content.
    LadderRowList restored;
    restored.reserve(rows.size());
    for (size_t i = 0; i < head; ++i)
        restored.push_back(std::move(live[i]));
    for (size_t i = head; i < rows.size() - tail; ++i)
        restored.push_back(CloneRow(*rows[i], &program));
    for (size_t i = live.size() - tail; i < live.size(); ++i)
        restored.push_back(std::move(live[i]));
    live = std::move(restored);
    for (size_t i = 0; i < live.size(); ++i)
        live[i]->rowNumber = int32_t(i);
    program.rowCount = int32_t(live.size());

    if (program.compiledNetworks != *compiledNetworks) program.compiledNetworks = *compiledNetworks;
    program.networkRanges = networkRanges;
    program.rowGroups = rowGroups;
    program.headerImage = headerImage;
    program.commentDisplayFlags = commentDisplayFlags;
    program.narrowRows = narrowRows;
    program.convertedRowCells = convertedRowCells;
    program.cursorRow = cursorRow;
    program.cursorColumn = cursorColumn;
    program.cursorRowKind = cursorRowKind;
    program.maxColumns = maxColumns;
    program.pendingColumns = pendingColumns;
    program.nextConnectorNumber = nextConnectorNumber;
    program.insertedCells.clear();
    program.SetEditFlags(0, 0, 0, 0, 0);
}

} // namespace qv
