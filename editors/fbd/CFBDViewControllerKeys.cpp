// The FBD view's keys, its in-place operand edit and find.
#include "core/catalogue/InstrCatalogue.h"
#include "core/element/CElement.h"
#include "core/services/ResourceStrings.h"
#include "editors/fbd/CFBDProgram.h"
#include "editors/fbd/CFBDViewController.h"
#include "editors/fbd/FBDFind.h"
#include "editors/fbd/FBDLinkRules.h"
#include "editors/fbd/FBDNetworkOps.h"
#include "editors/fbd/FBDOperandCommit.h"
#include "editors/fbd/FBDViewHost.h"
#include "platform/ByteString.h"

namespace qv {
namespace {

// Turns key presses, finished operand edits and find requests into changes of the FBD program, and
// hands back in an FBDViewResponse what the view has to do next. OnKeyDown passes the arrow keys
// to MoveCurrent, while OnFind checks the search text and passes it to FindStep or FindFromStart.
// An edit lives in m_edit, which the mouse press code fills. EditTextValid needs it open, and
// CommitOperandEdit or CancelOperandEdit ends it. The current network, line comment and element
// are kept in the program itself, so movement, find and scrolling share them.
constexpr int32_t kKeyStatusPane = 5;
constexpr int32_t kInvalidDeviceText = 61483;
constexpr int32_t kSearchedToEndText = 61484;
constexpr int32_t kInvalidInstructionText = 62799;

} // namespace

// ---- In-place operand edit ----------------------------------------------------------------

bool CFBDViewController::EditTextValid(const std::string& text) const {
    if (!m_edit) return false;
    // The constant prefix is added before the check, so the user may type a constant without it
    // and still pass.
    return m_edit->element->CheckOperandText(AddConstantPrefix(*m_edit->element, m_edit->role, text),
                                             m_edit->role) != 0;
}

// Ends the open edit and writes its text into the element. With no edit or no program the response
// comes back empty. If the element has left its network, the edit is closed and the view
// repainted, but nothing is written and no undo step is taken.
FBDViewResponse CFBDViewController::CommitOperandEdit(const std::string& text) {
    FBDViewResponse response;
    if (!m_edit || !m_program) return response;
    // Copied before CloseEdit, since the element, role and network are still needed after the edit
    // has ended.
    const EditState edit = *m_edit;
    CloseEdit(response);
    response.repaint = true;
    CFBDProgram& program = *m_program;
    // The element must still be in the network the edit was opened on.
    if (edit.network < 0 || size_t(edit.network) >= program.m_networks.size() ||
        FindNetworkHoldingElement(program, edit.element) != edit.network)
        return response;
    // The undo state has to be taken before the operand text changes, or undo would bring back the
    // new text.
    SaveUndo();
    CommitOperandText(*edit.element, edit.role, text);
    program.m_networks[size_t(edit.network)].MarkChanged();
    Relayout();
    m_host.MarkProjectModified();
    response.layoutChanged = true;
    return response;
}

FBDViewResponse CFBDViewController::CancelOperandEdit() {
    FBDViewResponse response;
    CloseEdit(response);
    response.repaint = true;
    return response;
}

// ---- Keys -----------------------------------------------------------------------------------

FBDViewResponse CFBDViewController::MoveCurrent(bool up) {
    FBDViewResponse response;
    CFBDProgram& program = *m_program;
    // The selection is dropped even when no network is current and the method returns just below.
    program.SetAllSelected(0);
    program.m_currentElement = -1;
    int32_t n = program.m_currentNetwork;
    const int32_t last = int32_t(program.m_networks.size()) - 1;
    if (n < 0 || n > last) return response;
    int32_t c = program.m_currentLineComment;
    const bool shown = program.m_commentsShown != 0;
    auto commentCount = [&program](int32_t index) {
        return int32_t(program.m_networks[size_t(index)].m_lineComments.size());
    };
    // Line comments come before the body of their network, and -1 stands for the body. In a
    // network with three comments, Up goes from -1 to 2, 1, 0 and then to the body of the network
    // above. At the first comment of network 0 it stays put.
    if (up) {
        if (!shown) {
            if (n > 0) --n;
        } else if (c == -1 && commentCount(n) > 0) {
            c = commentCount(n) - 1;
        } else if (c == -1 || c == 0) {
            if (n > 0) {
                --n;
                c = -1;
            }
        } else {
            --c;
        }
    } else {
        if (!shown) {
            if (n < last) ++n;
        } else if (c >= 0) {
            // Down runs the same path in reverse. With three comments the index goes 0, 1, 2, then
            // -1 for the body, and the next press enters the following network at its first
            // comment, or at its body if it has none.
            c = c + 1 < commentCount(n) ? c + 1 : -1;
        } else if (n < last) {
            ++n;
            c = commentCount(n) > 0 ? 0 : -1;
        }
    }
    program.m_currentNetwork = n;
    program.m_currentLineComment = c;
    MarkCurrent(program, n, c);
    response.Merge(ScrollToCurrent());
    response.repaint = true;
    return response;
}

FBDViewResponse CFBDViewController::OnKeyDown(int32_t key, bool control) {
    FBDViewResponse response;
    if (!Editable()) return response;
    m_rubberBand = 0;
    m_pinMarker = 0;
    const bool simulating = Simulating();
    // Ctrl+F returns before the switch, so it asks for no repaint. While simulating, this branch
    // is skipped.
    if (!simulating && control && key == FBDKey::F) {
        OnListFind();
        return response;
    }
    const Size total = ScrollTotal();
    switch (key) {
    case FBDKey::PageUp:
        // The target is passed on unclamped: at y 50 with a viewport height of 400, this requests
        // -350.
        if (m_viewport.y > 0) RequestScroll(response, m_viewport.x, m_viewport.y - m_viewport.height);
        break;
    case FBDKey::PageDown:
        if (m_viewport.y < total.cy) RequestScroll(response, m_viewport.x, m_viewport.y + m_viewport.height);
        break;
    case FBDKey::End:
        RequestScroll(response, m_viewport.x, total.cy);
        break;
    case FBDKey::Home:
        RequestScroll(response, m_viewport.x, 0);
        break;
    case FBDKey::Up:
    case FBDKey::Down:
        response.Merge(MoveCurrent(key == FBDKey::Up));
        break;
    case FBDKey::Insert:
        // Insert and Delete are ignored while simulating; scrolling, moving and Escape still work.
        // The mode flipped here decides in PlaceElement whether a new network goes before or after
        // the one pressed.
        if (!simulating) {
            m_insertMode = m_insertMode ? 0 : 1;
            m_host.SetStatusPaneText(kKeyStatusPane, ResourceString(m_insertMode ? 62769 : 62768));
        }
        break;
    case FBDKey::Delete:
        if (!simulating) response.Merge(OnDelete());
        break;
    case FBDKey::Escape:
        EndTool(response);
        break;
    default:
        break;
    }
    response.repaint = true;
    return response;
}

// ---- Find -------------------------------------------------------------------------------------

void CFBDViewController::FindStep(const std::string& text, bool instruction, bool downwards,
                                  FBDViewResponse& response) {
    // The shown program is searched first, and a hit there only needs scrolling.
    if (FindStepInProgram(*m_program, text, instruction, downwards)) {
        response.Merge(ScrollToCurrent());
        response.repaint = true;
        return;
    }
    // The other programs, from the nearest on; no wrap-around.
    const int32_t count = m_host.ProgramCount();
    const int32_t current = m_host.CurrentProgramIndex();
    const int32_t step = downwards ? 1 : -1;
    // With five programs and the current index 2, a downward search visits 3 and 4, an upward one
    // 1 and 0.
    for (int32_t i = current + step; i >= 0 && i < count; i += step) {
        const int32_t kind = m_host.ProgramKind(i);
        bool hit = false;
        if (kind == FBDProgramKind::FBD) {
            CFBDProgram* other = m_host.FbdProgramAt(i);
            hit = other && FindInWholeProgram(*other, text, instruction, downwards);
        } else {
            hit = m_host.SearchOtherProgram(i, text, instruction, downwards);
        }
        if (hit) {
            m_host.ShowHitInProgram(i);
            return;
        }
    }
    m_host.ShowMessage(kSearchedToEndText);
}

void CFBDViewController::FindFromStart(const std::string& text, bool instruction, FBDViewResponse& response) {
    const int32_t count = m_host.ProgramCount();
    const int32_t current = m_host.CurrentProgramIndex();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t kind = m_host.ProgramKind(i);
        bool hit = false;
        if (kind == FBDProgramKind::FBD) {
            // For the current index the controller's own program is searched, so that
            // ScrollToCurrent below shows the position the search has just set.
            CFBDProgram* other = i == current ? m_program : m_host.FbdProgramAt(i);
            hit = other && FindInWholeProgram(*other, text, instruction, true);
        } else {
            hit = m_host.SearchOtherProgram(i, text, instruction, true);
        }
        if (!hit) continue;
        if (i == current && kind == FBDProgramKind::FBD) {
            response.Merge(ScrollToCurrent());
            response.repaint = true;
        } else {
            m_host.ShowHitInProgram(i);
        }
        // The first hit in program order ends the search; later programs are not looked at.
        return;
    }
    // Without the project's program list, the shown program alone.
    if (count == 0 && FindInWholeProgram(*m_program, text, instruction, true)) {
        response.Merge(ScrollToCurrent());
        response.repaint = true;
        return;
    }
    m_host.ShowMessage(kSearchedToEndText);
}

