#include "editors/ladder/LadderClipboard.h"
#include "editors/ladder/LadderTrailingRows.h"

#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderEditListener.h"
#include "editors/ladder/LadderClipboardFile.h"
#include "platform/ByteString.h"

#include <algorithm>
#include <cctype>

namespace qv {

namespace {

// The row is a block comment, which heads the network below it.
bool HeadsNetwork(const CLadderProgram& program, int32_t row) {
    const CLadderRow* at = program.GetRow(row);
    return at && at->kind == RowBlockComment;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A pointer or interrupt label: P or I, then a digit, or a letter A-D and a digit.
bool IsLabelText(const std::string& text) {
    if (text.size() < 2 || (text[0] != 'P' && text[0] != 'I')) return false;
    if (IsDigit(text[1])) return true;
    return text[1] >= 'A' && text[1] <= 'D' && text.size() >= 3 && IsDigit(text[2]);
}

// A cell that is not the last cell of a comparison contact or box.
bool IsOpenMultiCell(const CLadderCell& cell) {
    switch (cell.kind) {
    case CellCompareHead:
    case CellCompareMiddle:
    case CellBoxHead:
    case CellBoxMiddle:
        return true;
    case CellCompareEnd:
    case CellBoxEnd:
        return cell.isLast == 0;
    default:
        return false;
    }
}

bool IsOutputKind(LadderCellKind kind) {
    return kind >= CellCoil && kind <= CellSingleInstruction;
}

// The comment of a comment row without its "* " or "<".
std::string RowCommentText(const CLadderRow& row) {
    const std::string& text = row.kind == RowBlockComment ? row.blockCommentText : row.outputCommentText;
    return text.empty() ? std::string() : Trim(std::string_view(text).substr(1));
}

ClipItemKind ItemKindOfRow(LadderRowKind kind) {
    if (kind == RowBlockComment) return ClipItemKind::BlockComment;
    if (kind == RowOutputComment) return ClipItemKind::OutputComment;
    return ClipItemKind::Cell;
}

// The link at the right edge of a column: it is kept on the cell to its right.
int32_t LinkRightOf(const CLadderRow& row, int32_t column) {
    return row.LinkAt(column + 2);
}
void SetLinkRightOf(CLadderRow& row, int32_t column, int32_t link) {
    if (CLadderCell* right = row.GetCellAt(column + 1)) right->verticalLink = link;
}

// The records grouped by their source row, in record order.
std::vector<std::vector<const ClipRecord*>> SourceRows(const ClipRecordList& records) {
    std::vector<std::vector<const ClipRecord*>> groups;
    for (size_t i = 0; i < records.size(); ++i) {
        if (i == 0 || records[i].row != records[i - 1].row) groups.emplace_back();
        groups.back().push_back(&records[i]);
    }
    return groups;
}

// No element, link or comment among the records: pasting them would only
// empty the cells they land on.
bool HoldsNothing(const ClipRecordList& records) {
    return std::all_of(records.begin(), records.end(), [](const ClipRecord& r) {
        return r.kind == ClipItemKind::Cell && (!r.cell || r.cell->kind == CellEmpty) && r.link == 0;
    });
}

// Whole rows, copied from the label column, with an element among them:
// what may take the place of whole networks. Cells from part of a row, or
// rows of empty cells and lines, would leave a network in part or none.
bool HoldsWholeRowsWithElement(const ClipRecordList& records) {
    bool fromLabelColumn = false;
    bool element = false;
    for (const ClipRecord& r : records) {
        if (r.kind != ClipItemKind::Cell || !r.cell) continue;
        if (r.column < 0) fromLabelColumn = true;
        if (r.cell->kind != CellEmpty && r.cell->kind != CellHorizontalLine) element = true;
    }
    return fromLabelColumn && element;
}

bool HoldsCells(const std::vector<const ClipRecord*>& group) {
    return std::any_of(group.begin(), group.end(),
                       [](const ClipRecord* r) { return r->kind == ClipItemKind::Cell && r->cell; });
}

struct CellExtent {
    bool any = false;
    int32_t leftmost = 0;
    int32_t rightmost = 0;
    int32_t Width() const { return any ? rightmost - leftmost + 1 : 0; }
};

CellExtent ExtentOf(const ClipRecordList& records) {
    CellExtent e;
    for (const ClipRecord& r : records) {
        if (r.kind != ClipItemKind::Cell || !r.cell) continue;
        e.leftmost = e.any ? std::min(e.leftmost, r.column) : r.column;
        e.rightmost = e.any ? std::max(e.rightmost, r.column) : r.column;
        e.any = true;
    }
    return e;
}

const ClipRecord* LastCellOf(const std::vector<const ClipRecord*>& group) {
    for (auto it = group.rbegin(); it != group.rend(); ++it)
        if ((*it)->kind == ClipItemKind::Cell && (*it)->cell) return *it;
    return nullptr;
}
const ClipRecord* FirstCellOf(const std::vector<const ClipRecord*>& group) {
    for (const ClipRecord* r : group)
        if (r->kind == ClipItemKind::Cell && r->cell) return r;
    return nullptr;
}

bool CellSelectedAt(const CLadderProgram& program, int32_t row, int32_t column) {
    const CLadderRow* r = program.GetRow(row);
    const CLadderCell* cell = r && r->IsNormal() ? r->GetCellAt(column) : nullptr;
    return cell && cell->selected != 0;
}

int32_t SelectedCellsInRow(const CLadderRow& row) {
    int32_t n = 0;
    for (const auto& cell : row.cells)
        n += cell->selected != 0 ? 1 : 0;
    return n;
}

// Empties every non-empty cell from 'column' over 'count' columns of the row
// with number rowNumber (which moves up when an output comment above goes
// with an output element). Returns the row's number afterwards.
int32_t ClearCells(CLadderProgram& program, int32_t rowNumber, int32_t column, int32_t count) {
    for (int32_t c = column; c < column + count; ++c) {
        CLadderRow* row = program.GetRow(rowNumber);
        if (!row || !row->IsNormal()) break;
        const CLadderCell* cell = row->GetCellAt(c);
        if (!cell || cell->kind == CellEmpty) continue;
        row->ClearElementAt(c);
        rowNumber = row->rowNumber;
    }
    return rowNumber;
}

// The rows the selection lists, each once, top down.
std::vector<int32_t> ListedRows(const LadderSelectionItems& selection, bool normalOnly) {
    std::vector<int32_t> rows;
    for (const LadderSelectionItem& item : selection)
        if (!normalOnly || item.rowKind == RowNormal) rows.push_back(item.row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Every normal row of the network of each of the rows (sorted) is among
// them: rows written or replaced whole leave no network in part.
bool HoldsWholeNetworks(const CLadderProgram& program, const std::vector<int32_t>& normalRows) {
    for (const int32_t r : normalRows) {
        const int32_t group = program.FindRowGroup(r);
        if (group < 0) return false;
        const RowRange& range = program.rowGroups[size_t(group)];
        for (int32_t k = range.firstRow; k <= range.lastRow; ++k) {
            const CLadderRow* row = program.GetRow(k);
            if (row && row->IsNormal() && !std::binary_search(normalRows.begin(), normalRows.end(), k))
                return false;
        }
    }
    return true;
}

} // namespace

LadderClipboard::LadderClipboard(std::string filePath) : clipboardFilePath(std::move(filePath)) {}

bool LadderClipboard::HasClipboardFile() const {
    return LadderClipboardFileExists(clipboardFilePath);
}

bool LadderClipboard::ValidateSelection(CLadderProgram& program, const LadderSelectionItems& selection) {
    if (selection.empty()) return false;
    if (selection.size() == 1) {
        selectedColumnCount = selectedRowCount = 1;
        return true;
    }
    auto refuse = [&program] {
        program.RefuseEdit(nullptr, kLadderErrorBadSelection);
        return false;
    };
    const int32_t lastRow = program.rowCount - 1;
    for (const LadderSelectionItem& item : selection)
        if (item.row >= lastRow) return refuse();

    const LadderSelectionItem* first = nullptr;
    const LadderSelectionItem* last = nullptr;
    for (const LadderSelectionItem& item : selection) {
        if (item.rowKind != RowNormal) continue;
        if (!first) first = &item;
        last = &item;
    }
    if (!first || !CellSelectedAt(program, first->row, first->column) ||
        !CellSelectedAt(program, last->row, last->column))
        return refuse();
    if (SelectedCellsInRow(*program.GetRow(first->row)) != SelectedCellsInRow(*program.GetRow(last->row)))
        return refuse();

    int32_t distinctRows = 0;
    for (size_t i = 0; i < selection.size(); ++i)
        if (i == 0 || selection[i].row != selection[i - 1].row) ++distinctRows;
    int32_t perRow = -1;
    const int32_t firstRow = selection.front().row;
    for (int32_t r = firstRow; r < firstRow + distinctRows; ++r) {
        const CLadderRow* row = program.GetRow(r);
        if (!row || !row->IsNormal()) continue;
        const auto n = int32_t(std::count_if(selection.begin(), selection.end(),
                                             [r](const LadderSelectionItem& item) { return item.row == r; }));
        if (perRow >= 0 && n != perRow) return refuse();
        perRow = n;
    }
    if (perRow <= 0) return refuse();
    selectedColumnCount = perRow;
    selectedRowCount = distinctRows;
    return true;
}

bool LadderClipboard::HasItemAtCursor(const CLadderProgram& program) {
    const CLadderRow* row = program.GetRow(program.cursorRow);
    if (!row) return false;
    if (row->IsComment()) return true;
    if (row->cells.empty() || !row->GetCellAt(program.cursorColumn)) return false;
    const CLadderCell* head = row->GetCellAt(program.ElementHeadColumn(*row, program.cursorColumn));
    return head && head->kind != CellEmpty;
}

bool LadderClipboard::CopyAtCursor(CLadderProgram& program, ClipRecordList& copied) {
    // An empty cell (the step-number cell of a row without a label, say) is
    // nothing to copy: its paste would only blank the cell it lands on.
    if (!HasItemAtCursor(program)) return false;
    const CLadderRow* row = program.GetRow(program.cursorRow);
    if (row->IsComment()) {
        // The whole comment is copied whatever its length.
        ClipRecord record;
        record.row = row->rowNumber;
        record.kind = ItemKindOfRow(row->kind);
        record.column = row->kind == RowOutputComment ? 0 : -1;
        record.text = RowCommentText(*row);
        copied.push_back(std::move(record));
        return true;
    }
    // A comparison contact or box is copied whole from its head, wherever
    // in it the cursor stands, so that a paste never makes a broken element.
    const int32_t head = program.ElementHeadColumn(*row, program.cursorColumn);
    const CLadderCell* cell = row->GetCellAt(head);
    const int32_t count = (cell->kind == CellCompareHead || cell->kind == CellBoxHead) ? cell->span : 1;
    for (int32_t i = 0; i < count; ++i) {
        const CLadderCell* part = row->GetCellAt(head + i);
        if (!part) break;
        ClipRecord record;
        record.row = row->rowNumber;
        record.column = head + i;
        record.cell = MakeClipCell(*part);
        copied.push_back(std::move(record));
    }
    selectedRowCount = 1;
    selectedColumnCount = int32_t(copied.size());
    return !copied.empty();
}

bool LadderClipboard::CopySelection(CLadderProgram& program, const LadderSelectionItems& selection) {
    tookNothing = false;
    ClipRecordList copied;
    if (!selection.empty()) {
        if (!ValidateSelection(program, selection)) return false;
        for (const LadderSelectionItem& item : selection) {
            ClipRecord record;
            record.row = item.row;
            record.column = item.column;
            record.kind = ItemKindOfRow(item.rowKind);
            if (record.kind == ClipItemKind::Cell) {
                const CLadderRow* row = program.GetRow(item.row);
                const CLadderCell* cell =
                    item.cell ? item.cell : (row ? row->GetCellAt(item.column) : nullptr);
                if (!cell) continue;
                record.cell = MakeClipCell(*cell);
                record.cell->column = item.column;
                record.link = row && row->IsNormal() ? LinkRightOf(*row, item.column) : 0;
            } else {
                record.text = item.text;
            }
            copied.push_back(std::move(record));
        }
    } else if (!CopyAtCursor(program, copied)) {
        tookNothing = true;
        return false;
    }
    // Empty cells without a link (a step number clicked, say) are nothing:
    // the clipboard keeps what it held.
    if (copied.empty() || HoldsNothing(copied)) {
        tookNothing = true;
        return false;
    }
    if (!WriteLadderClipboardFile(clipboardFilePath, copied)) return false;
    clipboardRows = std::move(copied);
    return true;
}

void LadderClipboard::DeleteCopiedAtCursor(CLadderProgram& program, const ClipRecordList& copied) {
    const std::vector<const CLadderRow*> trailing = TrailingCommentRows(program);
    LadderEditScope scope(program);
    for (const ClipRecord& record : copied) {
        if (record.kind != ClipItemKind::Cell) {
            program.RemoveRowAt(record.row);
            continue;
        }
        ClearCells(program, record.row, record.column, 1);
    }
    RemoveTrailingCommentRows(program, trailing);
}

bool LadderClipboard::CutSelection(CLadderProgram& program, const LadderSelectionItems& selection) {
    // Only what this copy took is deleted: a copy that took nothing, or
    // whose file could not be written, deletes nothing.
    if (!CopySelection(program, selection)) return false;
    if (!selection.empty()) return DeleteSelection(program, selection);
    DeleteCopiedAtCursor(program, clipboardRows);
    return true;
}

bool LadderClipboard::DeleteSelection(CLadderProgram& program, const LadderSelectionItems& selection) {
    if (selection.empty() || !ValidateSelection(program, selection)) return false;
    bool anyCell = false;
    int32_t leftmost = 0;
    for (const LadderSelectionItem& item : selection) {
        if (item.rowKind != RowNormal) continue;
        leftmost = anyCell ? std::min(leftmost, item.column) : item.column;
        anyCell = true;
    }
    // Only the comment rows that were at the end before go at the end: a
    // comment the selection leaves out (above the rows, or between them in
    // a block of cells) stays, since the copy did not take it.
    const std::vector<const CLadderRow*> trailing = TrailingCommentRows(program);
    LadderEditScope scope(program);
    // Top down: every row removed above moves the listed rows below it up.
    int32_t removed = 0;
    for (const int32_t listed : ListedRows(selection, false)) {
        const int32_t r = listed - removed;
        CLadderRow* row = program.GetRow(r);
        if (!row) break;
        if (row->IsComment()) {
            program.RemoveRowAt(r);
            ++removed;
            continue;
        }
        if (!anyCell) continue;
        // An output element takes its comment row above along.
        const int32_t after = ClearCells(program, r, leftmost, selectedColumnCount);
        removed += r - after;
        row = program.GetRow(after);
        for (int32_t c = leftmost; row && c < leftmost + selectedColumnCount - 1; ++c)
            if (LinkRightOf(*row, c)) row->ClearVerticalLink(c);
    }
    RemoveTrailingCommentRows(program, trailing);
    return true;
}

bool LadderClipboard::CheckPasteFits(CLadderProgram& program, LadderPasteMode mode, int32_t& pasteColumn) {
    const bool insertMode = mode != LadderPasteMode::Overwrite;
    auto refuse = [&program] {
        program.RefuseEdit(nullptr, kLadderErrorPasteDoesNotFit);
        return false;
    };
    const auto groups = SourceRows(clipboardRows);
    const CellExtent extent = ExtentOf(clipboardRows);
    const int32_t width = extent.Width();
    const CLadderRow* cursorRow = program.GetRow(program.cursorRow);
    if (!cursorRow) return false;
    // The pasted cells must end within the widest program the block reader takes.
    if (pasteColumn + width > kMaxLadderColumns) return refuse();

    for (int32_t round = 0; round <= kMaxLadderColumns + 2; ++round) {
        for (const auto& group : groups) {
            int32_t position = 0;
            for (const ClipRecord* r : group) {
                if (r->kind != ClipItemKind::Cell || !r->cell) continue;
                if (r->column == -1 && IsLabelText(r->cell->text) && pasteColumn != -1) return refuse();
                if (r->cell->kind == CellConnector && r->column == 0 && width > 0 &&
                    (position + pasteColumn) % width != 0)
                    return refuse();
                ++position;
            }
        }
        if (cursorRow->IsComment() && mode != LadderPasteMode::InsertBeforeAnyRow) return refuse();

        // The rows that take the source rows must have cells.
        for (size_t k = 0; k < groups.size(); ++k) {
            const CLadderRow* row = program.GetRow(program.cursorRow + int32_t(k));
            if (!row) break;
            if (row->IsNormal() && row->cells.empty()) return false;
        }

        bool moved = false;
        int32_t target = program.cursorRow;
        for (const auto& group : groups) {
            if (!HoldsCells(group) || moved) continue;
            while (program.GetRow(target) && program.GetRow(target)->IsComment())
                ++target;
            const CLadderRow* row = program.GetRow(target++);
            if (!row) break; // rows appended at the end take any block
            // A network the ladder cannot draw takes no cells; in insert mode
            // the cells go into new rows above it.
            if (!insertMode && program.RefusedOnUndrawnRow(*program.GetRow(row->rowNumber))) return false;
            const int32_t lastColumn = row->CellCount() - 2;
            const int32_t endColumn = pasteColumn + width - 1;
            const ClipRecord* srcFirst = FirstCellOf(group);
            const ClipRecord* srcLast = LastCellOf(group);
            const LadderCellKind lastKind = srcLast->cell->kind;
            if (pasteColumn != -1 && endColumn > lastColumn) return refuse();
            if (lastKind == CellConnector) {
                if (srcLast->column == 0 && pasteColumn != 0) return refuse();
                if (srcLast->column != 0 && endColumn != lastColumn) return refuse();
            }
            if (pasteColumn == -1 && width >= 2 && width < row->CellCount()) return refuse();
            if (const CLadderCell* at = row->GetCellAt(pasteColumn)) {
                if (at->kind == CellCompareMiddle || at->kind == CellCompareEnd ||
                    at->kind == CellBoxMiddle || at->kind == CellBoxEnd)
                    return refuse();
            }
            // Links from the row above may not drop into a pasted box.
            auto linksIntoBox = [&](int32_t boxEnd, int32_t span) {
                const CLadderRow* above = program.GetRow(row->rowNumber - 1);
                if (!above || !above->IsNormal()) return false;
                for (int32_t c = boxEnd - span + 1; c < boxEnd; ++c)
                    if (LinkRightOf(*above, c)) return true;
                return false;
            };
            const int32_t boxSpan = width;
            if (pasteColumn == -1) {
                const LadderCellKind firstKind = srcFirst->cell->kind;
                if (firstKind != CellEmpty && firstKind != CellLabel) return refuse();
                if (width >= 2) {
                    if (lastKind != CellEmpty && lastKind != CellCoil && lastKind != CellInvertedCoil &&
                        lastKind != CellSingleInstruction && lastKind != CellConnector &&
                        lastKind != CellBoxEnd)
                        return refuse();
                    if (lastKind == CellBoxEnd && linksIntoBox(endColumn, boxSpan)) return refuse();
                }
            } else {
                if (const CLadderCell* end = row->GetCellAt(endColumn)) {
                    const LadderCellKind k = end->kind;
                    if (k == CellCompareHead || k == CellCompareMiddle || k == CellBoxHead ||
                        k == CellBoxMiddle || (k == CellBoxEnd && !end->isLast))
                        return refuse();
                    if (k == CellBoxEnd && !IsOutputKind(lastKind)) return refuse();
                    if ((k == CellCoil || k == CellInvertedCoil || k == CellSingleInstruction) &&
                        (lastKind == CellHorizontalLine ||
                         (lastKind >= CellOpenContact && lastKind <= CellInverter)))
                        return refuse();
                }
                if (IsOutputKind(lastKind) && lastKind != CellBoxHead && lastKind != CellBoxMiddle &&
                    endColumn < lastColumn) {
                    // The output element must land in the output column.
                    pasteColumn += lastColumn - endColumn;
                    moved = true;
                    continue;
                }
                if (lastKind == CellBoxEnd && linksIntoBox(endColumn, boxSpan)) return refuse();
            }
        }
        if (moved) continue;

        if (clipboardRows.back().kind == ClipItemKind::BlockComment) {
            const auto cellRows = int32_t(
                std::count_if(groups.begin(), groups.end(), [](const auto& g) { return HoldsCells(g); }));
            const int32_t lastTarget = insertMode ? program.cursorRow : program.cursorRow + cellRows - 1;
            if (lastTarget >= program.rowCount - 2) return refuse();
        }
        if (mode == LadderPasteMode::Overwrite && pasteColumn == -1 && width >= 2) {
            // Whole rows written over the rows from the cursor on (comment
            // rows passed over, rows added before the trailing row written
            // over nothing) must take whole networks.
            std::vector<int32_t> written;
            int32_t row = program.cursorRow;
            for (const auto& group : groups) {
                if (!HoldsCells(group)) continue;
                while (program.GetRow(row) && program.GetRow(row)->IsComment())
                    ++row;
                if (row >= program.rowCount - 1) break;
                written.push_back(row++);
            }
            if (!HoldsWholeNetworks(program, written)) return refuse();
        }
        return true;
    }
    return refuse();
}

bool LadderClipboard::ReadClipboard() {
    std::string error;
    return ReadLadderClipboardFile(clipboardFilePath, clipboardRows, &error,
                                   pasteCodePage ? std::optional<CodePage>(pasteCodePage()) : std::nullopt) &&
           !HoldsNothing(clipboardRows);
}

bool LadderClipboard::PasteClipboard(CLadderProgram& program, bool insertMode) {
    if (!ReadClipboard()) return false;
    int32_t pasteColumn = program.cursorColumn;
    // On the step-number column, where Home puts the cursor, a block must
    // cover the row; cells copied from the rungs that fit in the row from
    // column 0 paste as from column 0. Whole rows, copied down the
    // step-number column, paste at the row clicked whichever of its cells
    // was clicked.
    const CellExtent extent = ExtentOf(clipboardRows);
    const CLadderRow* cursorRow = program.GetRow(program.cursorRow);
    if (extent.any && cursorRow) {
        if (pasteColumn == -1 && extent.leftmost >= 0 && extent.Width() < cursorRow->CellCount())
            pasteColumn = 0;
        else if (pasteColumn >= 0 && extent.leftmost == -1 && extent.Width() >= cursorRow->CellCount())
            pasteColumn = -1;
    }
    return PasteBuffer(program, insertMode ? LadderPasteMode::Insert : LadderPasteMode::Overwrite,
                       pasteColumn);
}

bool LadderClipboard::PasteOverRows(CLadderProgram& program, const LadderSelectionItems& selection) {
    auto refuse = [&program] {
        program.RefuseEdit(nullptr, kLadderErrorPasteDoesNotFit);
        return false;
    };
    // The trailing row stays last whatever the drag took: the rows go in
    // before it.
    LadderSelectionItems listed;
    for (const LadderSelectionItem& item : selection) {
        const CLadderRow* row = program.GetRow(item.row);
        if (!row || row->kind != item.rowKind) return false;
        if (item.row < program.rowCount - 1) listed.push_back(item);
    }
    const std::vector<int32_t> normalRows = ListedRows(listed, true);
    // The listed rows, kept by their objects: the pasted rows go in first.
    std::vector<const CLadderRow*> replaced;
    for (const int32_t r : ListedRows(listed, false))
        replaced.push_back(program.GetRow(r));
    if (!HoldsWholeNetworks(program, normalRows)) return refuse();
    if (!ReadClipboard()) return false;
    if (!HoldsWholeRowsWithElement(clipboardRows)) return refuse();
    const CellExtent extent = ExtentOf(clipboardRows);

    // The pasted rows go in below the last selected normal row, before
    // whatever row follows it (a comment heading the next network, say),
    // so that no comment row above or below moves them elsewhere; whole
    // rows from the label column, other cells from column 0.
    const int32_t savedRow = program.cursorRow;
    const int32_t savedColumn = program.cursorColumn;
    const LadderRowKind savedKind = program.cursorRowKind;
    const int32_t pasteColumn = extent.any && extent.leftmost >= 0 ? 0 : -1;
    program.cursorRow = normalRows.empty() ? program.rowCount - 1 : normalRows.back() + 1;
    program.cursorColumn = pasteColumn;
    program.cursorRowKind = program.GetRow(program.cursorRow)->kind;
    LadderEditScope scope(program);
    if (!PasteBuffer(program, LadderPasteMode::InsertBeforeAnyRow, pasteColumn)) {
        program.cursorRow = savedRow;
        program.cursorColumn = savedColumn;
        program.cursorRowKind = savedKind;
        return false;
    }
    // Bottom up, so that the rows still to go keep their numbers. The
    // cursor, on the last pasted row, moves up with the rows that go above it.
    std::vector<int32_t> numbers;
    for (const CLadderRow* row : replaced)
        numbers.push_back(row->rowNumber);
    std::sort(numbers.rbegin(), numbers.rend());
    const int32_t cursorRow =
        program.cursorRow - int32_t(std::count_if(numbers.begin(), numbers.end(),
                                                  [&program](int32_t r) { return r < program.cursorRow; }));
    for (const int32_t r : numbers)
        program.RemoveRowAt(r);
    program.cursorRow = cursorRow;
    program.NoteRelayout();
    return true;
}

bool LadderClipboard::PasteBuffer(CLadderProgram& program, LadderPasteMode mode, int32_t pasteColumn) {
    if (!CheckPasteFits(program, mode, pasteColumn)) return false;
    const bool insertMode = mode != LadderPasteMode::Overwrite;

    const CellExtent extent = ExtentOf(clipboardRows);
    const auto groups = SourceRows(clipboardRows);
    const int32_t width = extent.Width();
    const int32_t cellsNeeded = width + 1 + pasteColumn;

    LadderEditScope scope(program);
    int32_t target = program.cursorRow;
    if (insertMode) {
        for (const auto& group : groups) {
            if (!HoldsCells(group) || !program.InsertRow(target)) continue;
            target = program.cursorRow;
        }
    }
    const int32_t firstTarget = target;
    int32_t lastTarget = target;
    // The source row of the group just pasted when it held cells.
    int32_t cellsSourceRow = -1;
    for (const auto& group : groups) {
        const bool cells = HoldsCells(group);
        if (cells) {
            while (program.GetRow(target) && program.GetRow(target)->IsComment())
                ++target;
            // The trailing row stays last: rows pasted there go before it.
            if (target >= program.rowCount - 1) target = program.InsertRowBeforeTrailing();
        }
        CLadderRow* row = program.GetRow(target);
        if (!row) break;
        if (cells) {
            while (row->CellCount() < cellsNeeded)
                row->AppendEmptyCell();
        }
        const int32_t lastColumn = row->CellCount() - 2;
        std::vector<std::string> heldBlockComments;
        int32_t column = pasteColumn;
        for (const ClipRecord* record : group) {
            if (record->kind == ClipItemKind::BlockComment) {
                heldBlockComments.push_back(record->text);
                break;
            }
            if (record->kind == ClipItemKind::OutputComment) {
                if (cellsSourceRow >= 0 && record->row == cellsSourceRow - 1) {
                    // The comment of the output element just pasted (it is
                    // listed after its cell): it goes back above that row.
                    program.InsertOutputComment(lastTarget++, Trim(record->text));
                    ++target;
                    break;
                }
                if (groups.size() == 1) {
                    // A single pasted output comment replaces the one at or above the target.
                    if (row->kind == RowOutputComment) {
                        program.RemoveRowAt(target);
                    } else if (target > 0 && program.GetRow(target - 1)->kind == RowOutputComment) {
                        program.RemoveRowAt(--target);
                    }
                }
                program.InsertOutputComment(std::min(target, program.rowCount - 1), Trim(record->text));
                lastTarget = target++;
                break;
            }
            CLadderCell* cell = row->GetCellAt(column);
            if (!cell || !record->cell) {
                ++column;
                continue;
            }
            const int32_t linkBefore = column < lastColumn ? LinkRightOf(*row, column) : 0;
            cell->CopyElementFrom(*record->cell);
            cell->commentText.clear();
            cell->selected = 0;
            if (IsOutputKind(cell->kind) && target > 0 &&
                program.GetRow(target - 1)->kind == RowOutputComment) {
                program.RemoveRowAt(--target);
                row = program.GetRow(target);
            }
            int32_t link = record->link;
            if (IsOpenMultiCell(*cell)) link = 0;
            if (column < lastColumn) SetLinkRightOf(*row, column, link);
            if (cell->kind == CellConnector && record->column == 0) row->SetConnectorCell(cell->text, column);
            if (link && !linkBefore && HeadsNetwork(program, target + 1)) {
                // A link hanging over the block comment that heads the
                // network below joins no network; the row groups, which
                // follow the drawn links, take the link in.
                program.CommitRowEdit(target, 0, 0, 1, 0, 0);
                program.SetEditFlags(1, 0, 0, 0, 0);
                program.UpdateRowGroups(target);
            } else {
                program.CommitRowEdit(target, link && !linkBefore, !link && linkBefore, 1, 0, 0);
            }
            ++column;
        }
        cellsSourceRow = cells ? group.front()->row : -1;
        if (cells) {
            lastTarget = target;
            ++target;
        }
        for (const std::string& text : heldBlockComments) {
            // A comment heads the rows pasted after it: at the trailing row
            // it goes above a new row of its own, which the next rows take,
            // since no row may come in between a comment and its network.
            if (target >= program.rowCount - 1) target = program.InsertRowBeforeTrailing();
            program.InsertBlockCommentAtRow(target, Trim(text));
            ++target;
        }
    }
    // A row pasted above the trailing row had its links committed before
    // the row below it came in: its network takes in the rows its links
    // reach now, as for links set on rows already in place. The row above
    // the paste (two, when an output comment above it went) is included.
    program.JoinNetworksLinkedDown(firstTarget - 2, lastTarget);
    program.NoteRelayout();
    if (CLadderRow* row = program.GetRow(lastTarget)) {
        program.cursorRow = lastTarget;
        program.cursorColumn = row->IsNormal() ? pasteColumn + std::max(width, 1) - 1 : -2;
        program.cursorRowKind = row->kind;
    }
    // Rows widened for the paste widen the others too, as reading the saved
    // program would, so the program is the same after saving and reopening.
    program.ResizeRowsToColumns();
    program.maxColumns = std::max(program.maxColumns, program.GetMaxUsedColumns() + 1);
    return true;
}

} // namespace qv
