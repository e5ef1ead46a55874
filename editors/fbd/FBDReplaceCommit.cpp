/*
 * Carries a replace request from the dialog through to undo, comments and redraw. CommitReplace
 * normalises both names, checks the pair and takes the state before the edit, then works on one
 * block, the shown program or all programs, depending on the scope bits. The earlier state becomes
 * an undo step only once the shown program has really changed. Device comments go to the host
 * through a small adapter, and the view is laid out again before the response is returned.
 */
#include "editors/fbd/FBDReplaceCommit.h"

#include "core/fbd/CFBDProgram.h"
#include "editors/fbd/CFBDViewController.h"
#include "editors/fbd/FBDDeviceReplace.h"
#include "editors/fbd/FBDViewHost.h"

#include <memory>
#include <utility>

namespace qv {

namespace {

// Lets the replace functions reach the host's device comments without knowing the host. It only
// borrows the host and lives on the stack of CommitReplace, so it must not be kept beyond that
// call.
class HostReplaceComments : public FBDReplaceComments {
public:
    explicit HostReplaceComments(FBDViewHost& host) : m_host(host) {}
    std::string Get(const std::string& device) const override { return m_host.DeviceComment(device); }
    void Set(const std::string& device, const std::string& text) override {
        m_host.SetDeviceComment(device, text);
    }
    void Remove(const std::string& device) override { m_host.RemoveDeviceComment(device); }

private:
    FBDViewHost& m_host;
};

// The layout runs first, so the repaint it asks for shows the new positions.
FBDViewResponse ReplacedResponse(CFBDViewController& view) {
    view.Relayout();
    FBDViewResponse response;
    response.layoutChanged = true;
    response.repaint = true;
    return response;
}

// Changes one block in its first role only. Each refusal shows a message and returns an empty
// response, with no undo step and no modified mark.
FBDViewResponse ReplaceInCurrentBlock(CFBDViewController& view, FBDViewHost& host, CFBDProgram& program,
                                      const std::string& oldDevice, const std::string& newDevice, bool keep,
                                      FBDReplaceComments& comments,
                                      std::shared_ptr<const FBDProgramState> before) {
    int32_t n = program.m_currentNetwork;
    int32_t e = program.m_currentElement;
    // One negative index resets both, so network 2 with element -1 means the first block of the
    // first network. The program's own selection is not changed.
    if (n < 0 || e < 0) n = e = 0;
    // No block there: nothing can be replaced.
    if (size_t(n) >= program.m_networks.size() ||
        size_t(e) >= program.m_networks[size_t(n)].m_elements.size()) {
        host.ShowMessage(FBDReplaceMessage::CannotReplace);
        return {};
    }
    CFBDNetwork& network = program.m_networks[size_t(n)];
    if (ReplaceDeviceInFirstRole(program, *network.m_elements[size_t(e)], oldDevice, newDevice) !=
        FBDRoleReplace::Replaced) {
        host.ShowMessage(FBDReplaceMessage::CannotReplace);
        return {};
    }
    // Saved after the replace, yet it holds the earlier state, because the caller captured it
    // beforehand.
    view.SaveUndo(std::move(before));
    ApplyReplaceCommentRule(&comments, oldDevice, newDevice,
                            keep ? FBDCommentRule::CopyAlways : FBDCommentRule::Leave);
    network.MarkChanged();
    host.MarkProjectModified();
    return ReplacedResponse(view);
}

} // namespace

FBDViewResponse CommitReplace(CFBDViewController& view, FBDViewHost& host, const std::string& oldDevice,
                              const std::string& newDevice, int32_t scope) {
    CFBDProgram* program = view.Program();
    // Ends without a message when there is no program or the host denies access.
    if (!program || !host.ProgramAccess()) return {};
    const std::string f = CFBDProgram::NormalizeOperandText(oldDevice, 0);
    const std::string n = CFBDProgram::NormalizeOperandText(newDevice, 0);
    const bool keep = (scope & FBDReplaceScope::KeepComments) != 0;
    HostReplaceComments comments(host);
    // The check sees the names as entered; the replacing below uses the normalised f and n.
    if (!IsReplaceablePair(oldDevice, newDevice)) {
        host.ShowMessage(FBDReplaceMessage::InvalidDevice);
        return {};
    }
    // Only a replace that rewrites something is an undo step.
    std::shared_ptr<const FBDProgramState> before = view.StateBeforeEdit();
    // With neither bit set the request is for the current block. When both are set, All wins.
    if ((scope & (FBDReplaceScope::All | FBDReplaceScope::InProgram)) == 0)
        return ReplaceInCurrentBlock(view, host, *program, f, n, keep, comments, std::move(before));

    // Kept so that the selection is the same afterwards, whatever the replacing does to these two
    // fields.
    const int32_t savedNetwork = program->m_currentNetwork;
    const int32_t savedElement = program->m_currentElement;
    int32_t replaced = 0;
    if (scope & FBDReplaceScope::All) {
        // The shown program is handled first and skipped in the loop, by its index and again by
        // its pointer, so that it is not counted twice.
        const int32_t current = host.CurrentProgramIndex();
        // What the other programs change becomes an undo step of each.
        host.BeginReplaceNotes();
        // The shown program moves a comment; other FBD programs copy only a
        // non-empty one, so a comment just moved is never wiped.
        const int32_t own = ReplaceDeviceInFbdProgram(
            *program, f, n, keep ? FBDCommentRule::MoveNonEmpty : FBDCommentRule::Leave, &comments);
        replaced += own;
        for (int32_t index = 0; index < host.ProgramCount(); ++index) {
            if (index == current) continue;
            const int32_t kind = host.ProgramKind(index);
            if (kind == FBDProgramKind::FBD) {
                if (CFBDProgram* other = host.FbdProgramAt(index); other && other != program) {
                    // The parameter named before is an operand text here, not the undo state of
                    // the same name outside.
                    auto note = [&host, index, other](int32_t network, CElement& element, int32_t role,
                                                      const std::string& before, const std::string& after) {
                        host.NoteFbdReplace(index, *other, network, element, role, before, after);
                    };
                    replaced += ReplaceDeviceInFbdProgram(
                        *other, f, n, keep ? FBDCommentRule::CopyNonEmpty : FBDCommentRule::Leave, &comments,
                        note);
                }
            } else if (kind == FBDProgramKind::IL || kind == FBDProgramKind::Ladder ||
                       kind == FBDProgramKind::SFC) {
                // The host does the work for these kinds and returns its count. A program of any
                // other kind adds nothing.
                replaced += host.ReplaceInOtherProgram(index, f, n, keep);
            }
        }
        // Depends on own and not on the total: with 0 replacements here and 5 elsewhere, the shown
        // program gets no undo step, but the project is still marked as modified.
        if (own > 0) view.SaveUndo(std::move(before));
        host.EndReplaceNotes(own);
    } else {
        replaced = ReplaceDeviceInFbdProgram(
            *program, f, n, keep ? FBDCommentRule::CopyAlways : FBDCommentRule::Leave, &comments);
        if (replaced > 0) view.SaveUndo(std::move(before));
    }
    program->m_currentNetwork = savedNetwork;
    program->m_currentElement = savedElement;
    if (replaced > 0) host.MarkProjectModified();
    FBDViewResponse response = ReplacedResponse(view);
    // Shown for the program scope even when nothing was replaced; the All scope ends without this
    // message.
    if (scope & FBDReplaceScope::InProgram && !(scope & FBDReplaceScope::All))
        host.ShowMessage(FBDReplaceMessage::Finished);
    return response;
}

} // namespace qv