// Modes below 10 look for a device, the others for an instruction. In each group one value
// searches from the start (2 and 12), one downwards (1 and 11), and the remaining ones upwards.
// Text that fails its check gets a message and no search is run.
FBDViewResponse CFBDViewController::OnFind(int32_t mode, const std::string& text) {
    FBDViewResponse response;
    if (!Editable()) return response;
    if (mode < 10) {
        if (!CFBDProgram::IsDeviceText(ToUpper(text))) {
            m_host.ShowMessage(kInvalidDeviceText);
            return response;
        }
        const std::string device = CFBDProgram::NormalizeOperandText(text, 0);
        if (mode == 2)
            FindFromStart(device, false, response);
        else
            FindStep(device, false, mode == 1, response);
        return response;
    }
    const std::string statement = ToUpper(Trim(text));
    // Only the word before the first space must be a known mnemonic: for "LD X0" that is "LD".
    // Without a space, find gives npos and substr takes the whole text. The search itself still
    // gets the full statement.
    if (FindMnemonic(statement.substr(0, statement.find(' '))) < 0) {
        m_host.ShowMessage(kInvalidInstructionText);
        return response;
    }
    if (mode == 12)
        FindFromStart(statement, true, response);
    else
        FindStep(statement, true, mode == 11, response);
    return response;
}

} // namespace qv
