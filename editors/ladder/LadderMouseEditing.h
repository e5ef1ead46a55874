#pragma once
// The mouse side of the ladder editor: what a left press, a double click,
// a right press, a drag and a release do at a hit-tested place, and the
// element tools that turn the next left click into an edit. The view does
// the hit test (LadderViewGeometry) and hands the place over; everything
// else it needs of the view and the main frame goes through the host.
#include "editors/ladder/LadderViewGeometry.h"
#include "platform/CommandRouter.h"

#include <cstdint>
#include <string>

namespace qv {

class CLadderCell;
class CLadderProgram;
class CLadderRow;
class InstructionInput;
class LadderEditorHost;
struct InputOpening;
class LadderSelection;

// The place under the pointer: the hit test, whether it lies on a used
// cell (LadderViewGeometry::IsPointOnCell) and whether it lies below the
// program's last row (LadderViewGeometry::IsPointBelowRows).
struct LadderPointerPlace {
    LadderHit hit;
    bool onCell = false;
    bool belowRows = false;
};

// The element tools: tool number of a tool command, -1 for any other
// command; the cursor resource of a tool, 0 for the standard arrow.
int32_t ToolOfCommand(uint32_t command);
int32_t ToolCursorResource(int32_t tool);

class LadderMouseEditing {
public:
    LadderMouseEditing(LadderEditorHost& host, InstructionInput& input, LadderSelection& selection);

    // The tool commands (32841 ... 32878, 32874) and their update handlers.
    void RegisterToolCommands(CommandMap& map);
    void ToggleTool(int32_t tool);
    void OnSelectTool();

    // A press below the program's last row puts the cursor on the last
    // row's step number, where a paste adds rows at the end, and does no
    // more; any other press off the cells leaves the cursor where it was.
    void OnLButtonDown(const LadderPointerPlace& place);
    void OnLButtonDblClk(const LadderPointerPlace& place);
    // Opens the popup menu through the host when the place allows it.
    void OnRButtonDown(const LadderPointerPlace& place);
    // leftButtonOnly: the left button is the only button held.
    void OnMouseMove(const LadderPointerPlace& place, bool leftButtonOnly);
    void OnLButtonUp();

    bool LeftButtonDown() const { return m_leftButtonDown != 0; }
    // The cursor resource of the current tool (0 the standard arrow).
    int32_t ToolCursor() const;

private:
    // A press below the last row: the cursor goes to the last row's step
    // number. False when the program has no rows.
    bool PressBelowRows(CLadderProgram& program);
    // A press on a normal row: the current tool acts at the program
    // cursor. False when the press ends without a redraw.
    bool RunTool(CLadderProgram& program, CLadderRow& row, int32_t tool, const LadderHit& hit);
    void LineTool(CLadderProgram& program, CLadderRow& row, int32_t tool);
    void RemoveLinkTool(CLadderProgram& program, CLadderRow& row);
    // The editing branch of a double click, at the program cursor.
    // True when the entry dialog edited the cell (it marks the project itself).
    bool EditAtCursor(CLadderProgram& program);
    void EditElementComments(CLadderRow& row, CLadderCell& cell);
    // A drag over whole rows / over cells; true when the marks changed.
    bool DragRows(CLadderProgram& program, const LadderHit& hit);
    bool DragCells(CLadderProgram& program, const LadderHit& hit);
    // The instruction input opened by the mouse, in the view's insert mode.
    InputOpening MouseOpening() const;

    LadderEditorHost& m_host;
    InstructionInput& m_input;
    LadderSelection& m_selection;
    int32_t m_leftButtonDown = 0;
    int32_t m_anchorRow = -1;
    int32_t m_anchorColumn = -1;
    int32_t m_pressRow = -1;
    int32_t m_pressColumn = -1;
    int32_t m_dragRow = -1;
    int32_t m_dragColumn = -1;
};

} // namespace qv
