/*
 * Turns the grid selection of the IL editor into blocks of program rows and inserts, deletes,
 * copies, cuts or pastes them. Copy, cut and delete widen the selection to whole statements with
 * their comments and map it to an inclusive row range; delete first handles a lone output comment
 * separately. Insert and paste look for the item that heads the selected unit instead. Program and
 * grid are updated separately, so a command reads step, row and start item while both still agree,
 * changes the program, and then has RefreshList rebuild the grid from that item.
 */
#include "editors/il/ILRowCommands.h"

#include "core/il/CBooleanProgram.h"
#include "core/services/ResourceStrings.h"
#include "editors/il/ILCommandState.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILEditorHost.h"
#include "editors/il/ILViewCommands.h"
#include "platform/ByteString.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <vector>

namespace qv {
namespace {

// Block comments are left out because they do not belong to the statement above them; the
// selection is not widened across them as part of a unit.
bool IsUnitComment(int32_t kind) {
    return kind == BoolRowDeviceComment || kind == BoolRowOutputComment;
}

} // namespace

ILRowCommands::ILRowCommands(ILEditor& editor) : m_editor(editor) {}

// Goes from item to row and back, which lands on the row's first item. If that gives a negative
// item or one below the starting point, the item itself is returned.
int32_t ILRowCommands::FirstItemOfRow(int32_t item) const {
    const int32_t first = m_editor.RowToItem(m_editor.ItemToRow(item));
    return first >= 0 && first <= item ? first : item;
}

// Widens downward first, then upward. With a statement at item 4 and its device comments at 5 and
// 6, selecting only item 5 adds 6 below it and then 4 above it, giving 4 to 6. The host is told
// even if dropping the end item left nothing selected.
void ILRowCommands::ExtendSelectionToStatements() {
    ILGridSelection& selection = m_editor.Selection();
    if (selection.Selected().empty()) return;
    // The end item is never part of a block; what is selected above it is.
    int32_t last = m_editor.LastSelected();
    while (last >= 0 && m_editor.GetItemRowKind(last) == 0) {
        selection.Deselect(last);
        last = m_editor.LastSelected();
    }
    if (last >= 0) {
        const int32_t kind = m_editor.GetItemRowKind(last);
        if (kind == BoolRowStatement || kind == BoolRowDeviceComment)
            for (int32_t item = last + 1;
                 item < m_editor.ItemCount() && IsUnitComment(m_editor.GetItemRowKind(item)); ++item)
                selection.Select(item);
        // Safe to read without a check for -1, since the last selected item was found to exist
        // just before.
        const int32_t first = m_editor.FirstSelected();
        if (IsUnitComment(m_editor.GetItemRowKind(first)))
            for (int32_t item = first - 1; item >= 0; --item) {
                selection.Select(item);
                if (m_editor.GetItemRowKind(item) == BoolRowStatement) break;
            }
    }
    m_editor.Host().SelectionChanged();
}

// With comments hidden the items are statements, so the first selected one already heads its unit.
// With comments shown, a device or output comment leads up to its statement, or to item 0 if there
// is none above, so new rows never split a unit.
int32_t ILRowCommands::GetInsertItem() const {
    const int32_t first = m_editor.FirstSelected();
    if (first < 0 || m_editor.Grid().CommentsShown() == 0) return first;
    const int32_t kind = m_editor.GetItemRowKind(first);
    if (IsUnitComment(kind)) {
        for (int32_t item = first - 1; item >= 0; --item)
            if (m_editor.GetItemRowKind(item) == BoolRowStatement) return item;
        return 0;
    }
    if (kind == BoolRowBlockComment) return FirstItemOfRow(first);
    return first;
}

// Scans down from the item to the next statement, because a row inserted before a comment takes
// the step of the statement that follows it. A negative item starts the scan at 0. With no
// statement left, the last item's step is used, or 0 for an empty grid.
int32_t ILRowCommands::GetStepAtItem(int32_t item) const {
    const int32_t count = m_editor.ItemCount();
    for (int32_t i = item < 0 ? 0 : item; i < count; ++i) {
        const std::string step = m_editor.CellText(i, 0);
        // Statement items: a step number and an instruction. Comment items
        // leave column 0 empty or start it with the line comment's '*'.
        if (step.empty() || step == " " || step.starts_with('*') || m_editor.CellText(i, 1).empty()) continue;
        return AtoI(step);
    }
    return count > 0 ? m_editor.StepOfItem(count - 1) : 0;
}

// Both ends are inclusive, and callers may use them only when the result is true, since they can
// be written before a false return. With comments shown, the last row is clamped to the program's
// last row, so a selection that lies wholly beyond it yields false.
bool ILRowCommands::SelectionRange(int32_t& first, int32_t& last) const {
    const CBooleanProgram* program = m_editor.Program();
    const int32_t firstItem = m_editor.FirstSelected();
    if (!program || firstItem < 0) return false;
    const int32_t lastItem = m_editor.LastSelected();
    if (m_editor.Grid().CommentsShown() != 0) {
        first = m_editor.ItemToRow(firstItem);
        last = std::min(m_editor.ItemToRow(lastItem), program->RowCount() - 1);
        return first <= last;
    }
    // Items are statements here; the block runs from the first selected one
    // through the last, a gap in the selection included, as with comments.
    first = firstItem;
    // The count spans from the first to the last selected item: items 2 and 4 ask for 3
    // statements. If these cover 5 rows, last becomes first + 4.
    const int32_t rows = program->MapStatementRange(first, lastItem - firstItem + 1);
    last = first + rows - 1;
    return rows > 0;
}

// Callers need this before the rows are deleted, because it reads the row kind from the grid as it
// was.
int32_t ILRowCommands::StartItem() const {
    const int32_t first = m_editor.FirstSelected();
    if (first >= 0 && m_editor.Grid().CommentsShown() != 0 &&
        m_editor.GetItemRowKind(first) == BoolRowBlockComment)
        return FirstItemOfRow(first);
    return first;
}

void ILRowCommands::OnInsertRow() {
    CBooleanProgram* program = m_editor.Program();
    const int32_t item = GetInsertItem();
    if (!program || item < 0) return;
    const int32_t step = GetStepAtItem(item);
    const int32_t row = m_editor.ItemToRow(item);
    program->InsertRow(row, ILNewRow::Nop, "");
    // The row is copied only if it now exists. Appending at row 10 of a 10-row program raises the
    // count to 11, which makes index 10 valid.
    if (row >= 0 && row < program->RowCount())
        m_editor.RecordAction(ILUndoKind::Insert, row, {program->Rows()[size_t(row)]});
    m_editor.RefreshList(item, step);
    m_editor.SelectItemAfterEdit(item, 1);
}

// Returns true when it has done the whole deletion. OnDeleteRows has to try it before widening the
// selection, which would pull in the statement above and delete that too.
bool ILRowCommands::DeleteSingleOutputComment() {
    const ILGridSelection& selection = m_editor.Selection();
    if (selection.Selected().size() != 1) return false;
    const int32_t item = m_editor.FirstSelected();
    if (m_editor.GetItemRowKind(item) != BoolRowOutputComment) return false;
    CBooleanProgram* program = m_editor.Program();
    const int32_t row = m_editor.ItemToRow(item);
    // The undo copy is taken before DeleteRows, after which this index would name another row or
    // none.
    m_editor.RecordAction(ILUndoKind::Delete, row, {program->Rows()[size_t(row)]});
    program->DeleteRows(row, row);
    // The comment's item alone goes; the items around it show the same rows.
    m_editor.Grid().DeleteItem(item);
    m_editor.Host().GridChanged(item);
    m_editor.SelectItemAfterEdit(item, 2);
    return true;
}

// Records no undo itself; both callers do so beforehand, while the rows still exist.
void ILRowCommands::DeleteBlock(int32_t first, int32_t last, int32_t startItem) {
    // The grid still shows the rows, so this is the first deleted statement's step.
    const int32_t step = GetStepAtItem(startItem);
    m_editor.Program()->DeleteRows(first, last);
    m_editor.RefreshList(startItem, step);
    m_editor.SelectItemAfterEdit(startItem, 2);
}

void ILRowCommands::OnDeleteRows() {
    CBooleanProgram* program = m_editor.Program();
    if (!program || DeleteSingleOutputComment()) return;
    ExtendSelectionToStatements();
    int32_t first = 0;
    int32_t last = 0;
    if (!SelectionRange(first, last)) {
        m_editor.ShowILErrorText(kILNothingSelectedError);
        return;
    }
    const int32_t startItem = StartItem();
    // The end iterator is one past the inclusive last row, so rows 3 to 5 copy three entries.
    const std::vector<TextEntry> rows(program->Rows().begin() + first, program->Rows().begin() + last + 1);
    m_editor.RecordAction(ILUndoKind::Delete, first, rows);
    DeleteBlock(first, last, startItem);
}

bool ILRowCommands::CopySelection(int32_t& first, int32_t& last) {
    CBooleanProgram* program = m_editor.Program();
    if (!program) return false;
    ExtendSelectionToStatements();
    if (!SelectionRange(first, last)) {
        m_editor.ShowILErrorText(kILNothingSelectedError);
        return false;
    }
    program->CopyRowsToClipboard(first, last);
    program->CopyRowsToWindowsClipboard(first, last);
    return true;
}

void ILRowCommands::OnCopy() {
    int32_t first = 0;
    int32_t last = 0;
    CopySelection(first, last);
}

void ILRowCommands::OnCut() {
    int32_t first = 0;
    int32_t last = 0;
    if (!CopySelection(first, last)) return;
    const int32_t startItem = StartItem();
    // The row clipboard that CopySelection has just filled doubles as the undo copy of the block.
    m_editor.RecordAction(ILUndoKind::Cut, first, m_editor.Program()->rowClipboard);
    DeleteBlock(first, last, startItem);
}

void ILRowCommands::OnPaste() {
    CBooleanProgram* program = m_editor.Program();
    const int32_t item = GetInsertItem();
    if (!program || item < 0) return;
    const int32_t step = GetStepAtItem(item);
    const int32_t row = m_editor.ItemToRow(item);
    const int32_t parsed = program->PasteFromClipboard();
    program->PasteRows(row);
    if (!program->rowClipboard.empty()) m_editor.RecordAction(ILUndoKind::Paste, row, program->rowClipboard);
    m_editor.RefreshList(item, step);
    m_editor.SelectItemAfterEdit(item, 1);
    if (parsed == 0) Ui().MessageBox(ResourceString(kILPasteFailedText));
}

// The end item has index ItemCount() - 1, so the loop stops one before it: 5 items select 0 to 3.
// A grid with just the end item gives last = -1, selects nothing and leaves the range origin
// alone.
void ILRowCommands::OnSelectAll() {
    ILGridSelection& selection = m_editor.Selection();
    const int32_t last = m_editor.ItemCount() - 2;
    selection.DeselectAll();
    for (int32_t item = 0; item <= last; ++item)
        selection.Select(item);
    if (last >= 0) selection.SetRangeOrigin(0);
    m_editor.Host().SelectionChanged();
}

bool ILRowCommands::IsPasteEnabled() const {
    return IsILCommandEnabled(IlCmdPaste, ILCommandState(m_editor));
}

} // namespace qv
