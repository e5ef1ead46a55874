#pragma once
// The FBD view's state and rules without the window: the tool code of the
// palette, the link being drawn or moved, the rubber band, the pin marker,
// the insert mode, the in-place operand edit, the undo history, the
// clipboard, find and the current position. The Qt view hands it logical
// points, keys and commands and carries out the FBDViewResponse it gets
// back (repaint, scroll, pointer, tip, edit, menu); what the rules need of
// the frame goes through FBDViewHost.
//
// Every edit takes an undo snapshot first, marks each network it changes
// (CFBDNetwork::MarkChanged), lays the networks out again and marks the
// project modified.
#include "core/element/ViewGeometry.h"
#include "editors/fbd/FBDUndoHistory.h"
#include "editors/fbd/FBDViewResponse.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class CElement;
class CFBDProgram;
class FBDViewHost;

// Key codes the view handles (the platform's virtual-key numbers).
namespace FBDKey {
enum : int32_t {
    PageUp = 0x21,
    PageDown = 0x22,
    End = 0x23,
    Home = 0x24,
    Up = 0x26,
    Down = 0x28,
    Insert = 0x2D,
    Delete = 0x2E,
    Escape = 0x1B,
    F = 'F',
};
}

// The buttons and keys held with a mouse event.
struct FBDMouseFlags {
    // The left button is held and no other button or key.
    bool leftOnly = false;
    bool control = false;
};

// The visible part of the view: scroll position and client size, logical units.
struct FBDViewport {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The marks the view draws over the diagram.
struct FBDTransientMarks {
    // The rubber line of a link being drawn (teal, 2 pixels).
    bool rubberLine = false;
    // The moving end of an existing link (blue line, 8 x 8 square at the end).
    bool movingLink = false;
    ViewPoint linkStart;
    ViewPoint linkEnd;
    // The 10 x 10 square around a pin under the pointer.
    bool pinMarker = false;
    ViewPoint pinMarkerPoint;
    // The dotted rubber band from (x1, y1) to (x2, y2).
    bool rubberBand = false;
    int32_t bandX1 = 0, bandY1 = 0, bandX2 = 0, bandY2 = 0;
};

// The context menu's items that change.
struct FBDContextMenuStates {
    bool undoEnabled = false;
    bool redoEnabled = false;
    bool commentsChecked = false;
};

// The longest operand text the in-place edit takes.
inline constexpr int32_t kOperandEditMaxLength = 14;

class CFBDViewController {
public:
    explicit CFBDViewController(FBDViewHost& host);
    ~CFBDViewController();
    CFBDViewController(const CFBDViewController&) = delete;
    CFBDViewController& operator=(const CFBDViewController&) = delete;

    // ---- Program and geometry ------------------------------------------------
    // Binds the program (null: none), lays it out and keeps its extent.
    FBDViewResponse AttachProgram(CFBDProgram* program);
    CFBDProgram* Program() const { return m_program; }
    // Lays the networks out and keeps the widest network and the bottom, so
    // that painting and scroll sizes need no pass over the networks.
    void Relayout();
    // After an undo or redo: the networks read back are laid out, the kept
    // ones only move to their new tops (their layout still holds).
    void RelayoutRestored(const std::vector<bool>& rebuilt);
    void SetViewport(const FBDViewport& viewport) { m_viewport = viewport; }
    const FBDViewport& Viewport() const { return m_viewport; }
    // The largest network width of the last layout (0 without networks).
    int32_t GetMaxNetworkWidth() const { return m_maxWidth; }
    // The scroll total: (widest + 10, bottom + 150); page 480 x 480.
    Size ScrollTotal() const;
    // The white area painted: (widest + 20, bottom + 160), at least the client.
    Size PaintExtent(int32_t clientRight, int32_t clientBottom) const;

    // ---- Tool, pointer and modes -----------------------------------------------
    int32_t ToolCode() const { return m_toolCode; }
    // The palette's choice (a group code gives 0); refused while simulating.
    FBDViewResponse SetToolCode(int32_t code);
    FBDCursor Cursor() const { return m_cursor; }
    bool InsertMode() const { return m_insertMode != 0; }
    FBDTransientMarks Marks() const;

