// The FBD view's state: program binding, extent, tool and pointer, the
// commands, undo and redo, the clipboard and the current position.
#include "editors/fbd/CFBDViewController.h"
#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"
#include "core/fbd/FBDClipboardFile.h"
#include "core/services/CResTextService.h"
#include "core/services/ResourceStrings.h"
#include "editors/fbd/FBDClipboardTexts.h"
#include "editors/fbd/FBDNetworkOps.h"
#include "editors/fbd/FBDOperandTip.h"
#include "editors/fbd/FBDPalette.h"
#include "editors/fbd/FBDViewHost.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {
namespace {

// Status pane 5 and its two texts.
constexpr int32_t kInsertModePane = 5;
constexpr int32_t kInsertModeText = 62769;
constexpr int32_t kOverwriteModeText = 62768;
constexpr int32_t kNoCurrentNetworkText = 62873;
// The gap below every network, in the layout and the scroll sizes.
constexpr int32_t kNetworkGap = 15;

} // namespace

// The pane starts with the overwrite text because m_insertMode starts at 0; the two must agree
// from the first moment.
CFBDViewController::CFBDViewController(FBDViewHost& host) : m_host(host) {
    m_host.SetStatusPaneText(kInsertModePane, ResourceString(kOverwriteModeText));
}

CFBDViewController::~CFBDViewController() = default;

// The link tool (1) ends before any command acts, with its cursor.
void CFBDViewController::EndLinkTool(FBDViewResponse& response) {
    // Only code 1 is put down here, so an element chosen for placement stays in hand through
    // commands that call this.
    if (m_toolCode != 1) return;
    m_toolCode = 0;
    response.Merge(ChooseCursor());
}

// After an edit of the networks: lay them out again and repaint all.
void CFBDViewController::RelayoutAndRepaint(FBDViewResponse& response) {
    Relayout();
    response.layoutChanged = true;
    response.repaint = true;
}

// Attaching the same program again keeps its undo history but still drops the open edit and any
// link in progress. Null detaches: the history is emptied and Relayout leaves a zero extent.
FBDViewResponse CFBDViewController::AttachProgram(CFBDProgram* program) {
    // States of one program are never put into another; edits made in it
    // while no view showed it are its first undo steps.
    if (program != m_program) {
        m_undo.ClearAll();
        if (program) m_undo.StartWithSteps(*program, m_host.TakePendingUndo(*program));
    }
    m_program = program;
    FBDViewResponse response;
    // The edit and the link state hold plain pointers to elements of the program shown before, so
    // both are dropped before anything can follow them.
    CloseEdit(response);
    ResetLinkState();
    Relayout();
    response.repaint = true;
    response.layoutChanged = true;
    return response;
}

// The bottom includes the gap under the last network: one network with top 0 and height 100 gives
// 115. Both values restart at 0, so a detached or empty program leaves no old extent behind.
void CFBDViewController::Relayout() {
    m_maxWidth = 0;
    m_bottom = 0;
    if (!m_program) return;
    m_program->LayoutNetworks();
    for (const CFBDNetwork& network : m_program->m_networks) {
        m_maxWidth = std::max(m_maxWidth, network.GetWidth());
        m_bottom = std::max(m_bottom, network.GetTop() + network.GetHeight() + kNetworkGap);
    }
}

