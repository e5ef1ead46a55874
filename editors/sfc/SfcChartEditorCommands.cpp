// The chart view's editing commands: rows, columns, delete, cut, copy,
// paste and the chart check. Each changing command takes an undo snapshot
// first, does nothing while monitoring and marks the project modified. Row
// and column commands act on the cursor cell, the cell the cursor frame
// shows (a right click moves the cursor to the cell of its menu).
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCRow.h"
#include "editors/sfc/SfcChartEditor.h"
#include "editors/sfc/SfcChartViewHost.h"

#include <cstdlib>

namespace qv {

// The cursor's own row is passed to InsertRows, and 0 means success. Row 1 is refused before the
// chart is asked.
void SfcChartEditor::InsertRow() {
    if (!Editable()) return;
    m_host.TakeSnapshot();
    if (cursorRow == 1) {
        m_host.ShowMessage(SfcMessage::CannotInsertRow, true);
        return;
    }
    if (cursorRow < 1) return;
    // The highlight is cleared before the rows move. Afterwards the stored cell may hold a
    // different element, and the old one would keep its highlight.
    ClearCursorHighlight();
    if (Chart()->InsertRows(cursorRow) == 0) {
        SetCursorCell(cursorRow, cursorColumn);
        m_host.Repaint();
    } else {
        TakeCursorElement();
        m_host.ShowMessage(SfcMessage::CannotInsertRow, true);
    }
    m_host.MarkModified();
}

// Empties the cursor's row by deleting its first element again and again, until the row is gone or
// empty or a deletion is refused with 2. Elements deleted before a refusal stay deleted.
void SfcChartEditor::DeleteRow() {
    if (!Editable()) return;
    m_host.TakeSnapshot();
    const int32_t target = cursorRow;
    if (target < 1) return;
    ClearSelection();
    CSFCChart* chart = Chart();
    // The row is looked up anew on each pass, so no row pointer is held across a deletion.
    while (CSFCRow* row = chart->FindRow(target)) {
        if (row->Elements().empty()) break;
        // The column is copied first because the element that holds it is about to be deleted.
        const int32_t column = row->Elements().front()->column;
        ClearCursorHighlight();
        const int32_t result = chart->DeleteElement(target, column);
        SetCursorCell(target, column);
        if (result == 2) break;
    }
    m_host.Repaint();
    m_host.MarkModified();
}

void SfcChartEditor::InsertColumn() {
    if (!Editable()) return;
    m_host.TakeSnapshot();
    if (cursorColumn == 1) {
        m_host.ShowMessage(SfcMessage::CannotInsertColumn, true);
        return;
    }
    if (cursorColumn < 1) return;
    // As with rows, the highlight goes while the cell still names the old element; SetCursorCell
    // then takes whatever the same cell holds after the insertion.
    ClearCursorHighlight();
    Chart()->InsertColumn(cursorColumn);
    SetCursorCell(cursorRow, cursorColumn);
    m_host.Repaint();
    m_host.MarkModified();
}

// Deletes the elements of the cursor's column from row 1 down. Column 1 is refused.
void SfcChartEditor::DeleteColumn() {
    if (!Editable()) return;
    m_host.TakeSnapshot();
    const int32_t target = cursorColumn;
    if (target == 1) {
        m_host.ShowMessage(SfcMessage::CannotDeleteFirstColumn, false);
        return;
    }
    if (target < 1) return;
    ClearSelection();
    ClearCursorHighlight();
    CSFCChart* chart = Chart();
    bool refused = false;
    // A cell is tested again after each deletion until it is empty, so an element that moves into
    // it goes as well. The break leaves just the inner loop, and the refused flag ends the outer
    // one.
    for (int32_t row = 1; row <= kSfcMaxRows && !refused; ++row)
        while (chart->GetElement(row, target)) {
            if (chart->DeleteElement(row, target) == 2) {
                refused = true;
                break;
            }
        }
    TakeCursorElement();
    m_host.Repaint();
    m_host.MarkModified();
}

// Result 0 means deleted and 2 refused, which is reported as an error. The cursor element is taken
// again before the result is looked at, so a refusal gets its highlight back. Key takes the undo
// snapshot before calling this.
void SfcChartEditor::DeleteCursorElement() {
    CSFCChart* chart = Chart();
    if (!chart) return;
    ClearCursorHighlight();
    const int32_t result = chart->DeleteElement(cursorRow, cursorColumn);
    TakeCursorElement();
    if (result == 0) {
        DropStaleSelection();
        m_host.Repaint();
        NotifyFrame();
        m_host.MarkModified();
    } else if (result == 2) {
        m_host.ShowSfcError(SfcViewError::DeleteRefused);
    }
}

// Deletes by cell, not by stored pointer, because one deletion can remove or change other selected
// elements. Each pass looks for the first entry whose cell is still occupied and stops when there
// is none.
void SfcChartEditor::DeleteSelection() {
    CSFCChart* chart = Chart();
    if (!chart) return;
    ClearCursorHighlight();
    for (;;) {
        DropStaleSelection();
        auto it = selection.begin();
        while (it != selection.end() && !chart->GetElement(it->row, it->column))
            ++it;
        if (it == selection.end()) break;
        m_host.MarkModified();
        // The cell is copied out before the erase, which invalidates the iterator. Erasing before
        // deleting shortens the list on each pass, so the loop ends even if the cell stays
        // occupied.
        const int32_t row = it->row;
        const int32_t column = it->column;
        selection.erase(it);
        const int32_t result = chart->DeleteElement(row, column);
        // A failure stops the loop and leaves the remaining entries selected.
        if (result == 2 || result == 1) {
            m_host.ShowMessage(result == 2 ? SfcMessage::CannotDeleteElement : SfcMessage::DeleteFailed,
                               false);
            break;
        }
    }
    // Elements the repairs deleted leave no entry behind.
    DropStaleSelection();
    TakeCursorElement();
    m_host.Repaint();
}

// Entries for empty cells hold null, which delete accepts. Paste nulls the entries it hands to the
// chart, so those are not deleted here.
void SfcChartEditor::ClearClipboard() {
    for (SFCSelectionEntry& entry : clipboard)
        delete entry.element;
    clipboard.clear();
}

// Copies the selection, or the cursor element when nothing is selected. Empty cells are kept as
// null entries, so a paste reproduces the gaps too. The previous clipboard is dropped first, even
// if nothing new is copied.
void SfcChartEditor::Copy() {
    CSFCChart* chart = Chart();
    if (!chart) return;
    ClearClipboard();
    DropStaleSelection();
    // A step's copy carries the name the project holds for it.
    auto clone = [chart](const CSFCElement& element) {
        std::unique_ptr<CSFCElement> copy = element.Clone();
        std::string name;
        // The project's name is looked up under S plus the number, so step 3 is found as S3. When
        // the lookup fails the clone keeps its own comment.
        if (SfcKind::IsStep(element.kind) && chart->GetStepComment("S" + element.number, name))
            copy->comment = name;
        return copy.release();
    };
    if (!selection.empty()) {
        bool any = false;
        for (const SFCSelectionEntry& entry : selection) {
            CSFCElement* copy = entry.element ? clone(*entry.element) : nullptr;
            any = any || copy;
            clipboard.push_back({entry.row, entry.column, copy});
        }
        if (any) {
            // The corners may lie in either order, hence the absolute difference: anchor row 5 and
            // end row 3 give 3 rows.
            clipboardRows = std::abs(anchorRow - endRow) + 1;
            clipboardColumns = std::abs(anchorColumn - endColumn) + 1;
        } else {
            // A selection of nothing but empty cells leaves the clipboard empty, so CanPaste
            // answers false.
            ClearClipboard();
        }
    } else if (cursorElement) {
        clipboard.push_back({cursorRow, cursorColumn, clone(*cursorElement)});
        clipboardRows = clipboardColumns = 1;
    }
}

void SfcChartEditor::Cut() {
    if (!Editable()) return;
    m_host.TakeSnapshot();
    // The copies must be made before the deletion, which removes the originals from the chart.
    Copy();
    DropStaleSelection();
    if (!selection.empty()) {
        DeleteSelection();
    } else {
        CSFCChart* chart = Chart();
        ClearCursorHighlight();
        const int32_t result = chart->DeleteElement(cursorRow, cursorColumn);
        TakeCursorElement();
        if (result == 0) {
            NotifyFrame();
            m_host.MarkModified();
        } else {
            if (result == 2) m_host.ShowSfcError(SfcViewError::DeleteRefused);
            // When the single element was not deleted, its copy is dropped too, so it cannot be
            // pasted as a duplicate.
            ClearClipboard();
        }
    }
    m_host.Repaint();
}

bool SfcChartEditor::CanPaste() const {
    return Editable() && !clipboard.empty();
}

void SfcChartEditor::Paste() {
    if (!Editable()) return;
    ClearSelection();
    CSFCChart* chart = Chart();
    // The block's last row and column must fit in the chart: 3 rows pasted at row 5 end in row 7,
    // so maxRows must be at least 7.
    if (clipboard.empty() || chart->maxRows < clipboardRows + cursorRow - 1 ||
        chart->maxColumns < clipboardColumns + cursorColumn - 1) {
        m_host.ShowSfcError(SfcViewError::PasteRefused);
        return;
    }
    // The front entry is the upper left cell of the copied rectangle, even when that cell is
    // empty, so the offsets below count from the corner.
    const int32_t originRow = clipboard.front().row;
    const int32_t originColumn = clipboard.front().column;
    const SFCSelectionEntry* first = nullptr;
    for (const SFCSelectionEntry& entry : clipboard)
        if (entry.element) {
            first = &entry;
            break;
        }
    if (!first ||
        chart->CanMoveBetweenRows(first->element->GetType(), first->row, cursorRow, cursorColumn) == -1) {
        m_host.ShowSfcError(SfcViewError::PasteRefused);
        return;
    }
    // Keeps an entry's distance from the origin: copied from row 6 with origin row 4 and pasted at
    // cursor row 10, it lands in row 12.
    auto targetRow = [&](const SFCSelectionEntry& entry) {
        return std::abs(entry.row - originRow) + cursorRow;
    };
    auto targetColumn = [&](const SFCSelectionEntry& entry) {
        return std::abs(entry.column - originColumn) + cursorColumn;
    };
    // Nothing lands in the rows of a block node, where the tools place
    // nothing either: the block list would drop it.
    std::vector<SfcPastedCell> cells;
    cells.reserve(clipboard.size());
    for (const SFCSelectionEntry& entry : clipboard)
        cells.push_back(
            {targetRow(entry), targetColumn(entry), entry.element ? entry.element->GetType() : -1});
    if (!chart->PasteRespectsNodeRows(cells)) {
        m_host.ShowSfcError(SfcViewError::PasteRefused);
        return;
    }
    // Only a paste that goes in is an undo step.
    m_host.TakeSnapshot();
    ClearCursorHighlight();
    for (SFCSelectionEntry& entry : clipboard) {
        const int32_t row = targetRow(entry);
        const int32_t column = targetColumn(entry);
        // The target cell is cleared for null entries as well, so the pasted rectangle replaces
        // what was there, gaps included.
        chart->DeleteElementAt(row, column);
        if (entry.element) {
            entry.element->column = column;
            // Ownership passes to the chart here. The entry is nulled right after so that
            // ClearClipboard cannot delete the same element.
            chart->PasteElement(std::unique_ptr<CSFCElement>(entry.element), row, column);
            entry.element = nullptr;
        }
    }
    // The copies themselves went into the chart, so a second paste needs a new copy or cut.
    clipboard.clear();
    SetCursorCell(cursorRow, cursorColumn);
    m_host.Repaint();
    m_host.MarkModified();
}

// Returns -1 without a chart as well as after a passed check. On failure the cursor goes straight
// to the reported cell, without a block commit or the keyboard limits.
int32_t SfcChartEditor::CheckChart() {
    CSFCChart* chart = Chart();
    if (!chart || chart->Compile()) return -1;
    const SfcErrorSlot slot = chart->errorSlot;
    SetCursorCell(slot.row, slot.column);
    m_host.Repaint();
    return slot.code;
}

} // namespace qv
