/*
 * Turns key presses in the ladder view into cursor moves, edits and typed entry. OnKeyDown first
 * settles the keys that act during monitoring or simulation, then runs the fixed keys, then the
 * configurable hot keys, and last may start a typed entry; the flag cont, passed through these
 * stages, decides whether that last one happens. Edits work at the program's cursor, and those
 * that can remove rows bring it back into range with KeepCursorInRows before the undo snapshot.
 * The screen, the undo history and the project state are reached through the host.
 */
#include "editors/ladder/LadderKeyHandler.h"
#include "editors/ladder/LadderTrailingRows.h"

#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderCellEditing.h"
#include "core/services/ResourceStrings.h"
#include "editors/ladder/BitForcing.h"
#include "editors/ladder/InstructionInput.h"
#include "editors/ladder/LadderCommentTools.h"
#include "editors/ladder/LadderCursorKeys.h"
#include "editors/ladder/LadderEditorHost.h"
#include "hotkeys/HotKeyFile.h"
#include "platform/Paths.h"

#include <algorithm>
#include <array>

namespace qv {

namespace {

// Tool and picture of the contact and coil actions.
struct ElementAction {
    int32_t tool;
    int32_t picture;
};
// Indexed by the action number, so the order of the entries must follow the HotKeyAction values.
// The line and link actions have their own methods and do not read their entries here.
constexpr std::array<ElementAction, kHotKeyToolCount> kElementActions{{
    {1, 1},
    {2, 2},
    {3, 3},
    {4, 4},
    {9, 5},
    {10, 6},
    {12, 0},
    {11, 0},
    {13, 0},
    {14, 0},
    {5, 1},
    {6, 2},
    {7, 3},
    {8, 4},
}};

// The order in which the actions of one key are tried.
constexpr std::array<int32_t, kHotKeyToolCount> kDispatchOrder{1, 11, 8, 9, 6, 7, 10, 0, 4, 12, 2, 5, 13, 3};

// Virtual key codes of letters are the capitals, with or without Shift, so one range covers both.
bool IsLetter(int32_t key) {
    return key >= int32_t(Vk::LetterA) && key <= int32_t(Vk::LetterZ);
}

// These keys stay usable during a simulation, since they move the cursor and leave the program as
// it is.
bool IsNavigationKey(int32_t key) {
    switch (key) {
    case Vk::Prior:
    case Vk::Next:
    case Vk::End:
    case Vk::Home:
    case Vk::Left:
    case Vk::Up:
    case Vk::Right:
    case Vk::Down:
        return true;
    default:
        return false;
    }
}

// A cell's index is its column + 1, and its right edge is one further, hence + 2.
bool LinkAtRightEdge(const CLadderRow& row, int32_t column) {
    return row.LinkAt(column + 2) != 0;
}

} // namespace

std::string HotKeyFilePath() {
    return JoinPath(DataFolder(), kHotKeyFileName);
}

// Starts with the default table, so hot keys work before LoadHotKeys is called; a second copy is
// kept to hand to the loader.
LadderKeyHandler::LadderKeyHandler(LadderEditorHost& host, InstructionInput& input)
    : hotKeys(DefaultHotKeyTable()), m_host(host), m_input(input), m_defaultHotKeys(DefaultHotKeyTable()),
      m_reservedKeys(ReservedHotKeyTable()) {
    m_host.SetModeText(ResourceString(kOverwriteModeText));
}

void LadderKeyHandler::LoadHotKeys(const std::string& path) {
    // The qv:: is needed: inside the class the bare name would find this method instead of the
    // free function.
    hotKeys = qv::LoadHotKeys(path, m_defaultHotKeys);
}

bool LadderKeyHandler::SaveHotKeys(const std::string& path) const {
    return WriteHotKeyFile(path, hotKeys);
}

void LadderKeyHandler::ToggleInsertMode() {
    m_insertMode = m_insertMode ? 0 : 1;
    m_host.SetModeText(ResourceString(m_insertMode ? kInsertModeText : kOverwriteModeText));
}

// Restores the cursor rules after rows or cells have gone: column -2 on a comment row, otherwise
// -1 (label) up to the cell count - 2, so 12 cells allow -1 to 10. cursorRowKind is refreshed as
// well, because another row may now stand at the same number. A program without rows is left
// alone.
void LadderKeyHandler::KeepCursorInRows(CLadderProgram& p) {
    if (p.rowCount == 0) return;
    p.cursorRow = std::clamp(p.cursorRow, 0, p.rowCount - 1);
    const CLadderRow& row = *p.rows[size_t(p.cursorRow)];
    p.cursorRowKind = row.kind;
    if (row.IsComment())
        p.cursorColumn = -2;
    else
        p.cursorColumn = std::clamp(p.cursorColumn, -1, std::max(-1, row.CellCount() - 2));
}

void LadderKeyHandler::OnKeyDown(int32_t key, KeyModifiers mods) {
    // The keypad digits lie 48 above the digit keys (96 to 105 against 48 to 57), so both sets
    // match the same hot keys.
    if (key >= int32_t(Vk::Numpad0) && key <= int32_t(Vk::Numpad9)) key -= 48;
    if (!m_host.EditingAllowed()) return;
    CLadderProgram* program = m_host.Program();
    if (!program) return;
    CLadderProgram& p = *program;

    if (mods.ctrl && !mods.shift && key == 'F') {
        m_host.FindAtCursor();
        return;
    }
    const bool noModifier = !mods.ctrl && !mods.shift;
    // F1 + 2 is F3. Leaving here keeps the key that ends monitoring from also resetting the tool
    // or running a hot key; switching monitoring on happens further down, in the default case.
    if (m_host.IsMonitoring() && key == int32_t(Vk::F1) + 2 && noModifier && m_host.IsConnected()) {
        m_host.ToggleMonitor();
        return;
    }
    if ((m_host.IsMonitoring() || m_host.IsSimulating()) && mods.shift && key == int32_t(Vk::Return)) {
        ForceAtCursor(p);
        return;
    }
    // Must come after the forcing key above, which would otherwise be swallowed during a
    // simulation.
    if (m_host.IsSimulating() && !IsNavigationKey(key)) return;

    m_host.ResetPointer();
    m_host.SetCurrentTool(0);
    const CLadderRow* cursorRow = p.GetRow(p.cursorRow);
    if (!cursorRow || p.GetRowCellCount(p.cursorRow) < 1) return;
    // Only the key code is compared here, not the modifiers, so Ctrl with the key of a plain hot
    // key gets past this test. DispatchHotKeys then compares the modifiers exactly, and a letter
    // with Ctrl is stopped before typed entry.
    if (mods.ctrl && key != int32_t(Vk::Home) && key != int32_t(Vk::End) && key != int32_t(Vk::Tab) &&
        std::none_of(hotKeys.begin(), hotKeys.end(), [key](const HotKeyEntry& e) { return e.key == key; }))
        return;

    bool cont = true;
    // A move result of None also ends the key's handling after the hot keys; only Moved scrolls
    // and redraws. A result that is neither changes nothing here.
    auto follow = [this](CursorMove move, bool& going) {
        if (move == CursorMove::None) going = false;
        if (move != CursorMove::Moved) return;
        m_host.EnsureCursorVisible();
        m_host.Redraw();
    };
    switch (key) {
    case Vk::Left:
        follow(MoveCursorLeft(p), cont);
        break;
    case Vk::Right:
        follow(MoveCursorRight(p), cont);
        break;
    case Vk::Up:
        follow(MoveCursorUp(p), cont);
        break;
    case Vk::Down:
        follow(MoveCursorDown(p), cont);
        break;
    case Vk::Home:
        follow(MoveCursorHome(p, mods.ctrl), cont);
        break;
    case Vk::End:
        follow(MoveCursorEnd(p, mods.ctrl, p.maxColumns - 1), cont);
        break;
    case Vk::Prior:
        follow(MoveCursorPageUp(p, m_host.ClientHeight()), cont);
        break;
    case Vk::Next:
        follow(MoveCursorPageDown(p, m_host.ClientHeight()), cont);
        break;
    case Vk::Escape:
        m_host.SetCurrentTool(0);
        m_host.ResetPointer();
        p.SetEditFlags(0, 0, 0, 0, 0);
        m_host.Redraw();
        break;
    case Vk::Insert:
        ToggleInsertMode();
        break;
    case Vk::Delete:
        OnDelete(p);
        break;
    case Vk::Back:
        cont = OnBackspace(p);
        break;
    default:
        if (key == int32_t(Vk::F1) && noModifier) m_host.ShowInstructionHelp();
        if (key == int32_t(Vk::F1) + 2 && noModifier && m_host.IsConnected()) m_host.ToggleMonitor();
        break;
    }

    // Hot keys are tried even after a key handled in the switch. A false result ends the key at
    // once, before the selection is cleared.
    if (!DispatchHotKeys(p, key, mods, cont)) return;

    // Clearing waits until here because OnDelete has to see the selection to delete it.
    if (m_host.HasSelection()) {
        m_host.ClearSelection();
        m_host.Redraw();
    }
    if (!cont) return;
    // A capital typed with Shift starts the entry as any letter does
    // (typing "LD X0" in capitals); with Ctrl a letter is a command.
    if (mods.ctrl && IsLetter(key)) return;
    if (IsLetter(key) || key == int32_t(Vk::Space)) {
        TypedEdit(p, std::string(1, char(key)));
        return;
    }
    if (key == int32_t(Vk::Return)) {
        TypedEdit(p, "Enter");
        return;
    }
    m_host.Redraw(false);
}

// On a normal row only the element is cleared; a comment row goes as a whole. The result covers
// just the trailing comment rows removed afterwards, not the cursor row removed here.
int32_t LadderKeyHandler::DeleteAtCursor(CLadderProgram& p) {
    CLadderRow* row = p.GetRow(p.cursorRow);
    if (!row) return 0;
    if (row->IsNormal())
        row->ClearElementAt(p.cursorColumn);
    else
        p.RemoveRowAt(p.cursorRow);
    return RemoveTrailingCommentRows(p);
}

void LadderKeyHandler::OnDelete(CLadderProgram& p) {
    if (m_host.HasSelection())
        m_host.DeleteSelection();
    else
        DeleteAtCursor(p);
    // Removed rows may leave the cursor below the program's end.
    KeepCursorInRows(p);
    // Recomputed from what is left, since the deletion may have taken connectors away.
    p.nextConnectorNumber = p.GetNextConnectorNumber();
    m_host.MarkProjectModified();
    m_host.TakeUndoSnapshot();
    m_host.Redraw();
}

bool LadderKeyHandler::OnBackspace(CLadderProgram& p) {
    // Unlike Delete, Backspace drops the selection without deleting its contents and works on the
    // cursor's element alone.
    m_host.ClearSelection();
    const int32_t removed = DeleteAtCursor(p);
    p.cursorRow -= removed;
    // The cursor stays on a row of the program, also when the removed
    // trailing rows lay below it.
    KeepCursorInRows(p);
    bool cont = true;
    // Steps one column back, from 0 to the label column -1. From there, or from a comment row, it
    // goes to the last column of the nearest normal row above: 10 for a row of 12 cells. On row 0
    // it stays, and the false result stops further handling of the key.
    if (p.cursorColumn != -1 && p.cursorColumn != -2) {
        --p.cursorColumn;
    } else if (p.cursorRow == 0) {
        cont = false;
    } else if (const CLadderRow* above = NearestNormalRowAbove(p, p.cursorRow)) {
        p.cursorRow = above->rowNumber;
        p.cursorRowKind = RowNormal;
        p.cursorColumn = above->CellCount() - 2;
    }
    CursorToElementHead(p);
    m_host.EnsureCursorVisible();
    m_host.MarkProjectModified();
    m_host.Redraw();
    m_host.TakeUndoSnapshot();
    return cont;
}

bool LadderKeyHandler::DispatchHotKeys(CLadderProgram& p, int32_t key, KeyModifiers mods, bool& cont) {
    // The loop indexes the table by action number, so a shorter table runs no action and lets the
    // key go on.
    if (hotKeys.size() < size_t(kHotKeyToolCount)) return true;
    // The loop does not stop at the first match: actions sharing a key and modifiers all run in
    // this order, unless an element action returns false. A false from a line or link action only
    // clears cont.
    for (int32_t action : kDispatchOrder) {
        const HotKeyEntry& entry = hotKeys[size_t(action)];
        if (entry.key != key || (entry.ctrl != 0) != mods.ctrl || (entry.shift != 0) != mods.shift) continue;
        switch (action) {
        case HotKeyAction::HorizontalLine:
        case HotKeyAction::Inverter:
            if (!RunLineAction(p, action)) cont = false;
            break;
        case HotKeyAction::VerticalLink:
            if (!RunLinkAction(p)) cont = false;
            break;
        case HotKeyAction::RemoveVerticalLink:
            if (!RunUnlinkAction(p)) cont = false;
            break;
        default:
            if (!RunElementAction(p, action)) return false;
            break;
        }
        // A letter that is a hot key does its action only: it starts no
        // typed entry as well.
        if (IsLetter(key)) cont = false;
    }
    return true;
}

bool LadderKeyHandler::RunElementAction(CLadderProgram& p, int32_t action) {
    CLadderRow* row = p.GetRow(p.cursorRow);
    if (!row || row->cells.empty()) return false;
    if (!row->IsNormal()) return true;
    const ElementAction& what = kElementActions[size_t(action)];
    m_host.SetCurrentTool(what.tool);
    // The last column of the program's last row takes no element. From the moment the tool is set,
    // each way out of this method sets it back to 0.
    if (row->rowNumber == p.rowCount - 1 && p.cursorColumn == row->CellCount() - 2) {
        m_host.ShowLadderError(31);
        m_host.SetCurrentTool(0);
        return false;
    }
    CLadderCell* cell = row->GetCellAt(p.cursorColumn);
    if (!cell) {
        m_host.SetCurrentTool(0);
        // Without a cell at the cursor these five actions end the key; the others let the
        // remaining actions and the later stages go on.
        const bool ends = action == HotKeyAction::OpenContact || action == HotKeyAction::ClosedContact ||
                          action == HotKeyAction::ParallelOpen || action == HotKeyAction::ParallelRising ||
                          action == HotKeyAction::ParallelFalling;
        return !ends;
    }
    InputOpening opening;
    opening.insertMode = m_insertMode;
    m_input.Run(*row, cell, what.picture, opening);
    m_host.SetCurrentTool(0);
    if (action == HotKeyAction::ParallelClosed) m_host.TakeUndoSnapshot();
    return true;
}

bool LadderKeyHandler::RunLineAction(CLadderProgram& p, int32_t action) {
    CLadderRow* row = p.GetRow(p.cursorRow);
    if (!row || !row->IsNormal() || p.cursorColumn < 0 || !row->GetCellAt(p.cursorColumn)) return false;
    if (action == HotKeyAction::HorizontalLine)
        row->InsertHorizontalLine(p.cursorColumn);
    else
        row->InsertInverter(p.cursorColumn);
    m_host.MarkProjectModified();
    // The label cell is not counted: with maxColumns 11, a row grown to 13 cells gives 12 > 11 and
    // is laid out anew. This comes before the snapshot, so that undo records the final layout.
    if (row->CellCount() - 1 > p.maxColumns) m_host.RelayoutRow(row->rowNumber, 0);
    m_host.TakeUndoSnapshot();
    m_host.Redraw();
    // The key was used up here: it starts no typed edit as well.
    return false;
}

bool LadderKeyHandler::RunLinkAction(CLadderProgram& p) {
    CLadderRow* row = p.GetRow(p.cursorRow);
    if (!row || !row->IsNormal() || p.cursorColumn < 0) return false;
    // A vertical link joins two rows, so a program with a single row refuses it.
    if (p.rowCount < 2) {
        m_host.ShowLadderError(31);
        m_host.Redraw();
        return false;
    }
    m_host.MarkProjectModified();
    const int32_t column = p.cursorColumn;
    const int32_t rowNumber = row->rowNumber;
    // Remembered so that on the last column, where the cursor does not advance, a repeated key
    // press adds no undo step for a link that was already there.
    const bool before = LinkAtRightEdge(*row, column);
    row->SetVerticalLink(column);
    const bool linked = !before && LinkAtRightEdge(*row, column);
    // The operation may put the cursor elsewhere; the key moves it on from
    // where the link was asked for.
    p.cursorRow = rowNumber;
    p.cursorRowKind = RowNormal;
    const CLadderCell* next = row->GetCellAt(column + 1);
    if (!next) {
        // On the last column there is no cell to the right: the cursor stays
        // on its cell.
        p.cursorColumn = column;
        if (linked) m_host.TakeUndoSnapshot();
        m_host.Redraw();
        return false;
    }
    p.cursorColumn = column + 1;
    // At the last column or in front of a box the cursor goes on to the next row. With 12 cells, a
    // link set at column 9 leads to column 10 = 12 - 2, so the cursor lands on column 0 of the row
    // below, or on -2 if that is a comment row.
    if (column + 1 == row->CellCount() - 2 || next->kind == CellBoxHead) {
        if (rowNumber + 1 < p.rowCount) {
            p.cursorRow = rowNumber + 1;
            p.cursorColumn = 0;
            p.cursorRowKind = p.rows[size_t(p.cursorRow)]->kind;
            if (p.cursorRowKind != RowNormal) p.cursorColumn = -2;
        }
    }
    m_host.TakeUndoSnapshot();
    m_host.Redraw();
    return true;
}

bool LadderKeyHandler::RunUnlinkAction(CLadderProgram& p) {
    CLadderRow* row = p.GetRow(p.cursorRow);
    if (!row || !row->IsNormal()) return false;
    m_host.MarkProjectModified();
    const CLadderCell* cell = row->GetCellAt(p.cursorColumn);
    if (!cell) return false;
    row->ClearVerticalLink(p.cursorColumn);
    // A comparison covers several cells, so the link at its far end is cleared too: a head at
    // column 3 with span 3 ends at column 5.
    if (cell->kind == CellCompareHead) row->ClearVerticalLink(p.cursorColumn + cell->span - 1);
    RemoveTrailingCommentRows(p);
    KeepCursorInRows(p);
    m_host.Redraw();
    m_host.TakeUndoSnapshot();
    return true;
}

void LadderKeyHandler::TypedEdit(CLadderProgram& p, const std::string& text) {
    CLadderRow* row = p.GetRow(p.cursorRow);
    if (!row) return;
    // The word serves as a marker for the Return key; letters and the space arrive as one
    // character and cannot be mistaken for it.
    const bool enter = text == "Enter";
    if (row->kind == RowBlockComment) {
        m_host.EditBlockComment(*row, text);
        return;
    }
    if (row->kind == RowOutputComment) {
        m_host.EditOutputComment(*row, text);
        return;
    }
    CLadderCell* cell = row->GetCellAt(p.cursorColumn);
    if (!cell || (enter && cell->kind == CellConnector)) return;
    const bool lastRow = row->rowNumber == p.rowCount - 1;
    switch (m_host.CurrentTool()) {
    case kToolBlockComment:
        if (lastRow)
            m_host.ShowLadderError(31);
        else
            m_host.EditBlockComment(*row, text);
        return;
    case kToolOutputComment:
        // A range test on the enum: it holds only while the output kinds stay together between
        // CellCoil and CellSingleInstruction.
        if (!lastRow && int32_t(cell->kind) >= int32_t(CellCoil) &&
            int32_t(cell->kind) <= int32_t(CellSingleInstruction))
            m_host.EditOutputComment(*row, text);
        else
            m_host.ShowLadderError(31);
        return;
    case kToolElementComment: {
        if (lastRow || cell->kind == CellEnd || cell->kind == CellEmpty || cell->kind == CellHorizontalLine ||
            cell->kind == CellInverter || cell->kind == CellSingleInstruction) {
            m_host.ShowLadderError(31);
            return;
        }
        if (cell->kind == CellCompareHead || cell->kind == CellBoxHead) {
            // Starts at 1 because the head holds no operand to comment; each later part with text
            // gets its own edit.
            for (int32_t i = 1; i < cell->span; ++i)
                if (CLadderCell* part = row->GetCellAt(cell->column + i); part && !part->text.empty())
                    m_host.EditElementComment(*row, *part);
        } else {
            m_host.EditElementComment(*row, *cell);
        }
        return;
    }
    default:
        break;
    }
    if (enter && p.programKind == ProgramSfcBlock && p.sfcBlockType == 1 && cell->column > 0) {
        // The transition's TRAN is placed as an entered statement would be:
        // the project changes, the undo history and the screen follow.
        row->InsertSingleCellInstruction("TRAN", cell->column);
        m_host.MarkProjectModified();
        m_host.UpdateScrollSizes();
        m_host.TakeUndoSnapshot();
        m_host.EnsureCursorVisible();
        m_host.Redraw();
        return;
    }
    // typedEntry marks an entry begun by typing, and the text passed along keeps the first key
    // from being lost. Picture 0 is given because no element was chosen.
    InputOpening opening;
    opening.typedEntry = 1;
    opening.typedText = text;
    opening.insertMode = m_insertMode;
    m_input.Run(*row, cell, 0, opening);
}

// Needs a normal row with a cell at the cursor, and otherwise does nothing. ForcedDevice derives
// the device from the cell's text before the host forces it.
void LadderKeyHandler::ForceAtCursor(CLadderProgram& p) {
    const CLadderRow* row = p.GetRow(p.cursorRow);
    if (!row || !row->IsNormal()) return;
    const CLadderCell* cell = row->GetCellAt(p.cursorColumn);
    if (!cell) return;
    m_host.ForceBit(ForcedDevice(cell->text));
}

} // namespace qv