// Walks the networks from the top with a running y, so each one starts below its predecessor's
// actual height. If a rebuilt first network is now 100 high, the next top is 115; a kept network
// that stood at 165 gets dy = -50 and moves up with its contents.
void CFBDViewController::RelayoutRestored(const std::vector<bool>& rebuilt) {
    m_maxWidth = 0;
    m_bottom = 0;
    if (!m_program) return;
    CFBDProgram& program = *m_program;
    // The flags as the full layout normalises them.
    program.m_commentsShown = program.m_commentsShown ? 1 : 0;
    program.m_elementCommentsShown = program.m_commentsShown;
    int32_t y = 0;
    for (size_t i = 0; i < program.m_networks.size(); ++i) {
        CFBDNetwork& network = program.m_networks[i];
        // A network without an entry in the list counts as rebuilt, so it gets a full layout and
        // not a shift from a position that may not hold.
        if (i >= rebuilt.size() || rebuilt[i]) {
            network.Layout(y, program.m_lineCommentsShown, program.m_elementCommentsShown);
        } else if (const int32_t dy = y - network.GetTop()) {
            // Elements and line comments carry their own view coordinates, so they must move by
            // the same dy as the top, or they would be drawn and hit outside their network.
            network.SetTop(y);
            for (auto& e : network.m_elements)
                e->SetPosition(e->m_x, e->m_y + dy);
            for (CLineComment& comment : network.m_lineComments)
                comment.SetPosition(comment.m_x, comment.m_y + dy);
        }
        m_maxWidth = std::max(m_maxWidth, network.GetWidth());
        m_bottom = std::max(m_bottom, network.GetTop() + network.GetHeight() + kNetworkGap);
        y += network.GetHeight() + kNetworkGap;
    }
}

Size CFBDViewController::ScrollTotal() const {
    return {m_maxWidth + 10, m_bottom + 150};
}

// With a widest network of 500 and a client right edge of 800 the width is 800; with 900 it is
// 920.
Size CFBDViewController::PaintExtent(int32_t clientRight, int32_t clientBottom) const {
    return {std::max(m_maxWidth + 20, clientRight), std::max(m_bottom + 160, clientBottom)};
}

// The typed text is lost. The response flags make the view remove its edit window and tip, so a
// caller must pass the response on.
void CFBDViewController::CloseEdit(FBDViewResponse& response) {
    if (!m_edit) return;
    m_edit.reset();
    response.closeEdit = true;
    response.hideEditTip = true;
}

bool CFBDViewController::Simulating() const {
    return m_host.IsSimulating();
}

// A true result also proves that m_program is not null; the commands rely on this and dereference
// it without a check of their own.
bool CFBDViewController::Editable() const {
    return m_program && m_host.ProgramAccess();
}

// Call this before elements are deleted or replaced, since m_linkSource and m_linkTarget point
// straight at them. The tool code is not touched: putting the tool down is the job of EndLinkTool
// or EndTool.
void CFBDViewController::ResetLinkState() {
    m_startedAtInput = m_startedAtOutput = 0;
    m_linkSource = m_linkTarget = nullptr;
    m_movingLink = m_linkEndMoved = 0;
    m_movingLinkNetwork = m_movingLinkIndex = -1;
    m_pinMarker = 0;
}

void CFBDViewController::RequestScroll(FBDViewResponse& response, int32_t x, int32_t y) {
    const Size total = ScrollTotal();
    // A total height of 2000 with 600 visible limits y to 1400. The inner max covers a diagram
    // smaller than the window, where the upper bound would fall below 0 and std::clamp would be
    // undefined.
    x = std::clamp(x, 0, std::max(0, total.cx - m_viewport.width));
    y = std::clamp(y, 0, std::max(0, total.cy - m_viewport.height));
    if (x == m_viewport.x && y == m_viewport.y) return;
    // The viewport is updated at once, before the view has scrolled, so a later request within the
    // same command is compared with the new position.
    m_viewport.x = x;
    m_viewport.y = y;
    response.scrollTo = ViewPoint{x, y};
    response.repaint = true;
}

// Sets m_cursor and returns it in a response of its own; callers with a response in progress must
// merge it, or the view keeps the old pointer.
FBDViewResponse CFBDViewController::ChooseCursor() {
    if (m_toolCode == 0)
        m_cursor = FBDCursor::Arrow;
    else if (m_toolCode == 1)
        m_cursor = m_linkCursorFlag ? FBDCursor::LinkRefused : FBDCursor::LinkAllowed;
    else
        m_cursor = FBDCursor::Place;
    FBDViewResponse response;
    response.cursor = m_cursor;
    return response;
}

