#include "editors/ladder/RowColumnCommands.h"

#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderEditListener.h"
#include "editors/ladder/LadderEditorHost.h"
#include "editors/ladder/LadderRowRelayout.h"

namespace qv {

namespace {

// A network of the row that begins with a connector takes no column in front of it.
bool NetworkHasConnectorInColumn0(const CLadderProgram& p, int32_t rowNumber) {
    int32_t first = rowNumber, last = rowNumber;
    p.FindNetworkStartRow(0, first, last);
    for (int32_t r = first < 0 ? 0 : first; r <= last && r < p.rowCount; ++r) {
        const CLadderRow& row = *p.rows[size_t(r)];
        const CLadderCell* cell = row.IsNormal() ? row.GetCellAt(0) : nullptr;
        if (cell && cell->kind == CellConnector) return true;
    }
    return false;
}

// Takes a refusal down instead of showing it, for a trial run on a copy.
class TrialRefusal : public LadderEditListener {
public:
    void OnLadderEditRefused(int32_t refusedCode, const std::string&) override { code = refusedCode; }
    void OnLadderEdited(const LadderEditReport&) override {}
    int32_t code = 0;
};

// Deletes the cursor column from a folded network in the network's joined
// form, where every row the column crosses lines up (rows linked only in
// their continuation rows included), and folds the network again. Tried on a
// copy first, so that a refusal (a comparison or box in the column) leaves
// the folded network as it was. A connector cell pairs a cut row with its
// continuation and is no column of the joined network: it takes no deletion
// (error 31). False when the network is not folded.
bool DeleteColumnOfFoldedNetwork(LadderEditorHost& host, CLadderProgram& p) {
    int32_t row = p.cursorRow, column = p.cursorColumn;
    const CLadderCell* cell = p.GetRow(row)->GetCellAt(column);
    if (!cell) return false;
    if (cell->kind == CellConnector) {
        host.ShowLadderError(31);
        return true;
    }
    CLadderProgram trial(p.programKind);
    trial.CopyFrom(p);
    if (!JoinFoldedNetwork(trial, row, column)) return false;
    TrialRefusal refusal;
    trial.SetEditListener(&refusal);
    const int32_t cells = trial.GetRow(row)->CellCount();
    trial.DeleteColumnInPiece(row, column);
    const bool deleted = trial.GetRow(row)->CellCount() != cells;
    trial.SetEditListener(nullptr);
    if (!deleted) {
        if (refusal.code > 0) p.RefuseEdit(nullptr, refusal.code);
        return true;
    }

    row = p.cursorRow;
    column = p.cursorColumn;
    JoinFoldedNetwork(p, row, column);
    p.cursorRow = row;
    p.cursorColumn = column;
    p.DeleteColumnInPiece(row, column);
    host.RelayoutRow(row, 0);
    host.UpdateScrollSizes();
    host.Redraw();
    host.MarkProjectModified();
    host.TakeUndoSnapshot();
    return true;
}

} // namespace

void InsertRowAtCursor(LadderEditorHost& host) {
    CLadderProgram* p = host.Program();
    if (!p) return;
    host.MarkProjectModified();
    host.ClearSelection();
    if (!p->InsertRow(p->cursorRow)) return;
    host.UpdateScrollSizes();
    host.TakeUndoSnapshot();
    host.Redraw();
}

void DeleteRowAtCursor(LadderEditorHost& host) {
    CLadderProgram* p = host.Program();
    if (!p) return;
    const CLadderRow* row = p->GetRow(p->cursorRow);
    if (!row) return;
    if (row->rowNumber == p->rowCount - 1) {
        host.ShowLadderError(31);
        return;
    }
    const int32_t done = row->IsNormal() ? p->DeleteRow(row->rowNumber) : p->RemoveRowAt(row->rowNumber);
    if (!done) return;
    // The cursor stays on a row of the program.
    if (p->cursorRow >= p->rowCount) p->cursorRow = p->rowCount - 1;
    if (const CLadderRow* at = p->GetRow(p->cursorRow)) {
        p->cursorRowKind = at->kind;
        if (at->IsComment())
            p->cursorColumn = -2;
        else if (p->cursorColumn == -2)
            p->cursorColumn = 0;
    }
    if (p->networkRanges.empty()) host.RunCompileCommand();
    host.UpdateScrollSizes();
    host.Redraw();
    host.TakeUndoSnapshot();
    host.MarkProjectModified();
}

void InsertColumnAtCursor(LadderEditorHost& host) {
    CLadderProgram* p = host.Program();
    if (!p) return;
    host.ClearSelection();
    const CLadderRow* row = p->GetRow(p->cursorRow);
    if (!row || !row->IsNormal()) return;
    // No column command moves a cell across the label column.
    if (p->cursorColumn < 0) {
        host.ShowLadderError(33);
        return;
    }
    if (p->cursorColumn == 0 && NetworkHasConnectorInColumn0(*p, row->rowNumber)) {
        host.ShowLadderError(31);
        return;
    }
    // The row of a network the ladder cannot draw stands for statements
    // that its cells do not show: a column there would replace them.
    if (p->IsUndrawnNetworkRow(row->rowNumber)) {
        host.ShowLadderError(31);
        return;
    }
    // A folded network takes the column in its joined form, where every row
    // that the column must reach lines up (rows linked only in their
    // continuation rows included); the fold below lays it out again.
    int32_t rowNumber = row->rowNumber;
    int32_t column = p->cursorColumn;
    if (p->CanWidenPiece(rowNumber) && JoinFoldedNetwork(*p, rowNumber, column)) {
        p->cursorRow = rowNumber;
        p->cursorColumn = column;
        row = p->GetRow(rowNumber);
    }
    p->WidenPiece(rowNumber, column);
    const int32_t inserted = p->InsertedColumnOfRow(rowNumber);
    if (inserted >= 0) p->cursorColumn = inserted;
    if (row->CellCount() > p->maxColumns + 1) host.RelayoutRow(rowNumber, 0);
    host.MarkProjectModified();
    host.UpdateScrollSizes();
    host.TakeUndoSnapshot();
    host.Redraw();
}

void DeleteColumnAtCursor(LadderEditorHost& host) {
    CLadderProgram* p = host.Program();
    if (!p) return;
    const CLadderRow* row = p->GetRow(p->cursorRow);
    if (!row || p->GetRowCellCount(row->rowNumber) < 1) return;
    if (row->rowNumber == p->rowCount - 1 || row->IsComment()) {
        host.ShowLadderError(31);
        return;
    }
    if (p->cursorColumn < 0) {
        host.ShowLadderError(33);
        return;
    }
    if (!p->IsUndrawnNetworkRow(row->rowNumber) && DeleteColumnOfFoldedNetwork(host, *p)) return;
    const int32_t cells = row->CellCount();
    p->DeleteColumnInPiece(row->rowNumber, p->cursorColumn);
    // The operation refused (its own message) when nothing was deleted.
    if (row->CellCount() == cells) return;
    host.UpdateScrollSizes();
    host.Redraw();
    host.MarkProjectModified();
    host.TakeUndoSnapshot();
}

bool RunRowColumnCommand(LadderEditorHost& host, int32_t command) {
    switch (command) {
    case RowColumnCommand::InsertRow:
    case RowColumnCommand::InsertRowPopup:
        InsertRowAtCursor(host);
        return true;
    case RowColumnCommand::DeleteRow:
    case RowColumnCommand::DeleteRowPopup:
        DeleteRowAtCursor(host);
        return true;
    case RowColumnCommand::InsertColumn:
    case RowColumnCommand::InsertColumnPopup:
        InsertColumnAtCursor(host);
        return true;
    case RowColumnCommand::DeleteColumn:
    case RowColumnCommand::DeleteColumnPopup:
        DeleteColumnAtCursor(host);
        return true;
    default:
        return false;
    }
}

CommandEnabling RowColumnCommandEnabling(LadderEditorHost& host, int32_t command, bool documentOpen) {
    const bool editing = host.EditingAllowed() && !host.IsSimulating();
    switch (command) {
    case RowColumnCommand::InsertRow:
    case RowColumnCommand::InsertColumn:
    case RowColumnCommand::DeleteColumn:
        return {true, editing};
    case RowColumnCommand::DeleteRow:
        if (host.IsSimulating() || !host.EditingAllowed()) return {true, false};
        if (!documentOpen) return {false, false};
        return {true, !host.OnlineSyncMode()};
    case RowColumnCommand::DeleteRowPopup:
        return {true, host.EditingAllowed()};
    default:
        return {false, false};
    }
}

} // namespace qv
