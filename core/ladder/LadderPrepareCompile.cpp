// The check the compile runs on a stored network before it joins the
// network's wrapped rows: every start connector (column 0) must continue an
// end connector (the last column) with the same number further up, the
// pieces in between must be shaped so that the joining can put their cells
// back into one long row, and no label may stand inside the network.
#include "core/ladder/CLadderProgram.h"

#include <vector>

namespace qv {

namespace {

constexpr int32_t kConnectorError = 46;
constexpr int32_t kContinuationShapeError = 47;
// Errors name cells by their index in the row, as the compile's do: the
// label cell is 0, the cell of column 0 (a start connector's) is 1, and a
// link is named by the cell at whose right edge it stands, the one before
// the cell that carries it.
constexpr int32_t kLabelCell = 0;
constexpr int32_t kColumnZeroCell = 1;

struct ConnectorRow {
    int32_t row = 0;
    bool used = false;
    // The piece of the row (a start connector's), once looked up.
    int32_t pieceStart = -1;
    int32_t pieceEnd = -1;
};

// The cell of a column: a cell stands at index column + 1 of its row, so
// that one is looked at first; the scan is for a row not numbered so.
const CLadderCell* CellOfColumn(const CLadderRow& row, int32_t column) {
    const CLadderCell* cell = row.CellAtIndex(column + 1);
    return cell && cell->column == column ? cell : row.GetCellAt(column);
}

bool IsConnector(const CLadderCell* cell) {
    return cell && cell->kind == CellConnector;
}

bool IsOutputKind(LadderCellKind kind) {
    return kind == CellCoil || kind == CellInvertedCoil || kind == CellBoxEnd ||
           kind == CellSingleInstruction || kind == CellEnd;
}

bool HasLabel(const CLadderRow& row) {
    const CLadderCell* cell = CellOfColumn(row, -1);
    return cell && cell->kind == CellLabel;
}

// The index of the first set link of the row from index 'from' on; -1 when none.
int32_t FirstLinkIndex(const CLadderRow& row, int32_t from) {
    for (int32_t i = from; i < row.CellCount(); ++i)
        if (row.cells[size_t(i)]->verticalLink != 0) return i;
    return -1;
}

} // namespace

int32_t CLadderProgram::PrepareCompile(int32_t first, int32_t last) {
    auto fail = [this](int32_t code, int32_t row, int32_t column) {
        compileErrorCode = code;
        compileErrorRow = row;
        compileErrorColumn = column;
        return 0;
    };
    if (first < 0) first = 0;
    if (last >= rowCount) last = rowCount - 1;
    const int32_t outputColumn = maxColumns - 1;
    const int32_t endConnectorCell = outputColumn + 1;
    auto normal = [this](int32_t r) -> const CLadderRow* {
        const CLadderRow* row = r >= 0 && r < rowCount ? rows[size_t(r)].get() : nullptr;
        return row && row->IsNormal() ? row : nullptr;
    };
    auto connectorNumber = [this](int32_t r, int32_t column) {
        const CLadderCell* cell = CellOfColumn(*rows[size_t(r)], column);
        return cell ? cell->text : std::string();
    };
    auto pieceOf = [this](int32_t r, int32_t& start, int32_t& end) {
        start = r;
        end = r;
        FindNetworkStartRow(0, start, end);
    };
    // Both checks below walk the piece of each start connector: it is looked up once.
    auto startPiece = [&](ConnectorRow& start, int32_t& first, int32_t& end) {
        if (start.pieceStart < 0) pieceOf(start.row, start.pieceStart, start.pieceEnd);
        first = start.pieceStart;
        end = start.pieceEnd;
    };

    std::vector<ConnectorRow> starts, ends;
    for (int32_t r = first; r <= last; ++r) {
        const CLadderRow* row = normal(r);
        if (!row) continue;
        if (IsConnector(CellOfColumn(*row, 0))) starts.push_back({r});
        if (IsConnector(CellOfColumn(*row, outputColumn))) ends.push_back({r});
    }
    if (starts.empty() && ends.empty()) return 1;
    if (starts.empty()) return fail(kConnectorError, ends.front().row, endConnectorCell);
    if (ends.empty()) return fail(kConnectorError, starts.front().row, kColumnZeroCell);

    // The network's first normal row and its piece; a range outside every
    // row group starts at its own first normal row.
    const int32_t group = FindRowGroup(first);
    int32_t e = group >= 0 ? GetGroupFirstNormalRow(group) : -1;
    if (e < 0) e = FirstNormalRowIn(first, last);
    int32_t pieceStart = 0, pieceEnd = 0;
    pieceOf(e, pieceStart, pieceEnd);

    const int32_t firstStart = starts.front().row;
    const int32_t firstEnd = ends.front().row;
    if (firstStart <= pieceEnd) {
        // The first continuation starts inside the network's first piece.
        if (firstStart == e) return fail(kConnectorError, e, kColumnZeroCell);
        if (firstEnd == pieceEnd) return fail(kConnectorError, firstStart, kColumnZeroCell);
        if (firstEnd < pieceEnd) {
            if (connectorNumber(firstEnd, outputColumn) != connectorNumber(firstStart, 0))
                return fail(kConnectorError, firstEnd, endConnectorCell);
            for (int32_t r = firstStart - 1; r >= pieceStart; --r) {
                const CLadderRow* above = normal(r);
                if (!above) continue;
                const int32_t link = FirstLinkIndex(*above, 1);
                if (link >= 0) return fail(kContinuationShapeError, r, link - 1);
                break;
            }
        }
    } else {
        for (int32_t r = e + 1; r <= firstEnd; ++r)
            if (const CLadderRow* row = normal(r); row && HasLabel(*row))
                return fail(kContinuationShapeError, r, kLabelCell);
        size_t j = 0;
        for (ConnectorRow& start : starts) {
            if (j >= ends.size()) break;
            ConnectorRow& end = ends[j];
            const int32_t I = start.row, K = end.row;
            if (I <= K) return fail(kConnectorError, I, kColumnZeroCell);
            if (connectorNumber(K, outputColumn) != connectorNumber(I, 0))
                return fail(kConnectorError, K, endConnectorCell);
            int32_t s2 = 0, e2 = 0;
            startPiece(start, s2, e2);
            for (int32_t r = I + 1; r <= e2; ++r) {
                const CLadderRow* row = normal(r);
                if (!row) continue;
                const CLadderCell* cell = CellOfColumn(*row, 0);
                if (cell && cell->kind != CellEmpty && cell->kind != CellConnector)
                    return fail(kContinuationShapeError, r, kColumnZeroCell);
            }
            if (K >= s2 && K <= e2) return fail(kConnectorError, I, kColumnZeroCell);
            start.used = true;
            end.used = true;
            ++j;
        }
        for (const ConnectorRow& start : starts)
            if (!start.used) return fail(kConnectorError, start.row, kColumnZeroCell);
        for (const ConnectorRow& end : ends)
            if (!end.used) return fail(kConnectorError, end.row, endConnectorCell);
        for (int32_t r = firstEnd + 1; r <= last; ++r)
            if (const CLadderRow* row = normal(r); row && HasLabel(*row))
                return fail(kContinuationShapeError, r, kLabelCell);
    }

    // A continued piece with parallel branches above its next start
    // connector cannot be joined when an output stands between the two end
    // connectors.
    for (size_t j = 0; j < starts.size() && j < ends.size(); ++j) {
        const int32_t I = starts[j].row, K = ends[j].row;
        int32_t s2 = 0, e2 = 0;
        startPiece(starts[j], s2, e2);
        int32_t nextStart = -1;
        for (int32_t r = I + 1; r <= e2 && nextStart < 0; ++r)
            if (const CLadderRow* row = normal(r); row && IsConnector(CellOfColumn(*row, 0))) nextStart = r;
        if (nextStart < 0 || j + 1 >= ends.size()) continue;
        const int32_t K2 = ends[j + 1].row;
        bool outputBetween = false;
        for (int32_t r = K + 1; r <= K2 && !outputBetween; ++r) {
            const CLadderRow* row = normal(r);
            const CLadderCell* cell = row ? CellOfColumn(*row, outputColumn) : nullptr;
            outputBetween = cell && IsOutputKind(cell->kind);
        }
        if (!outputBetween) continue;
        for (int32_t r = nextStart - 1; r >= s2; --r) {
            const CLadderRow* row = normal(r);
            if (!row) continue;
            const int32_t link = FirstLinkIndex(*row, 0);
            if (link >= 0) return fail(kContinuationShapeError, r, link - 1);
        }
    }
    return 1;
}

} // namespace qv