FBDViewResponse CFBDViewController::SetToolCode(int32_t code) {
    if (Simulating()) return {};
    // A group code only opens a palette group and names nothing to place, so it leaves no tool in
    // hand.
    m_toolCode = IsPaletteGroupCode(code) ? 0 : code;
    return ChooseCursor();
}

FBDTransientMarks CFBDViewController::Marks() const {
    FBDTransientMarks marks;
    // The rubber line and the moving link exclude each other: both use m_linkStart and m_linkEnd,
    // and m_movingLink decides which of the two is drawn.
    marks.rubberLine = m_toolCode == 1 && !m_movingLink;
    marks.movingLink = m_toolCode != 0 && m_movingLink;
    marks.linkStart = m_linkStart;
    marks.linkEnd = m_linkEnd;
    marks.pinMarker = m_pinMarker != 0;
    marks.pinMarkerPoint = m_pinMarkerPoint;
    marks.rubberBand = m_rubberBand != 0;
    marks.bandX1 = m_bandX1;
    marks.bandY1 = m_bandY1;
    marks.bandX2 = m_bandX2;
    marks.bandY2 = m_bandY2;
    return marks;
}

// A right click with a tool in hand only puts the tool down; the context menu needs another click.
// While simulating, the click clears the marks but asks for no menu.
FBDViewResponse CFBDViewController::OnRButtonDown() {
    FBDViewResponse response;
    if (!Editable()) return response;
    m_rubberBand = 0;
    m_pinMarker = 0;
    response.repaint = true;
    if (EndTool(response)) return response;
    response.showContextMenu = !Simulating();
    return response;
}

bool CFBDViewController::EndTool(FBDViewResponse& response) {
    if (m_toolCode == 0) return false;
    // A moving flag left set would make Marks draw the next new link as a moved one as soon as the
    // link tool is chosen again.
    m_movingLink = 0;
    m_startedAtInput = m_startedAtOutput = 0;
    m_toolCode = 0;
    response.Merge(ChooseCursor());
    return true;
}

FBDContextMenuStates CFBDViewController::ContextMenuStates() const {
    FBDContextMenuStates states;
    states.undoEnabled = CanUndo();
    states.redoEnabled = CanRedo();
    states.commentsChecked = ShowCommentsChecked();
    return states;
}

// ---- Commands ---------------------------------------------------------------------

bool CFBDViewController::EditCommandEnabled() const {
    return Editable() && !Simulating();
}

FBDViewResponse CFBDViewController::OnDelete() {
    FBDViewResponse response;
    if (!Editable() || Simulating()) return response;
    EndLinkTool(response);
    // The link pointers go before the deletion, which may free the elements they refer to.
    ResetLinkState();
    SaveUndo();
    if (DeleteSelection(*m_program)) m_host.MarkProjectModified();
    RelayoutAndRepaint(response);
    return response;
}

FBDViewResponse CFBDViewController::OnSelectAll() {
    FBDViewResponse response;
    if (!Editable()) return response;
    EndLinkTool(response);
    m_program->SetAllSelected(1);
    response.repaint = true;
    return response;
}

bool CFBDViewController::ShowCommentsChecked() const {
    return Editable() && m_program->m_commentsShown != 0;
}

// Puts down whichever tool is in hand, not just the link tool. The new state follows
// m_commentsShown alone and is copied to all three flags, so 0 with line comments at 1 becomes 1
// everywhere.
FBDViewResponse CFBDViewController::OnShowComments() {
    FBDViewResponse response;
    if (!Editable()) return response;
    m_toolCode = 0;
    response.Merge(ChooseCursor());
    CFBDProgram& program = *m_program;
    const int32_t shown = program.m_commentsShown ? 0 : 1;
    if (!shown) {
        // A hidden line comment can't stay the current position, so the mark falls back to its
        // network before the comments disappear.
        program.m_currentLineComment = -1;
        MarkCurrent(program, program.m_currentNetwork, -1);
    }
    program.m_commentsShown = program.m_elementCommentsShown = program.m_lineCommentsShown = shown;
    m_host.ShowAllComments(shown);
    RelayoutAndRepaint(response);
    // Showing or hiding comments changes the layout, so the scroll has to come after the new
    // layout.
    response.Merge(ScrollToCurrent());
    return response;
}

