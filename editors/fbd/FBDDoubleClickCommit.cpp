/*
 * Carries out a dialog's answer as one undoable edit. Each commit function first checks that its
 * target exists, then calls SaveUndo before anything changes, applies the edit and ends in
 * FinishDoubleClickEdit. That last step lays the view out again, marks the project modified and
 * asks for a repaint. An early return gives a default response and takes no snapshot.
 */
#include "editors/fbd/FBDDoubleClickCommit.h"

#include "core/fbd/CFBDProgram.h"
#include "editors/fbd/CFBDViewController.h"
#include "editors/fbd/FBDViewHost.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

FBDViewResponse FinishDoubleClickEdit(CFBDViewController& view, FBDViewHost& host) {
    view.Relayout();
    host.MarkProjectModified();
    FBDViewResponse response;
    response.layoutChanged = true;
    response.repaint = true;
    return response;
}

} // namespace

FBDViewResponse CommitLineCommentEdit(CFBDViewController& view, FBDViewHost& host, int32_t network,
                                      int32_t lineComment, const std::string& text) {
    CFBDProgram* program = view.Program();
    if (!program || network < 0 || size_t(network) >= program->m_networks.size()) return {};
    CFBDNetwork& target = program->m_networks[size_t(network)];
    // Both indexes are checked before SaveUndo, so an outdated one leaves no empty undo step
    // behind.
    if (lineComment < 0 || size_t(lineComment) >= target.m_lineComments.size()) return {};
    view.SaveUndo();
    target.m_lineComments[size_t(lineComment)].SetText(Trim(text));
    target.MarkChanged();
    return FinishDoubleClickEdit(view, host);
}

FBDViewResponse CommitDeviceEdit(CFBDViewController& view, FBDViewHost& host, int32_t network,
                                 CElement& element, const FBDDeviceEdit& edit) {
    if (!view.Program()) return {};
    view.SaveUndo();
    ApplyDeviceEdit(*view.Program(), network, element, edit);
    return FinishDoubleClickEdit(view, host);
}

FBDViewResponse CommitPinCountEdit(CFBDViewController& view, FBDViewHost& host, int32_t network,
                                   CElement& element, int32_t inputCount) {
    if (!view.Program()) return {};
    view.SaveUndo();
    // ApplyPinCountEdit may move network, but that is this function's own copy, so the caller's
    // index is not updated.
    ApplyPinCountEdit(*view.Program(), network, element, inputCount);
    return FinishDoubleClickEdit(view, host);
}

FBDViewResponse CommitBlockEdit(CFBDViewController& view, FBDViewHost& host, int32_t network,
                                CElement& element, const FBDBlockEdit& edit) {
    if (!view.Program()) return {};
    view.SaveUndo();
    ApplyBlockEdit(*view.Program(), network, element, edit);
    return FinishDoubleClickEdit(view, host);
}

} // namespace qv
