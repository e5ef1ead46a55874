#include "editors/ladder/LadderMouseEditing.h"

#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderCellEditing.h"
#include "core/services/ResourceStrings.h"
#include "editors/ladder/InstructionInput.h"
#include "editors/ladder/LadderCommentTools.h"
#include "editors/ladder/LadderDragMarking.h"
#include "editors/ladder/LadderEditorHost.h"
#include "editors/ladder/LadderKeyHandler.h"
#include "editors/ladder/LadderSelection.h"
#include "editors/ladder/LadderSetValueRequest.h"
#include "editors/ladder/LadderTrailingRows.h"

#include <array>
#include <optional>

namespace qv {

namespace {

// One element tool: its command, tool number, cursor resource and the
// picture the entry dialog opens with (-1: the tool places no statement).
struct ElementTool {
    uint32_t command;
    int32_t tool;
    int32_t cursor;
    int32_t picture;
};

constexpr uint32_t kSelectToolCommand = 32874;

constexpr std::array<ElementTool, 15> kElementTools{{
    {32841, 1, 165, 1},
    {32843, 2, 166, 2},
    {32869, 3, 167, 3},
    {32870, 4, 168, 4},
    {32875, 5, 176, 1},
    {32876, 6, 177, 2},
    {32877, 7, 179, 3},
    {32878, 8, 180, 4},
    {32844, 9, 171, 5},
    {32873, 10, 172, 6},
    {32871, 18, 175, 0},
    {32872, 11, 174, -1},
    {32857, 12, 173, -1},
    {32856, 13, 169, -1},
    {32859, 14, 170, -1},
}};

namespace Tool {
enum : int32_t {
    Inverter = 11,
    Line = 12,
    AddLink = 13,
    RemoveLink = 14,
};
}

const ElementTool* FindTool(int32_t tool) {
    for (const ElementTool& entry : kElementTools)
        if (entry.tool == tool) return &entry;
    return nullptr;
}

bool IsParallelContactTool(int32_t tool) {
    return tool >= 5 && tool <= 8;
}

bool IsStatementTool(int32_t tool) {
    return (tool >= 1 && tool <= 4) || tool == 9 || tool == 10 || tool == 18;
}

// The cursor stands on the output column of the program's last row, where
// no element can be typed.
bool OnLastCellOfProgram(const CLadderProgram& program, const CLadderRow& row) {
    return row.rowNumber == program.rowCount - 1 && program.cursorColumn == row.CellCount() - 2;
}

// A mouse edit of a comment starts from the comment already there, as the
// Enter key does.
const std::string kEditExisting = "Enter";

} // namespace

int32_t ToolOfCommand(uint32_t command) {
    if (command == kSelectToolCommand) return kToolSelect;
    for (const ElementTool& entry : kElementTools)
        if (entry.command == command) return entry.tool;
    return -1;
}

int32_t ToolCursorResource(int32_t tool) {
    if (const ElementTool* entry = FindTool(tool)) return entry->cursor;
    return CommentToolCursor(tool);
}

LadderMouseEditing::LadderMouseEditing(LadderEditorHost& host, InstructionInput& input,
                                       LadderSelection& selection)
    : m_host(host), m_input(input), m_selection(selection) {}

int32_t LadderMouseEditing::ToolCursor() const {
    return ToolCursorResource(m_host.CurrentTool());
}

InputOpening LadderMouseEditing::MouseOpening() const {
    InputOpening opening;
    opening.insertMode = m_host.InsertMode();
    return opening;
}

void LadderMouseEditing::RegisterToolCommands(CommandMap& map) {
    auto update = [this](int32_t tool) {
        return [this, tool](CommandUi& ui) {
            ui.SetCheck(m_host.CurrentTool() == tool);
            ui.Enable(!m_host.IsSimulating());
        };
    };
    for (const ElementTool& entry : kElementTools) {
        const int32_t tool = entry.tool;
        map.OnCommand(entry.command, [this, tool] { ToggleTool(tool); });
        map.OnUpdate(entry.command, update(tool));
    }
    map.OnCommand(kSelectToolCommand, [this] { OnSelectTool(); });
    map.OnUpdate(kSelectToolCommand, update(kToolSelect));
}

void LadderMouseEditing::ToggleTool(int32_t tool) {
    // The pointer takes the new shape at the next mouse message.
    if (m_host.CurrentTool() == tool) {
        m_host.SetCurrentTool(kToolSelect);
        if (CLadderProgram* program = m_host.Program()) program->SetEditFlags(0, 0, 0, 0, 0);
        return;
    }
    m_host.SetCurrentTool(tool);
}

void LadderMouseEditing::OnSelectTool() {
    if (m_host.HasSelection()) {
        m_host.ClearSelection();
        m_host.Redraw();
    }
    m_host.SetCurrentTool(kToolSelect);
    if (CLadderProgram* program = m_host.Program()) program->SetEditFlags(0, 0, 0, 0, 0);
}

void LadderMouseEditing::OnLButtonDown(const LadderPointerPlace& place) {
    if (!m_host.EditingAllowed()) return;
    m_host.SetModeText(ResourceString(m_host.InsertMode() ? kInsertModeText : kOverwriteModeText));
    // A cleared selection is redrawn away even when the press does nothing
    // else.
    const bool cleared = m_host.HasSelection();
    if (cleared) m_host.ClearSelection();
    m_leftButtonDown = 1;
    m_host.SetPointerCursor(ToolCursor());
    CLadderProgram* program = m_host.Program();
    if (!program) {
        if (cleared) m_host.Redraw();
        return;
    }
    CLadderProgram& p = *program;
    if (place.belowRows && PressBelowRows(p)) return;
    const LadderHit& hit = place.hit;
    if (hit.row != p.cursorRow || hit.column != p.cursorColumn) {
        if (!place.onCell) {
            if (cleared) m_host.Redraw();
            return;
        }
        p.cursorRow = hit.row;
        p.cursorColumn = hit.column;
        p.cursorRowKind = hit.kind;
        m_host.Redraw(true);
    } else {
        m_host.Redraw(false);
    }
    m_host.FollowCursor(hit.row, hit.column);

    CLadderRow* row = p.GetRow(p.cursorRow);
    if (!row || p.GetRowCellCount(p.cursorRow) < 1) return;
    const int32_t tool = m_host.CurrentTool();
    if (tool == kToolSelect) {
        m_anchorRow = m_dragRow = m_pressRow = hit.row;
        m_anchorColumn = m_dragColumn = m_pressColumn = hit.column;
    }
    if (row->IsNormal() && !RunTool(p, *row, tool, hit)) return;
    m_host.Redraw(true);
}

bool LadderMouseEditing::PressBelowRows(CLadderProgram& p) {
    // The empty area under the program stands for its end, as the last
    // row's step number does: a paste there adds rows after the last
    // network instead of writing over the rows below a cursor left
    // elsewhere. No tool acts there.
    const int32_t last = p.rowCount - 1;
    const CLadderRow* row = p.GetRow(last);
    if (!row) return false;
    const int32_t column = row->IsComment() ? kHitCommentRow : kHitLabelColumn;
    p.cursorRow = last;
    p.cursorColumn = column;
    p.cursorRowKind = row->kind;
    m_host.Redraw(true);
    m_host.FollowCursor(last, column);
    if (m_host.CurrentTool() == kToolSelect) {
        m_anchorRow = m_dragRow = m_pressRow = last;
        m_anchorColumn = m_dragColumn = m_pressColumn = column;
    }
    return true;
}

bool LadderMouseEditing::RunTool(CLadderProgram& p, CLadderRow& row, int32_t tool, const LadderHit& hit) {
    if (IsStatementTool(tool) || IsParallelContactTool(tool)) {
        if (OnLastCellOfProgram(p, row)) {
            m_host.ShowLadderError(31);
            return true;
        }
        CLadderCell* cell = p.cursorColumn > -2 ? row.GetCellAt(p.cursorColumn) : nullptr;
        if (!cell) return !IsParallelContactTool(tool);
        // A parallel tool opens its contact's picture; the input hangs the
        // contact under the row above because of the tool.
        m_input.Run(row, cell, FindTool(tool)->picture, MouseOpening());
        return true;
    }
    switch (tool) {
    case Tool::Inverter:
    case Tool::Line:
        LineTool(p, row, tool);
        break;
    case Tool::AddLink:
        // The row refuses a link by itself (last row, a comparison contact
        // or box below) and says why.
        row.SetVerticalLink(hit.column);
        m_host.MarkProjectModified();
        m_host.TakeUndoSnapshot();
        break;
    case Tool::RemoveLink:
        RemoveLinkTool(p, row);
        break;
    default:
        // The select tool and the comment tools act on a double click.
        break;
    }
    return true;
}

void LadderMouseEditing::LineTool(CLadderProgram& p, CLadderRow& row, int32_t tool) {
    if (p.cursorColumn < 0) {
        m_host.ShowLadderError(31);
        return;
    }
    m_host.MarkProjectModified();
    if (tool == Tool::Line)
        row.InsertHorizontalLine(p.cursorColumn);
    else
        row.InsertInverter(p.cursorColumn);
    // The operation leaves the cursor on the row that took the cell (a new
    // row when it was typed on the trailing row).
    if (const CLadderRow* placed = p.GetRow(p.cursorRow);
        placed && placed->IsNormal() && p.maxColumns < placed->CellCount() - 1)
        m_host.RelayoutRow(placed->rowNumber, 0);
    m_host.TakeUndoSnapshot();
}

void LadderMouseEditing::RemoveLinkTool(CLadderProgram& p, CLadderRow& row) {
    if (const CLadderCell* cell = row.GetCellAt(p.cursorColumn)) {
        const bool compareHead = cell->kind == CellCompareHead;
        const int32_t lastColumn = p.cursorColumn + cell->span - 1;
        row.ClearVerticalLink(p.cursorColumn);
        if (compareHead) row.ClearVerticalLink(lastColumn);
    }
    // Comment rows left below the last used row go; the cursor row is a
    // normal row and stays, renumbered when rows above it went.
    RemoveTrailingCommentRows(p);
    p.cursorRow = row.rowNumber;
    m_host.MarkProjectModified();
    m_host.TakeUndoSnapshot();
}

void LadderMouseEditing::OnLButtonDblClk(const LadderPointerPlace& place) {
    if (!m_host.EditingAllowed() || !m_host.ProjectOpen()) return;
    CLadderProgram* program = m_host.Program();
    if (!program || place.hit.row < 0 || place.hit.column < -2) return;
    CLadderProgram& p = *program;

    if ((m_host.IsMonitoring() && !m_host.OnlineSyncMode()) || m_host.IsSimulating()) {
        const CLadderRow* row = p.GetRow(p.cursorRow);
        if (!row || !row->IsNormal()) return;
        if (std::optional<SetValueRequest> request = SetValueRequestAt(p, *row, p.cursorColumn))
            m_host.OpenSetValueDialog(*request);
        return;
    }
    if (!EditAtCursor(p)) m_host.MarkProjectModified();
}

bool LadderMouseEditing::EditAtCursor(CLadderProgram& p) {
    CLadderRow* row = p.GetRow(p.cursorRow);
    if (!row) return false;
    const int32_t tool = m_host.CurrentTool();
    if (row->kind == RowBlockComment) {
        if (tool != kToolElementComment && tool != kToolOutputComment)
            m_host.EditBlockComment(*row, kEditExisting);
        return false;
    }
    if (row->kind == RowOutputComment) {
        if (tool != kToolElementComment && tool != kToolBlockComment)
            m_host.EditOutputComment(*row, kEditExisting);
        return false;
    }
    CLadderCell* cell = row->GetCellAt(p.cursorColumn);
    if (!cell) return false;
    const bool lastRow = row->rowNumber == p.rowCount - 1;
    switch (tool) {
    case kToolSelect:
        if (cell->kind == CellConnector) break;
        m_input.Run(*row, cell, 0, MouseOpening());
        return true;
    case kToolElementComment:
        EditElementComments(*row, *cell);
        break;
    case kToolBlockComment:
        if (lastRow)
            m_host.ShowLadderError(31);
        else
            m_host.EditBlockComment(*row, kEditExisting);
        break;
    case kToolOutputComment:
        if (lastRow || !IsOutputCellKind(cell->kind))
            m_host.ShowLadderError(31);
        else
            m_host.EditOutputComment(*row, kEditExisting);
        break;
    default:
        break;
    }
    return false;
}

void LadderMouseEditing::EditElementComments(CLadderRow& row, CLadderCell& cell) {
    switch (cell.kind) {
    case CellEmpty:
    case CellHorizontalLine:
    case CellInverter:
    case CellSingleInstruction:
    case CellEnd:
    case CellConnector:
        return;
    case CellCompareHead:
    case CellBoxHead:
        // Every operand of the element that names something has a comment.
        for (int32_t i = 1; i < cell.span; ++i)
            if (CLadderCell* part = row.GetCellAt(cell.column + i); part && !part->text.empty())
                m_host.EditElementComment(row, *part);
        return;
    default:
        m_host.EditElementComment(row, cell);
        return;
    }
}

void LadderMouseEditing::OnRButtonDown(const LadderPointerPlace& place) {
    if (!m_host.EditingAllowed() || m_host.IsSimulating()) return;
    m_leftButtonDown = 0;
    CLadderProgram* program = m_host.Program();
    if (program) program->SetEditFlags(0, 0, 0, 0, 0);
    if (m_host.CurrentTool() != kToolSelect) {
        m_host.SetCurrentTool(kToolSelect);
        m_host.Redraw();
    }
    m_host.SetPointerCursor(0);
    if (!program || !place.onCell) return;

    if (m_host.HasSelection()) {
        const LadderHit& hit = place.hit;
        bool inside = false;
        for (const SelectionRecord& record : m_selection.Records()) {
            // A selected comment row is inside wherever it is clicked.
            const bool commentRow = record.kind != RowNormal && hit.column == kHitCommentRow;
            if (record.row == hit.row && (record.column == hit.column || commentRow)) inside = true;
        }
        if (!inside) return;
    }
    const bool sync = m_host.OnlineSyncMode();
    LadderPopupStates states;
    states.undoEnabled = m_host.CanUndo() && !sync;
    states.redoEnabled = m_host.CanRedo() && !sync;
    states.deleteRowEnabled = !sync;
    states.commentsChecked = program->commentDisplayFlags[kShowAllComments] != 0;
    m_host.ShowPopupMenu(states);
}

void LadderMouseEditing::OnMouseMove(const LadderPointerPlace& place, bool leftButtonOnly) {
    if (!m_host.EditingAllowed() || m_host.IsSimulating()) return;
    if (!m_host.HasSelection()) m_host.SetPointerCursor(ToolCursor());
    if (!leftButtonOnly || m_host.CurrentTool() != kToolSelect || !place.onCell) return;
    CLadderProgram* program = m_host.Program();
    if (!program) return;
    CLadderProgram& p = *program;
    const LadderHit& hit = place.hit;
    m_host.FollowCursor(hit.row, hit.column);
    if (!m_leftButtonDown || hit.row < 0) return;

    bool changed = false;
    if (m_anchorColumn == kHitLabelColumn || m_anchorColumn == kHitCommentRow)
        changed = DragRows(p, hit);
    else if (m_anchorColumn >= 0)
        changed = DragCells(p, hit);
    if (!changed) return;

    m_selection.Build(p, m_anchorRow, m_anchorColumn, m_dragRow);
    m_host.SetSelectionShown();
    p.cursorRow = hit.row;
    p.cursorColumn = hit.column;
    p.cursorRowKind = hit.kind;
    m_host.Redraw();
}

bool LadderMouseEditing::DragRows(CLadderProgram& p, const LadderHit& hit) {
    // Back on the anchor row a drag that has selected rows shrinks to it
    // again, so that the selection always shows the rows dragged over.
    if (hit.row == m_anchorRow && m_selection.Empty()) return false;
    m_selection.Clear(p);
    ClearSelectionMarks(p);
    m_anchorRow = RowDragAnchor(p, m_anchorRow, p.convertedRowCells != 0);
    const RowDragEnd end = MarkWholeRows(p, m_anchorRow, hit.row, m_dragColumn);
    m_dragRow = end.lastRow >= 0 ? end.lastRow : m_anchorRow;
    m_dragColumn = end.lastColumn;
    return true;
}

bool LadderMouseEditing::DragCells(CLadderProgram& p, const LadderHit& hit) {
    // Over a comment row the block keeps its last column.
    const int32_t column = hit.kind == RowNormal && hit.column >= kHitLabelColumn ? hit.column : m_dragColumn;
    if (m_selection.Empty() && hit.row == m_pressRow) {
        if (column == m_pressColumn) return false;
        // Within the comparison contact or box that was pressed the drag
        // has not left the element yet.
        int32_t head = 0;
        int32_t end = 0;
        const CLadderRow* row = p.GetRow(m_pressRow);
        if (row && MultiCellElementAt(p, *row, m_pressColumn, head, end) && column >= head && column <= end)
            return false;
    }
    m_selection.Clear(p);
    ClearSelectionMarks(p);
    MarkCellBlock(p, m_pressRow, hit.row, m_pressColumn, column);
    m_dragRow = hit.row;
    m_dragColumn = column;
    return true;
}

void LadderMouseEditing::OnLButtonUp() {
    m_leftButtonDown = 0;
    m_host.SetPointerCursor(ToolCursor());
}

} // namespace qv