    // ---- Mouse -------------------------------------------------------------------
    // An open in-place edit must be committed (CommitOperandEdit) before a
    // press is handed over.
    FBDViewResponse OnLButtonDown(ViewPoint point, FBDMouseFlags flags);
    // point is logical; the viewport gives the client position for autoscroll.
    FBDViewResponse OnMouseMove(ViewPoint point, FBDMouseFlags flags);
    FBDViewResponse OnLButtonUp(ViewPoint point);
    // Ends a tool, or asks for the context menu (see ContextMenuStates).
    FBDViewResponse OnRButtonDown();
    FBDContextMenuStates ContextMenuStates() const;

    // ---- In-place operand edit ------------------------------------------------------
    bool EditOpen() const { return m_edit.has_value(); }
    // Enter or the focus leaving: stores the text (K before a bare number,
    // normalised when valid, "??" when empty, at most 14 characters) with an
    // undo snapshot first.
    FBDViewResponse CommitOperandEdit(const std::string& text);
    // Escape: the operand stays, no snapshot.
    FBDViewResponse CancelOperandEdit();
    // Whether the text is a valid operand of the edited role (the edit's
    // invalid flag); false when no edit is open.
    bool EditTextValid(const std::string& text) const;

    // ---- Keys ----------------------------------------------------------------------
    // Scrolling, Up and Down, Insert, Delete, Ctrl+F; Escape ends the tool in
    // hand as a right click does.
    FBDViewResponse OnKeyDown(int32_t key, bool control);

    // ---- Commands --------------------------------------------------------------------
    // Line comment, copy, cut, paste and select all: program access and no
    // simulation.
    bool EditCommandEnabled() const;
    FBDViewResponse OnDelete();
    FBDViewResponse OnSelectAll();
    FBDViewResponse OnShowComments();
    bool ShowCommentsChecked() const;
    // The line-comment command: the text the comment dialog (title 62706)
    // starts with, or nothing when the command does not run (message 62873
    // shown when there is no current network).
    std::optional<std::string> BeginLineComment();
    // The dialog's OK with its text.
    FBDViewResponse FinishLineComment(const std::string& text);

    // ---- Undo and redo ------------------------------------------------------------------
    // Records the program before an edit; every edit calls it first.
    void SaveUndo();
    // For an edit that may change nothing: the program's state before it
    // (null while no history is kept), recorded by SaveUndo(before) only
    // once the edit changed something.
    std::shared_ptr<const FBDProgramState> StateBeforeEdit();
    void SaveUndo(std::shared_ptr<const FBDProgramState> before);
    // See FBDUndoHistory::AttachToLastState.
    void AttachToLastUndo(FBDUndoHistory::Companion companion) {
        m_undo.AttachToLastState(std::move(companion));
    }
    bool CanUndo() const;
    bool CanRedo() const;
    FBDViewResponse OnEditUndo();
    FBDViewResponse OnEditRedo();
    // Empties both lists (another FBD program made current, view closed).
    void ClearUndo() { m_undo.ClearAll(); }
    const FBDUndoHistory& UndoHistory() const { return m_undo; }

    // ---- Clipboard -------------------------------------------------------------------------
    FBDViewResponse OnEditCopy();
    FBDViewResponse OnEditCut();
    FBDViewResponse OnEditPaste();
    // The clipboard file; FBDClipboardPath() unless set (tests).
    void SetClipboardPath(const std::string& path) { m_clipboardPath = path; }
    std::string ClipboardPath() const;

    // ---- Find and current position -------------------------------------------------------
    // The find dialog's request: mode 0/1/2 device up/down/from the first
    // program, 10/11/12 the same for an instruction.
    FBDViewResponse OnFind(int32_t mode, const std::string& text);
    // Brings the current element (else network) into view and marks it.
    FBDViewResponse ScrollToCurrent();
    // UM_SHOW_CURSOR: repaint and scroll to the current position.
    FBDViewResponse OnShowCursor();
    FBDViewResponse SelectPosition(int32_t network, int32_t element);
    // Clears every mark when the clipboard network list is not empty.
    void UnselectAll();
    // The list-find command (Ctrl+F): opens the find-all window preset with
    // the device of the first selected block.
    void OnListFind();

private:
    struct EditState {
        CElement* element = nullptr;
        int32_t role = 0;
        int32_t network = -1;
        std::string initialText;
    };