// An empty string means a new comment, while nullopt means the dialog must not open. The position
// is stored in m_lineCommentNetwork and m_lineCommentIndex, so FinishLineComment works on the
// place chosen here even if the current position changes meanwhile.
std::optional<std::string> CFBDViewController::BeginLineComment() {
    if (!Editable()) return std::nullopt;
    CFBDProgram& program = *m_program;
    FindCurrentSelection(program);
    const int32_t n = program.m_currentNetwork;
    if (n < 0 || size_t(n) >= program.m_networks.size()) {
        m_host.ShowMessage(kNoCurrentNetworkText);
        return std::nullopt;
    }
    const CFBDNetwork& network = program.m_networks[size_t(n)];
    int32_t c = program.m_currentLineComment;
    // An index past the end, such as 3 with two comments, is treated as no comment, so the text
    // will be appended.
    if (c >= int32_t(network.m_lineComments.size())) c = -1;
    m_lineCommentOpen = true;
    m_lineCommentNetwork = n;
    m_lineCommentIndex = c;
    return c < 0 ? std::string() : Trim(network.m_lineComments[size_t(c)].GetText());
}

// Runs once for each successful BeginLineComment, since the open flag is cleared first. Both
// stored indexes are checked again because the networks may have changed while the dialog was
// open. The undo step is taken after these checks, so a vanished network records nothing.
FBDViewResponse CFBDViewController::FinishLineComment(const std::string& text) {
    FBDViewResponse response;
    if (!m_lineCommentOpen || !m_program) return response;
    m_lineCommentOpen = false;
    CFBDProgram& program = *m_program;
    const int32_t n = m_lineCommentNetwork;
    if (n < 0 || size_t(n) >= program.m_networks.size()) return response;
    CFBDNetwork& network = program.m_networks[size_t(n)];
    int32_t c = m_lineCommentIndex;
    if (c >= int32_t(network.m_lineComments.size())) c = -1;
    SaveUndo();
    CLineComment comment;
    comment.SetText(Trim(text));
    if (c < 0) {
        network.m_lineComments.push_back(comment);
    } else if (m_insertMode) {
        network.m_lineComments.insert(network.m_lineComments.begin() + c, comment);
        // The same comment stays current: with A, B, C and c = 1, inserting X gives A, X, B, C,
        // and index 2 is again B.
        program.m_currentLineComment = c + 1;
    } else {
        network.m_lineComments[size_t(c)].SetText(comment.GetText());
    }
    network.MarkChanged();
    Relayout();
    m_host.MarkProjectModified();
    response.layoutChanged = true;
    response.repaint = true;
    return response;
}

// ---- Undo and redo ------------------------------------------------------------------

void CFBDViewController::SaveUndo() {
    // No history while simulating or in online synchronous update.
    if (!m_program || Simulating() || m_host.OnlineEditMode()) return;
    m_undo.SaveUndo(*m_program);
}

std::shared_ptr<const FBDProgramState> CFBDViewController::StateBeforeEdit() {
    // The conditions must match those of SaveUndo(), so that both ways of recording an edit keep
    // or skip history alike.
    if (!m_program || Simulating() || m_host.OnlineEditMode()) return nullptr;
    return m_undo.Take(*m_program);
}

void CFBDViewController::SaveUndo(std::shared_ptr<const FBDProgramState> before) {
    // Null is what StateBeforeEdit returns while no history is kept, so callers can pass its
    // result on unchecked.
    if (before) m_undo.SaveUndo(std::move(before));
}

bool CFBDViewController::CanUndo() const {
    return Editable() && !m_host.OnlineEditMode() && !Simulating() && m_undo.CanUndo();
}

bool CFBDViewController::CanRedo() const {
    return Editable() && !m_host.OnlineEditMode() && !Simulating() && m_undo.CanRedo();
}

