/*
 * Builds a ladder program and inserts, deletes, moves and copies its rows, keeping row numbers,
 * rowCount, the network lists and the row groups in step. InsertRowObject, TakeRowObject and
 * MoveRowObject shift and renumber the row objects, and their callers bring the lists along. For
 * an insertion into existing rows FirstRowsAt is read first, because the list upkeep wants the
 * networks as they stood before the row came in. A removal likewise notes the row's kind and group
 * before the row object goes. Opening a column also records what it changed, so that it can be
 * taken back.
 */
#include "core/ladder/CLadderProgram.h"

#include "core/catalogue/InstrQueries.h"
#include "core/statement/StatementText.h"

#include <algorithm>

namespace qv {

CLadderProgram::CLadderProgram(LadderProgramKind kind)
    : programKind(kind), maxColumns(kind == ProgramSfcBlock ? kSfcBlockColumns : kStandaloneColumns) {
    // Needs programKind and maxColumns, which the initialisers have set by now: a standalone
    // program gets a row of 11 cells (columns -1 to 9), an SFC block one of 6 (columns -1 to 4).
    InsertFirstRow();
}

CLadderProgram::CLadderProgram(LadderProgramKind kind, NoRows)
    : programKind(kind), maxColumns(kind == ProgramSfcBlock ? kSfcBlockColumns : kStandaloneColumns) {
    rowCount = 0;
}

CLadderProgram::~CLadderProgram() {
    ClearNetworkLists();
    DeleteAllRows();
    insertedCells.clear();
}

void CLadderProgram::SetEditFlags(int32_t added, int32_t removed, int32_t changed, int32_t connector,
                                  int32_t cleared) {
    linkAdded = added;
    linkRemoved = removed;
    cellChanged = changed;
    connectorRead = connector;
    textCellCleared = cleared;
}

// ---- Rows and cells ---------------------------------------------------------

CLadderRow* CLadderProgram::GetRow(int32_t n) const {
    // Row n sits at index n; the search keeps working should that ever slip.
    if (n >= 0 && n < int32_t(rows.size()) && rows[size_t(n)]->rowNumber == n) return rows[size_t(n)].get();
    for (const auto& row : rows)
        if (row->rowNumber == n) return row.get();
    return nullptr;
}

bool CLadderProgram::IsNormalRow(int32_t row) const {
    const CLadderRow* r = GetRow(row);
    return r && r->IsNormal();
}

// The range is clamped at both ends, so callers may pass from = n + 1 on the last row: the loop
// then does not run and the answer is -1. Output comment rows are passed over in either mode.
int32_t CLadderProgram::FirstNormalRowIn(int32_t from, int32_t to, bool stopAtBlockComment) const {
    if (from < 0) from = 0;
    if (to >= rowCount) to = rowCount - 1;
    for (int32_t i = from; i <= to; ++i) {
        const CLadderRow& row = *rows[size_t(i)];
        if (row.IsNormal()) return i;
        if (stopAtBlockComment && row.kind == RowBlockComment) return -1;
    }
    return -1;
}

int32_t CLadderProgram::GetRowCellCount(int32_t n) const {
    const CLadderRow* row = GetRow(n);
    if (!row) return 0;
    if (row->IsNormal()) return row->CellCount();
    // A comment row has no width of its own, so it borrows that of the normal row it stands above;
    // with comment rows down to the end of the program the answer is 0.
    int32_t next = FirstNormalRowIn(n + 1, rowCount - 1);
    return next < 0 ? 0 : rows[size_t(next)]->CellCount();
}

namespace {

// GetMaxUsedColumns over 'total' rows, normalCells(i) giving the cell count
// of row i when it is a normal row and 0 when it is a comment row.
template <class NormalCells>
int32_t MaxUsedColumnsOf(int32_t total, NormalCells normalCells, std::vector<int32_t>& narrowRows) {
    // The first of the widest normal rows, then the rows narrower than it:
    // every row before it (comment rows too) and the normal rows after it.
    int32_t result = -3, widest = -1;
    // The strict comparison keeps the first of several equally wide rows. With cell counts 11, 0
    // (a comment row), 13 and 11 the result is 11, widest is 2 and narrowRows becomes 0, 1, 3.
    // Readers of narrowRows must therefore expect comment rows in it.
    for (int32_t i = 0; i < total; ++i) {
        const int32_t cells = normalCells(i);
        if (cells > 0 && cells - 2 > result) {
            result = cells - 2;
            widest = i;
        }
    }
    narrowRows.clear();
    if (widest < 0) return result;
    for (int32_t i = 0; i < widest; ++i)
        narrowRows.push_back(i);
    for (int32_t i = widest + 1; i < total; ++i) {
        const int32_t cells = normalCells(i);
        if (cells > 0 && cells - 2 < result) narrowRows.push_back(i);
    }
    return result;
}

} // namespace

int32_t CLadderProgram::GetMaxUsedColumns() {
    return MaxUsedColumnsOf(
        int32_t(rows.size()),
        [this](int32_t i) {
            const CLadderRow& row = *rows[size_t(i)];
            return row.IsNormal() ? row.CellCount() : 0;
        },
        narrowRows);
}

int32_t CLadderProgram::GetMaxUsedColumns(std::span<const LadderRowFacts> rowFacts) {
    return MaxUsedColumnsOf(
        int32_t(rowFacts.size()),
        [rowFacts](int32_t i) {
            const LadderRowFacts& row = rowFacts[size_t(i)];
            return row.IsNormal() ? row.cellCount : 0;
        },
        narrowRows);
}

void CLadderProgram::InsertFirstRow() {
    InsertRow(0);
}

void CLadderProgram::DeleteAllRows() {
    rows.clear();
}

// Takes ownership of the row and makes this program its owner, wherever it was made. An index
// equal to rows.size() appends. Each row from index on is renumbered, which keeps row n at index
// n.
void CLadderProgram::InsertRowObject(int32_t index, std::unique_ptr<CLadderRow> row) {
    row->ownerProgram = this;
    rows.insert(rows.begin() + index, std::move(row));
    for (size_t i = size_t(index); i < rows.size(); ++i)
        rows[i]->rowNumber = int32_t(i);
    rowCount = int32_t(rows.size());
}

// Moving the pointer out leaves a null slot, which has to be erased before the renumbering loop
// runs over the rows. The caller owns the result; dropping it destroys the row.
std::unique_ptr<CLadderRow> CLadderProgram::TakeRowObject(int32_t index) {
    std::unique_ptr<CLadderRow> row = std::move(rows[size_t(index)]);
    rows.erase(rows.begin() + index);
    for (size_t i = size_t(index); i < rows.size(); ++i)
        rows[i]->rowNumber = int32_t(i);
    rowCount = int32_t(rows.size());
    return row;
}

// With rows A B C D, moving 1 to 3 gives A C D B, and moving 3 to 1 gives A D B C. Rows outside
// the two places keep their numbers, and rowCount does not change.
void CLadderProgram::MoveRowObject(int32_t from, int32_t to) {
    if (from == to) return;
    // Only the rows between the two places move, by one.
    if (from < to)
        std::rotate(rows.begin() + from, rows.begin() + from + 1, rows.begin() + to + 1);
    else
        std::rotate(rows.begin() + to, rows.begin() + from, rows.begin() + from + 1);
    for (int32_t i = std::min(from, to); i <= std::max(from, to); ++i)
        rows[size_t(i)]->rowNumber = i;
}

namespace {
std::unique_ptr<CLadderRow> NewNormalRow(CLadderProgram* owner, int32_t cellCount) {
    auto row = std::make_unique<CLadderRow>(owner);
    row->kind = RowNormal;
    for (int32_t i = 0; i < cellCount; ++i)
        row->AppendEmptyCell();
    return row;
}
} // namespace

// Calls GetMaxUsedColumns, which refills narrowRows as a side effect; InsertRow calls this before
// the new row is in, so the numbers left there are those from before the insertion. With 10
// columns but a widest row of 14 cells, the new row gets 14 cells, not 11.
int32_t CLadderProgram::NewRowCellCount() {
    const int32_t cellCount = programKind == ProgramStandalone ? maxColumns + 1 : kSfcBlockColumns + 1;
    // A new row is never narrower than the widest row.
    return std::max(cellCount, GetMaxUsedColumns() + 2);
}

int32_t CLadderProgram::InsertRow(int32_t n) {
    if (rows.empty()) {
        if (n != 0) return 0;
        InsertRowObject(0, NewNormalRow(this, NewRowCellCount()));
        AddRowToGroups(0, RowNormal, 0);
        return 1;
    }
    // Row number rowCount is refused too: once there are rows, a new one goes in front of an
    // existing row and cannot be appended behind the last.
    if (n < 0 || n >= rowCount) return 0;

    // Never separate a comment row from the network that follows it.
    int32_t p = n;
    if (n > 0) {
        const CLadderRow& before = *rows[size_t(n - 1)];
        auto startOfCommentRun = [this](int32_t i) {
            while (i > 0 && rows[size_t(i - 1)]->IsComment())
                --i;
            return i;
        };
        // The new row goes above the whole run of comment rows. With a normal row 0 and block
        // comments at 1 and 2, an insertion at 3 lands at 1, and both comments still head the row
        // they headed before.
        if (before.kind == RowBlockComment) {
            p = startOfCommentRun(n - 1);
        } else if (before.kind == RowOutputComment) {
            if (n == 1 || n - 2 == 0)
                p = 0;
            else if (rows[size_t(n - 2)]->kind != RowBlockComment)
                p = n - 1;
            else
                p = startOfCommentRun(n - 2);
        }
    }
    int32_t m = rows[size_t(p)]->rowNumber;
    const int32_t cellCount = NewRowCellCount();

    cursorRow = m;
    cursorRowKind = RowNormal;
    // Has to come before InsertRowObject: afterwards the rows have new numbers while the lists
    // still hold the old ones, and a lookup of m would mix the two.
    const FirstRows first = FirstRowsAt(m);
    InsertRowObject(p, NewNormalRow(this, cellCount));
    UpdateCompiledNetworks(m, RowNormal, first.compiled, first.stored);
    AddRowToGroups(m, RowNormal, first.group);
    return 1;
}

CLadderProgram::FirstRows CLadderProgram::FirstRowsAt(int32_t row) const {
    FirstRows first;
    int32_t group = FindRowGroup(row);
    first.group = group >= 0 ? GetGroupFirstNormalRow(group) : -1;
    int32_t compiled = FindCompiledNetworkOfRow(row);
    first.compiled = compiled >= 0 ? GetCompiledNetworkFirstRow(compiled) : -1;
    int32_t stored = FindNetworkOfRow(row);
    first.stored = stored >= 0 ? GetNetworkFirstRow(stored) : -1;
    return first;
}

void CLadderProgram::InsertCommentRowAt(int32_t index, LadderRowKind kind, const std::string& text) {
    const FirstRows first = FirstRowsAt(index);
    auto row = std::make_unique<CLadderRow>(this);
    row->kind = kind;
    (kind == RowBlockComment ? row->blockCommentText : row->outputCommentText) = text;
    InsertRowObject(index, std::move(row));
    cursorRow = index;
    cursorColumn = -2;
    cursorRowKind = kind;
    UpdateCompiledNetworks(index, kind, first.compiled, first.stored);
    AddRowToGroups(index, kind, first.group);
}

// The comment heads the whole network, so it goes above the first normal row of the group,
// wherever in the group n lies.
int32_t CLadderProgram::InsertBlockComment(int32_t n, const std::string& comment) {
    if (rows.empty()) return 0;
    int32_t group = FindRowGroup(n);
    // The group test comes first because it also guards the index: a number outside the rows lies
    // in no group, so rows[n] is not reached.
    if (group < 0 || RefusedOnUndrawnRow(*rows[size_t(n)])) return 0;
    int32_t first = GetGroupFirstNormalRow(group);
    // A group without a normal row takes the comment at its top.
    if (first < 0) first = rowGroups[size_t(group)].firstRow;
    // An output comment directly above the first normal row stays next to it, and the block
    // comment goes above both: with the output comment at 4 and the normal row at 5, it lands at
    // 4.
    int32_t p = first;
    if (first > 0 && rows[size_t(first - 1)]->kind == RowOutputComment) p = first - 1;
    InsertCommentRowAt(p, RowBlockComment, "* " + comment);
    return 1;
}

int32_t CLadderProgram::InsertOutputComment(int32_t index, const std::string& comment) {
    if (rows.empty() || index < 0 || index >= rowCount) return 0;
    InsertCommentRowAt(index, RowOutputComment, "<" + comment);
    return 1;
}

int32_t CLadderProgram::DeleteRow(int32_t index) {
    if (rows.empty() || index < 0 || index >= rowCount) return 0;

    // The comment rows directly above go with the row; the normal row above
    // them loses its links down into the deleted stretch.
    int32_t s = index;
    // Walks up until a normal row stops it. With a normal row 0, comments at 1 and 2 and index 3,
    // s becomes 1 and three rows go. Row 0 loses its vertical links, which would otherwise run
    // into whatever normal row moves up. Without a normal row above, s ends at 0 if there are
    // comments, else at index.
    for (int32_t i = index - 1; i >= 0; --i) {
        CLadderRow& row = *rows[size_t(i)];
        if (row.IsComment()) {
            s = i;
            continue;
        }
        for (const auto& cell : row.cells)
            cell->verticalLink = 0;
        row.Touch();
        s = i + 1;
        break;
    }
    int32_t count = index - s + 1;
    // The size of the stored list and the step count are taken before the removals, as the
    // compiled entry may be gone afterwards. A row of a network that is not compiled leaves steps
    // at 0, so no steps are renumbered.
    size_t storedBefore = networkRanges.size();
    int32_t steps = 0;
    int32_t compiled = FindCompiledNetworkOfRow(s);
    if (compiled >= 0)
        steps =
            compiledNetworks[size_t(compiled)].lastStep - compiledNetworks[size_t(compiled)].firstStep + 1;

    // The index stays s on each pass, because the next row to remove moves up into it.
    for (int32_t k = 0; k < count; ++k)
        RemoveRowKeepingLists(s);
    // A compiled network that disappeared whole takes its steps with it.
    if (steps > 0 && networkRanges.size() == storedBefore) {
        for (CompiledNetwork& net : compiledNetworks) {
            if (net.lastRow >= s) {
                net.firstStep -= steps;
                net.lastStep -= steps;
            }
        }
    }
    for (int32_t i = s; i < rowCount; ++i) {
        cursorRow = i;
        if (rows[size_t(i)]->IsNormal()) {
            cursorRowKind = RowNormal;
            break;
        }
    }
    if (cursorRow >= rowCount) cursorRow = rowCount - 1;
    return 1;
}

void CLadderProgram::RemoveRowKeepingLists(int32_t index) {
    int32_t group = FindRowGroup(index);
    int32_t groupFirst = group >= 0 ? GetGroupFirstNormalRow(group) : -1;
    // Kind and group are read while the row still exists: the pointer TakeRowObject returns is
    // dropped, which destroys the row, and the list upkeep still needs both.
    LadderRowKind kind = rows[size_t(index)]->kind;
    TakeRowObject(index);
    UpdateNetworkRanges(index, kind);
    RemoveRowFromGroups(index, kind, groupFirst);
}

// Unlike DeleteRow, leaves the comment rows above and the links of the row before as they are.
// When the cursor stood on the removed row, it passes to the row that moved up into its place, at
// column 0 or, on a comment row, -2.
int32_t CLadderProgram::RemoveRowAt(int32_t index) {
    if (rows.empty() || index < 0 || index >= rowCount) return 0;
    RemoveRowKeepingLists(index);
    if (index == cursorRow && index < rowCount) {
        const CLadderRow& row = *rows[size_t(index)];
        cursorRow = row.rowNumber;
        cursorColumn = row.IsNormal() ? 0 : -2;
        cursorRowKind = row.kind;
    }
    if (cursorRow >= rowCount) cursorRow = rowCount - 1;
    return 1;
}

void CLadderProgram::InsertColumnInNetwork(int32_t n, int32_t column) {
    const CLadderRow* target = GetRow(n);
    if (!target || !target->IsNormal()) return;
    insertedCells.clear();
    // Kept so that a placement refused right after can take the column back.
    m_columnInsertion = {};
    m_columnInsertion.cursorColumn = cursorColumn;
    m_columnInsertion.cursorRowKind = cursorRowKind;
    // A column opened in the label column would push the labels into the
    // element columns, where the compile drops them.
    if (column < 0) return;

    // An edited network is no longer compiled.
    RowRange range;
    int32_t compiled = FindCompiledNetworkOfRow(n);
    if (compiled >= 0) {
        m_columnInsertion.uncompiled = true;
        m_columnInsertion.compiledIndex = compiled;
        // Copied before UncompileNetwork takes the entry out of the compiled list, since the steps
        // and statements in it could not be recovered from a bare row range.
        m_columnInsertion.network = compiledNetworks[size_t(compiled)];
        range = networkRanges[size_t(UncompileNetwork(compiled))];
    } else {
        int32_t stored = FindNetworkOfRow(n);
        if (stored < 0) return;
        range = networkRanges[size_t(stored)];
    }
    // The record counts from here on, even if no blank goes in below, because the network may
    // already have left the compiled list.
    m_columnInsertion.valid = true;
    if (range.firstRow < 0 || range.lastRow < range.firstRow) return;

    // The stored range can hold more than the linked piece; the column is opened in the rows
    // between start and end, which FindNetworkStartRow narrows to the piece around n.
    int32_t start = n, end = n;
    FindNetworkStartRow(0, start, end);
    int32_t lastColumn = column;
    for (int32_t r = start; r <= end && r < rowCount; ++r) {
        CLadderRow& row = *rows[size_t(r)];
        if (!row.IsNormal()) continue;
        if (row.cells.empty()) return;
        // The place is chosen per row, since a comparison contact or box must not be split and
        // each row may hold a different element at this column. A column on the head of either
        // needs no shift, as the blank then goes in front of it.
        int32_t at = column;
        int32_t after = 0;
        if (const CLadderCell* cell = row.GetCellAt(column)) {
            if (cell->kind == CellCompareMiddle || cell->kind == CellCompareEnd) {
                // Behind the end of the comparison contact.
                for (int32_t i = column + 1; i < row.CellCount(); ++i) {
                    const CLadderCell& c = *row.cells[size_t(i)];
                    if (c.kind == CellCompareEnd && c.isLast == 1) {
                        at = c.column + 1;
                        after = 1;
                        break;
                    }
                }
            } else if (column == 0 && cell->kind == CellConnector) {
                // A continued row keeps its start connector in column 0.
                at = 1;
            } else if (cell->kind == CellBoxMiddle || cell->kind == CellBoxEnd) {
                // Before the box's head.
                for (int32_t i = column + 1; i >= 0; --i) {
                    if (row.cells[size_t(i)]->kind == CellBoxHead) {
                        at = row.cells[size_t(i)]->column;
                        break;
                    }
                }
            }
        }
        insertAfterFlag = after;
        const int32_t inserted = row.InsertBlankCell(at, after);
        // One entry per normal row visited, also when the row took no blank, whereas
        // m_columnInsertion.blanks lists just the cells that went in, with the row's new cell
        // count for a later check.
        insertedCells.push_back(inserted);
        if (inserted) m_columnInsertion.blanks.push_back({r, at, after, row.CellCount()});
        lastColumn = at;
    }
    cursorColumn = lastColumn;
    cursorRowKind = RowNormal;

    // The empty last row keeps up with the widened network.
    int32_t width = GetMaxUsedColumns();
    if (width > 0 && !rows.empty()) {
        CLadderRow& last = *rows.back();
        // CellCount() - 2 is the column of the last cell, and width is that of the widest row. If
        // the piece grew from 11 to 12 cells and the last row still has 11, then at is 9, width is
        // 10, and one blank goes in at column 9. A last row that was itself widened is already at
        // width and stays.
        const int32_t at = last.CellCount() - 2;
        if (last.IsNormal() && !last.cells.empty() && at < width && last.InsertBlankCell(at, 0))
            m_columnInsertion.blanks.push_back({last.rowNumber, at, 0, last.CellCount()});
    }
}

void CLadderProgram::CopyRows(const LadderRowList& source, LadderRowList& target) {
    for (const auto& src : source)
        target.push_back(CopyRow(*src));
}

// The copy keeps the source's row number until it is inserted somewhere and renumbered. Selection
// and device comment text are working state and stay at their defaults, and each cell points to
// the new row as its owner.
std::unique_ptr<CLadderRow> CLadderProgram::CopyRow(const CLadderRow& src) {
    auto row = std::make_unique<CLadderRow>(this);
    row->rowNumber = src.rowNumber;
    row->kind = src.kind;
    if (src.kind == RowBlockComment) {
        row->blockCommentText = src.blockCommentText;
    } else if (src.kind == RowOutputComment) {
        row->outputCommentText = src.outputCommentText;
    } else {
        row->cells.reserve(src.cells.size());
        for (const auto& srcCell : src.cells) {
            auto cell = std::make_unique<CLadderCell>(row.get());
            cell->column = srcCell->column;
            cell->kind = srcCell->kind;
            cell->isLast = srcCell->isLast;
            cell->span = srcCell->span;
            cell->text = srcCell->text;
            // The full text holds what a shortened box operand stands for:
            // without it a copy would turn a MATH expression into its shown form.
            cell->fullText = srcCell->fullText;
            cell->verticalLink = srcCell->verticalLink;
            row->cells.push_back(std::move(cell));
        }
    }
    return row;
}

// The second value is a cell index, one more than the column: a mark on column 3 is stored as 4.
// Counter and pending flag start afresh, so a new mark replaces one not yet shown.
void CLadderProgram::SetErrorMark(int32_t row, int32_t cellIndex) {
    errorMarkRow = row;
    errorMarkColumn = cellIndex;
    errorMarkCounter = 0;
    errorMarkPending = 1;
}

void CLadderProgram::ConvertRowTexts() {
    // A pass that changes nothing (one that collects the texts) leaves the
    // rows and the statements untouched.
    bool changed = false;
    // Answers whether the text really changed, so that the caller touches a row just in that case;
    // changed gathers the same over the whole pass.
    const auto convert = [&changed](std::string& text) {
        std::string converted = CopyCString(text);
        if (converted == text) return false;
        text = std::move(converted);
        changed = true;
        return true;
    };
    for (auto& row : rows) {
        if ((row->kind == RowOutputComment && convert(row->outputCommentText)) ||
            (row->kind == RowBlockComment && convert(row->blockCommentText)))
            row->Touch();
    }
    for (CompiledNetwork& net : compiledNetworks) {
        for (std::string& text : net.statementTexts) {
            int32_t kind = GetStatementKind(text);
            if (kind != LineKind::Remark && kind != LineKind::ElementComment && kind != LineKind::LineComment)
                continue;
            // The mark that makes the statement a comment stays: a pass that
            // turns whole texts into tokens must still find it on the way back.
            std::string comment = text.substr(1);
            if (convert(comment)) text = text.substr(0, 1) + comment;
        }
    }
    // One note covers the whole pass, and it is given also when just the comment rows changed.
    if (changed) NoteStatementsChanged();
}

} // namespace qv
