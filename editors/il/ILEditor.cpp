/*
 * Ties together the program's rows, the grid that shows them, the selection and the undo record,
 * and is what the command classes work through. Positions are translated between items and rows
 * here, always with the current state of the value rows, since those add items that have no
 * program row. A refresh fills the grid, tells the host what changed, restores the selection and
 * then updates the value cells. Changes to rows are made by the callers, who follow them with
 * RefreshList or with painters and RecordAction.
 */
#include "editors/il/ILEditor.h"

#include "core/il/CBooleanProgram.h"
#include "core/services/CResTextService.h"
#include "core/services/ResourceStrings.h"
#include "editors/il/ILEditorHost.h"
#include "editors/il/ILLabelAliases.h"
#include "editors/il/ILRowRewrite.h"
#include "editors/il/ILStatementKinds.h"
#include "platform/ByteString.h"
#include "platform/UiServices.h"

#include <algorithm>

namespace qv {

ILEditor::ILEditor(ILEditorHost& host) : m_host(host) {
    m_host.SetModeText(ResourceString(kILOverwriteModeText));
}

CBooleanProgram* ILEditor::Program() const {
    return m_host.Program();
}

bool ILEditor::IsMonitoring() const {
    return m_host.IsMonitoring();
}

bool ILEditor::IsSimulating() const {
    return m_host.IsSimulating();
}

// Gives 0 without a program as well, so a caller that gets 1 knows that there is one.
int32_t ILEditor::ProgramEditable() const {
    const CBooleanProgram* program = Program();
    return program && program->m_passwordState != 1 ? 1 : 0;
}

ILGridContext ILEditor::GridContext() const {
    ILGridContext context;
    context.valueRowsShown = ValueRowsShown();
    std::vector<PLabelAlias> aliases = m_host.LabelAliases();
    if (!aliases.empty())
        context.showAlias = [aliases = std::move(aliases)](const std::string& text) {
            std::string shown = text;
            // The qv:: is needed because the member of the same name would hide the free function.
            qv::ShowPLabelAlias(shown, aliases);
            return shown;
        };
    return context;
}

// Callers that renumber items should read the selection again afterwards, since it is restored
// here against the new item count.
void ILEditor::RefreshList(int32_t firstItem, int32_t firstStep) {
    CBooleanProgram* program = Program();
    if (!program) return;
    m_host.SetRedraw(false);
    const int32_t editable = m_grid.RefreshList(*program, firstItem, firstStep, GridContext());
    m_host.SetProgramEditable(editable);
    // A program that can't be edited has its grid redrawn from the top, and the method then ends
    // before the selection and the value cells are touched. A firstItem of -1, as ShowProgram
    // passes for an empty program, counts as 0.
    m_host.GridChanged(editable ? std::max(firstItem, 0) : 0);
    m_host.SetRedraw(true);
    if (!editable) return;
    RestoreSelectionAfterRefresh(firstItem);
    // The value cells come after the selection. Both modes update the cells, but only monitoring
    // also fetches the values anew.
    if (m_valueRows && IsMonitoring()) {
        m_valueRows->UpdateMonitorCells(1);
        m_valueRows->RefreshMonitorValues();
    } else if (m_valueRows && IsSimulating()) {
        m_valueRows->UpdateMonitorCells(1);
    }
}

// Without a program this gives 0 while RowToItem and GetItemRowKind give -1, so a result of 0 does
// not prove that the row exists.
int32_t ILEditor::ItemToRow(int32_t item) const {
    const CBooleanProgram* program = Program();
    return program ? m_grid.ItemToRow(*program, item, ValueRowsShown()) : 0;
}

int32_t ILEditor::RowToItem(int32_t row) const {
    const CBooleanProgram* program = Program();
    return program ? m_grid.RowToItem(*program, row, ValueRowsShown()) : -1;
}

int32_t ILEditor::GetItemRowKind(int32_t item) const {
    const CBooleanProgram* program = Program();
    return program ? m_grid.GetItemRowKind(*program, item, ValueRowsShown()) : -1;
}

int32_t ILEditor::StepOfItem(int32_t item) const {
    return AtoI(CellText(item, 0));
}

std::string ILEditor::CellText(int32_t item, int32_t column) const {
    if (item < 0 || item >= m_grid.ItemCount() || column < 0 || column >= kILGridColumns) return {};
    return m_grid.Item(item)[size_t(column)].text;
}

void ILEditor::ShowProgram(bool initialUpdate) {
    CBooleanProgram* program = Program();
    if (!program) return;
    const int32_t editable = ProgramEditable();
    m_host.SetProgramEditable(editable);
    if (initialUpdate && program->RowCount() == 0) {
        m_selection.DeselectAll();
        RefreshList(-1, 0);
        return;
    }
    // Read before the rebuild and the refresh, because restoring the selection works on the same
    // program and could replace the remembered line.
    const int32_t remembered = program->selectedLine;
    if (initialUpdate) program->RebuildRows();
    m_selection.DeselectAll();
    RefreshList(0, 0);
    // RefreshList may have restored a selection, which is cleared again so that just the
    // remembered item ends up selected.
    m_selection.DeselectAll();
    const int32_t item = std::clamp(remembered, 0, std::max(m_grid.ItemCount() - 1, 0));
    m_selection.SetAnchor(item);
    program->selectedLine = item;
    if (editable) {
        m_selection.Select(item);
        EnsureSelectionVisible();
    }
    m_host.SelectionChanged();
}

int32_t ILEditor::FirstSelected() const {
    return m_selection.Selected().empty() ? -1 : *m_selection.Selected().begin();
}

int32_t ILEditor::LastSelected() const {
    return m_selection.Selected().empty() ? -1 : *m_selection.Selected().rbegin();
}

void ILEditor::StoreSelectedRow() {
    if (CBooleanProgram* program = Program()) m_selection.StoreSelectedRow(*program);
}

void ILEditor::RestoreSelectionAfterRefresh(int32_t firstItem) {
    CBooleanProgram* program = Program();
    if (!program) return;
    m_selection.RestoreSelectionAfterRefresh(*program, firstItem, m_grid.ItemCount());
    m_host.FocusList();
    EnsureSelectionVisible();
    m_host.SelectionChanged();
}

void ILEditor::SelectItemAfterEdit(int32_t item, int32_t mode) {
    CBooleanProgram* program = Program();
    if (!program) return;
    m_selection.SelectItemAfterEdit(*program, item, mode, m_grid.ItemCount());
    EnsureSelectionVisible();
    m_host.SelectionChanged();
}

// Scrolls only when the first selected item needs another top item, so the list stays still while
// that item is in view.
void ILEditor::EnsureSelectionVisible() {
    const int32_t first = FirstSelected();
    if (first < 0) return;
    const int32_t top = m_host.TopItem();
    const int32_t shown = TopItemShowing(first, top, m_host.VisibleItems());
    if (shown != top) m_host.ScrollItemToTop(shown);
}

void ILEditor::ShowILErrorText(int32_t code) const {
    const CResTextService* texts = CResTextService::Instance();
    Ui().MessageBox(texts ? texts->FindBooleanErrStr(code) : std::to_string(code));
}

// With replace at 1 the unbroken run of device comments below the row goes first: comments at rows
// 5 and 6 below row 4 are deleted as 5 to 6. New rows then go in at row + 1 + inserted, which
// keeps their order. The grid is not updated; the caller has to do that.
int32_t ILEditor::InsertDeviceCommentRows(int32_t row, int32_t replace) {
    CBooleanProgram* program = Program();
    if (!program || row < 0 || row >= program->RowCount()) return 0;
    if (replace == 1) {
        int32_t last = row;
        while (last + 1 < program->RowCount() &&
               program->Rows()[size_t(last + 1)].kind == BoolRowDeviceComment)
            ++last;
        if (last > row) program->DeleteRows(row + 1, last);
    }
    int32_t inserted = 0;
    for (const std::string& text : program->DeviceCommentTexts(program->Rows()[size_t(row)].text)) {
        program->InsertRow(row + 1 + inserted, ILNewRow::DeviceComment, text);
        ++inserted;
    }
    return inserted;
}

void ILEditor::RewriteStatementRows(CBooleanProgram& program, const std::vector<ILRowRewrite>& rewrites) {
    RewriteRowsWithDeviceComments(program, rewrites);
}

// Decides by the mnemonic passed in, not by the text in the row. An output comment stays as long
// as that mnemonic is an output instruction.
void ILEditor::DropOutputComment(const std::string& mnemonic, int32_t row) {
    CBooleanProgram* program = Program();
    if (!program) return;
    int32_t outputComment = 0;
    const int32_t next = program->FindNextTextEntry(row, outputComment);
    if (outputComment == 1 && next < program->RowCount() && !IsOutputInstruction(mnemonic))
        program->DeleteRows(next, next);
}

void ILEditor::ResolvePLabelAliases(std::string& text) const {
    qv::ResolvePLabelAliases(text, m_host.LabelAliases());
}

void ILEditor::ShowPLabelAlias(std::string& text) const {
    qv::ShowPLabelAlias(text, m_host.LabelAliases());
}

// The flag is cleared first and set again by a row whose extra is not 0, so it also goes back to 0
// once the last such row is gone.
void ILEditor::RecomputeErrorFlag() const {
    CBooleanProgram* program = Program();
    if (!program) return;
    program->hasErrors = 0;
    for (const TextEntry& row : program->Rows())
        if (row.extra != 0) program->hasErrors = 1;
}

// Program() is dereferenced without a test, so callers check it first, as both record methods do.
ILUndo ILEditor::UndoOfProgram() {
    return ILUndo(*Program(), *this, undoDepth);
}

// Call this after the row change. It also marks the project as modified, so callers need not do
// that themselves.
void ILEditor::RecordAction(ILUndoKind kind, int32_t row, const std::vector<TextEntry>& rows,
                            const TextEntry* oldRow, const TextEntry* removedOutputComment) {
    if (!Program()) return;
    UndoOfProgram().RecordAction(kind, row, rows, oldRow, removedOutputComment);
    m_host.MarkProjectModified();
}

void ILEditor::RecordReplace(int32_t row, const std::string& oldText, const std::string& newText,
                             std::vector<ILReplacedRow> replacedRows,
                             std::shared_ptr<ProgramReplaceUndo> otherPrograms) {
    if (!Program()) return;
    UndoOfProgram().RecordReplace(row, oldText, newText, std::move(replacedRows), std::move(otherPrograms));
    m_host.MarkProjectModified();
}

} // namespace qv