    FBDViewResponse ChooseCursor();
    void EndLinkTool(FBDViewResponse& response);
    // Ends whichever tool is in hand (a right click, Escape); false when
    // there is none.
    bool EndTool(FBDViewResponse& response);
    void RelayoutAndRepaint(FBDViewResponse& response);
    // Drops an open in-place edit without storing its text.
    void CloseEdit(FBDViewResponse& response);
    bool Simulating() const;
    bool Editable() const;
    // Forgets the link being drawn or moved (after an edit that may have
    // removed its elements).
    void ResetLinkState();
    // A scroll request, kept within the scroll range; the viewport follows.
    void RequestScroll(FBDViewResponse& response, int32_t x, int32_t y);
    // Up and Down: the current position moves by network and line comment.
    FBDViewResponse MoveCurrent(bool up);
    FBDViewResponse StepHistory(bool undo);
    // The press's steps: pins and operands, completing a link, selection, placement.
    bool PressPins(ViewPoint point, FBDViewResponse& response, bool& merged, bool& ended);
    bool CompleteLink(int32_t pin, FBDViewResponse& response);
    void PressSelect(ViewPoint point, FBDMouseFlags flags, bool pinHit, bool merged);
    bool PlaceElement(ViewPoint point, int32_t& targetNetwork);
    FBDOperandEditRequest MakeEditRequest(CElement* element, int32_t role, int32_t network,
                                          ViewPoint position, int32_t width);
    // Moves everything of network 'from' into network 'into' and erases 'from'.
    void MergeNetworks(int32_t into, int32_t from);
    FBDViewResponse Relink(ViewPoint point);
    void FindStep(const std::string& text, bool instruction, bool downwards, FBDViewResponse& response);
    void FindFromStart(const std::string& text, bool instruction, FBDViewResponse& response);

    FBDViewHost& m_host;
    CFBDProgram* m_program = nullptr;
    FBDViewport m_viewport;
    int32_t m_maxWidth = 0;
    int32_t m_bottom = 0;

    int32_t m_toolCode = 0;
    FBDCursor m_cursor = FBDCursor::Arrow;
    int32_t m_insertMode = 0;
    int32_t m_linkCursorFlag = 1;
    int32_t m_buttonDown = 0;
    int32_t m_bandArmed = 0;
    int32_t m_rubberBand = 0;
    int32_t m_bandX1 = 0, m_bandY1 = 0, m_bandX2 = 0, m_bandY2 = 0;
    // The selection rectangle of the hit tests (press point, current point).
    int32_t m_selX1 = 0, m_selY1 = 0, m_selX2 = 0, m_selY2 = 0;
    int32_t m_pinMarker = 0;
    ViewPoint m_pinMarkerPoint;

    // A new link being drawn by two clicks.
    int32_t m_startedAtInput = 0;
    int32_t m_startedAtOutput = 0;
    int32_t m_linkPin = 0;
    int32_t m_linkNetwork = -1;
    CElement* m_linkSource = nullptr;
    CElement* m_linkTarget = nullptr;
    ViewPoint m_linkStart;
    ViewPoint m_linkEnd;

    // The input end of an existing link being dragged.
    int32_t m_movingLink = 0;
    int32_t m_linkEndMoved = 0;
    int32_t m_movingLinkNetwork = -1;
    int32_t m_movingLinkIndex = -1;

    std::optional<EditState> m_edit;
    FBDUndoHistory m_undo;
    std::string m_clipboardPath;
    bool m_pointerTipShown = false;
    bool m_lineCommentOpen = false;
    int32_t m_lineCommentNetwork = -1;
    int32_t m_lineCommentIndex = -1;
};

} // namespace qv
