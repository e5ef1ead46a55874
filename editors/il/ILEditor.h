#pragma once
// The IL view without Qt: the grid built from the shown program, the
// selection, the editing state every command shares (insert mode, the row
// saved before a statement edit) and the operations the commands of every
// feature call (refresh, item/row mapping, selection after an edit, error
// texts, undo recording, device-comment rows, P-label aliases). The feature
// classes (statement entry, row commands, comments, replace, values,
// printing, finds) work through it; the Qt view owns it and implements its
// host.
#include "core/program/TextEntry.h"
#include "editors/il/ILFindGrid.h"
#include "editors/il/ILGridModel.h"
#include "editors/il/ILGridSelection.h"
#include "editors/il/ILUndo.h"
#include "editors/il/ILUndoHost.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CBooleanProgram;
class ILEditorHost;

// Status pane 5 in overwrite and in insert mode.
inline constexpr int32_t kILOverwriteModeText = 62768;
inline constexpr int32_t kILInsertModeText = 62769;

// What the value display does after every rebuild of the grid while the
// controller is monitored or simulated.
class ILValueRowsHook {
public:
    virtual ~ILValueRowsHook() = default;
    // 1 inserts the value rows of the whole grid, 0 removes them.
    virtual void UpdateMonitorCells(int32_t insert) = 0;
    virtual void RefreshMonitorValues() = 0;
};

class ILEditor : public ILUndoHost, public ILFindGrid {
public:
    explicit ILEditor(ILEditorHost& host);

    ILEditorHost& Host() { return m_host; }
    // The shown program; null when there is none.
    CBooleanProgram* Program() const;
    ILGridModel& Grid() { return m_grid; }
    const ILGridModel& Grid() const { return m_grid; }
    ILGridSelection& Selection() { return m_selection; }
    const ILGridSelection& Selection() const { return m_selection; }
    void SetValueRowsHook(ILValueRowsHook* hook) { m_valueRows = hook; }

    bool IsMonitoring() const;
    bool IsSimulating() const;
    // Monitoring or simulating: the grid holds value rows.
    bool ValueRowsShown() const { return IsMonitoring() || IsSimulating(); }
    // 1 unless the program is locked by its password (or there is none).
    int32_t ProgramEditable() const;
    // Editable and neither monitored nor simulated: the editing commands run.
    bool EditingAllowed() const { return ProgramEditable() != 0 && !ValueRowsShown(); }

    // --- The grid ---------------------------------------------------------
    // Rebuilds the grid from 'firstItem' (-1: empties it) with 'firstStep'
    // as the step of the first statement rebuilt, restores the selection
    // and, with value rows shown, puts them back.
    void RefreshList(int32_t firstItem, int32_t firstStep);
    // ILUndoHost: the whole list.
    void RefreshList() override { RefreshList(0, 0); }
    int32_t ItemToRow(int32_t item) const;
    int32_t RowToItem(int32_t row) const override;
    int32_t GetItemRowKind(int32_t item) const;
    // The step number an item's column 0 shows (0 when not a number).
    int32_t StepOfItem(int32_t item) const;
    // The shown program came to the view: first showing (initialUpdate,
    // which rebuilds its device-comment rows) or a switch back to it.
    void ShowProgram(bool initialUpdate);

    // ILFindGrid.
    int32_t ItemCount() const override { return m_grid.ItemCount(); }
    std::string CellText(int32_t item, int32_t column) const override;

    // --- Selection --------------------------------------------------------
    void StoreSelectedRow();
    void RestoreSelectionAfterRefresh(int32_t firstItem);
    void SelectItemAfterEdit(int32_t item, int32_t mode);
    // Scrolls the first selected item to the top when it is not wholly shown.
    void EnsureSelectionVisible();
    // The first selected item, -1 when none.
    int32_t FirstSelected() const;
    int32_t LastSelected() const;

    // --- Shared editing operations ------------------------------------------
    // The IL error text of the code in an OK message box.
    void ShowILErrorText(int32_t code) const;
    // ILUndoHost: device-comment rows after a statement row, and the
    // output-comment row a non-output statement may not keep.
    int32_t InsertDeviceCommentRows(int32_t row, int32_t replace) override;
    void DropOutputComment(const std::string& mnemonic, int32_t row) override;
    // ILUndoHost: in one pass over the rows.
    void RewriteStatementRows(CBooleanProgram& program, const std::vector<ILRowRewrite>& rewrites) override;
    // The statement-to-alias translations with the project's alias list.
    void ResolvePLabelAliases(std::string& text) const;
    void ShowPLabelAlias(std::string& text) const;
    // The program's has-errors flag from the rows' invalid marks.
    void RecomputeErrorFlag() const;
    // The undo of the shown program (depth one action).
    ILUndo UndoOfProgram();
    // Records one action of the shown program for undo (see ILUndo) and marks
    // the project modified.
    void RecordAction(ILUndoKind kind, int32_t row, const std::vector<TextEntry>& rows,
                      const TextEntry* oldRow = nullptr, const TextEntry* removedOutputComment = nullptr);
    void RecordReplace(int32_t row, const std::string& oldText, const std::string& newText,
                       std::vector<ILReplacedRow> replacedRows,
                       std::shared_ptr<ProgramReplaceUndo> otherPrograms = {});

    // --- Editing state shared by the commands -------------------------------
    int32_t insertMode = 0;
    TextEntry savedRow;
    TextEntry savedOutputComment;
    int32_t removedOutputComment = 0;
    int32_t undoDepth = 1;

private:
    ILGridContext GridContext() const;

    ILEditorHost& m_host;
    ILGridModel m_grid;
    ILGridSelection m_selection;
    ILValueRowsHook* m_valueRows = nullptr;
};

} // namespace qv