FBDViewResponse CFBDViewController::OnEditUndo() {
    return StepHistory(true);
}

FBDViewResponse CFBDViewController::OnEditRedo() {
    return StepHistory(false);
}

// Everything that points at elements is dropped before the step, because the step may replace
// them: the link, the open edit and, through UnselectAll, the copied selection.
FBDViewResponse CFBDViewController::StepHistory(bool undo) {
    FBDViewResponse response;
    if (!(undo ? CanUndo() : CanRedo())) return response;
    EndLinkTool(response);
    ResetLinkState();
    CloseEdit(response);
    UnselectAll();
    CFBDProgram& program = *m_program;
    // Taken before the step, since the restored state may bring other display flags, and a kept
    // network's layout holds only under the flags it was made with.
    const int32_t flags[3] = {program.m_commentsShown, program.m_lineCommentsShown,
                              program.m_elementCommentsShown};
    std::vector<bool> rebuilt;
    if (undo)
        m_undo.Undo(program, &rebuilt);
    else
        m_undo.Redo(program, &rebuilt);
    // Kept networks keep their layout while the display flags stay.
    const bool sameFlags = flags[0] == program.m_commentsShown && flags[1] == program.m_lineCommentsShown &&
                           flags[2] == program.m_elementCommentsShown;
    if (sameFlags && rebuilt.size() == program.m_networks.size())
        RelayoutRestored(rebuilt);
    else
        Relayout();
    // With the last of three networks current (2) and two left after the step, the current one
    // becomes 1; with none left it becomes -1.
    if (program.m_currentNetwork >= int32_t(program.m_networks.size()))
        program.m_currentNetwork = int32_t(program.m_networks.size()) - 1;
    // The old element index could name a different element in the restored network.
    program.m_currentElement = -1;
    response.layoutChanged = true;
    response.repaint = true;
    return response;
}

// ---- Clipboard -------------------------------------------------------------------------

std::string CFBDViewController::ClipboardPath() const {
    return m_clipboardPath.empty() ? FBDClipboardPath() : m_clipboardPath;
}

FBDViewResponse CFBDViewController::OnEditCopy() {
    FBDViewResponse response;
    if (!Editable()) return response;
    EndLinkTool(response);
    // A selected network stands for all it contains, so its contents are marked before the
    // selection is collected.
    SelectContentsOfSelectedNetworks(*m_program);
    m_program->CopySelection();
    WriteFBDClipboardWithTexts(ClipboardPath(), m_program->m_clipNetworks);
    response.repaint = true;
    return response;
}

FBDViewResponse CFBDViewController::OnEditCut() {
    FBDViewResponse response;
    if (!EditCommandEnabled()) return response;
    EndLinkTool(response);
    ResetLinkState();
    SaveUndo();
    SelectContentsOfSelectedNetworks(*m_program);
    // Copying and writing the file must come before the deletion, because the clipboard list
    // refers to the program's own elements. If nothing was collected, nothing is deleted.
    m_program->CopySelection();
    WriteFBDClipboardWithTexts(ClipboardPath(), m_program->m_clipNetworks);
    if (!m_program->m_clipNetworks.empty() && DeleteSelection(*m_program)) m_host.MarkProjectModified();
    // The list pointed at the elements just deleted; it keeps its records
    // (they tell that a copy was made) but no pointer.
    for (CFBDClipNetwork& clip : m_program->m_clipNetworks) {
        clip.m_elements.clear();
        clip.m_links.clear();
    }
    RelayoutAndRepaint(response);
    return response;
}

FBDViewResponse CFBDViewController::OnEditPaste() {
    FBDViewResponse response;
    if (!EditCommandEnabled()) return response;
    EndLinkTool(response);
    ResetLinkState();
    CFBDProgram& program = *m_program;
    // A missing or damaged file pastes nothing.
    std::vector<CFBDNetwork> pasted;
    ReadFBDClipboardWithTexts(ClipboardPath(), pasted, m_host.ProjectTextCodePage());
    FoldCommentNetworks(pasted);
    // A selected network or line comment is the paste point, also when the
    // current position was cleared since it was selected.
    FindCurrentSelection(program);
    int32_t error = 0;
    // An error code of 0 means a silent refusal; otherwise its text is shown. Either way the
    // program and the history stay as they were.
    if (!CanPaste(program, pasted, error)) {
        if (error) m_host.ShowErrorText(CResTextService::Instance()->FindLadErrorStr(error));
        return response;
    }
    // Only a paste that inserts something is an undo step.
    SaveUndo();
    // Must precede InsertNetworks, which takes over the pasted networks and leaves the list
    // unusable.
    CountPastedDevices(program, pasted);
    InsertNetworks(program, std::move(pasted));
    RelayoutAndRepaint(response);
    response.Merge(ScrollToCurrent());
    m_host.MarkProjectModified();
    return response;
}

// ---- Current position ----------------------------------------------------------------------

FBDViewResponse CFBDViewController::ScrollToCurrent() {
    FBDViewResponse response;
    if (!m_program || m_program->m_networks.empty()) return response;
    CFBDProgram& program = *m_program;
    const int32_t n = program.m_currentNetwork, e = program.m_currentElement;
    const FBDViewport view = m_viewport;
    if (n < 0 || size_t(n) >= program.m_networks.size()) return response;
    CFBDNetwork& network = program.m_networks[size_t(n)];
    if (e >= 0 && size_t(e) < network.m_elements.size()) {
        CElement& element = *network.m_elements[size_t(e)];
        const int32_t h = element.ShowComment(program.m_elementCommentsShown);
        const int32_t w = element.CalcTextWidth();
        int32_t x = view.x, y = view.y;
        // An element that is partly outside is aligned to the top edge: with view y 100 and height
        // 400, one at 480 that is 40 high ends at 520, beyond 500, so y becomes 480. Each axis is
        // judged alone, so a vertical miss leaves x as it is.
        if (element.m_y < view.y || element.m_y + h > view.y + view.height) y = element.m_y;
        if (element.m_x < view.x || element.m_x + w > view.x + view.width) x = element.m_x;
        RequestScroll(response, x, y);
        response.Merge(SelectPosition(n, e));
        return response;
    }
    // While the button is down the view doesn't jump to a network under the user's hand. A network
    // taller than the view never fits, so it is brought to its top.
    if (!m_buttonDown &&
        (network.GetTop() < view.y || network.GetTop() + network.GetHeight() > view.y + view.height))
        RequestScroll(response, view.x, network.GetTop());
    return response;
}

FBDViewResponse CFBDViewController::OnShowCursor() {
    FBDViewResponse response;
    response.repaint = true;
    response.Merge(ScrollToCurrent());
    return response;
}

// Adds marks without clearing earlier ones. A negative element marks the network alone, a valid
// one marks both, and an index past the end changes nothing.
FBDViewResponse CFBDViewController::SelectPosition(int32_t network, int32_t element) {
    FBDViewResponse response;
    if (!m_program || network < 0 || size_t(network) >= m_program->m_networks.size()) return response;
    CFBDNetwork& net = m_program->m_networks[size_t(network)];
    if (element < 0) {
        net.m_selected = 1;
    } else if (size_t(element) < net.m_elements.size()) {
        net.m_elements[size_t(element)]->m_selected = 1;
        net.m_selected = 1;
    } else {
        return response;
    }
    response.repaint = true;
    return response;
}

void CFBDViewController::UnselectAll() {
    // With an empty clipboard list nothing happens and the marks stay. Clearing the list doesn't
    // affect a later paste, which reads the clipboard file.
    if (!m_program || m_program->m_clipNetworks.empty()) return;
    m_program->SetAllSelected(0);
    m_program->m_clipNetworks.clear();
}

void CFBDViewController::OnListFind() {
    if (!Editable()) return;
    m_host.OpenFindAll(ListFindText(*m_program));
}

} // namespace qv
