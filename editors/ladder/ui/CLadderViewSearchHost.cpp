/*
 * Answers the search commands from the open document and the ladder view, and carries their
 * results back to the view. A hit in another program arrives in two steps: ActivateProgram only
 * notes the index, then ShowHit uses up that note and passes the hit to the frame. The commands
 * must therefore call them in that order. Undo snapshots and repaints go to the view itself.
 */
#include "editors/ladder/ui/CLadderViewSearchHost.h"

#include "document/FindAllSearch.h"
#include "document/ProjectDocument.h"

#include <QApplication>
#include <QTimer>

#include <utility>

namespace qv {

std::vector<ProgramEntry>* CLadderView::SearchHost::Programs() {
    ProjectDocument* doc = m_view.m_host.GetProjectDoc();
    return doc ? &doc->programs : nullptr;
}

// Example: entry 3 is active but the view shows a block inside it. The pointers differ, so the
// result is -1, while CurrentProgramIndex still gives 3.
int32_t CLadderView::SearchHost::ShownProgramIndex() {
    const ProjectDocument* doc = m_view.m_host.GetProjectDoc();
    if (!doc || !doc->IsValidProgramIndex(doc->activeProgramIndex)) return -1;
    // An SFC program's ladder block is not an entry of the list.
    const ProgramEntry& entry = doc->programs[size_t(doc->activeProgramIndex)];
    const CProgramUnit* shown = m_view.GetCurrentProgram();
    // The null test matters: an entry without a program would otherwise match a view that shows
    // none.
    return shown && entry.program.get() == shown ? doc->activeProgramIndex : -1;
}

CLadderProgram* CLadderView::SearchHost::ShownProgram() {
    return m_view.GetCurrentProgram();
}

CDeviceCommentStore& CLadderView::SearchHost::DeviceComments() {
    // The commands run only while the view shows a program of a document.
    return m_view.m_host.GetProjectDoc()->GetDeviceComments();
}

ProgramUndoSteps* CLadderView::SearchHost::PendingUndo() {
    ProjectDocument* doc = m_view.m_host.GetProjectDoc();
    return doc ? &doc->pendingUndo : nullptr;
}

int32_t CLadderView::SearchHost::CurrentProgramIndex() {
    const ProjectDocument* doc = m_view.m_host.GetProjectDoc();
    return doc ? doc->activeProgramIndex : -1;
}

void CLadderView::SearchHost::RedrawShownProgram() {
    m_view.Refresh();
}

void CLadderView::SearchHost::ShowHit(const LadderFindResult& hit) {
    const int32_t pending = m_pendingProgram;
    // The note is cleared at once, so a later hit without ActivateProgram only moves the cursor in
    // this view.
    m_pendingProgram = -1;
    if (pending < 0 || hit.program < 0) {
        m_view.MoveCursorTo(hit.row, hit.column, RowNormal, false);
        return;
    }
    const FindHit shown = MakeProgramHit(hit.kind, hit.program, hit.row, hit.column);
    EditorHost* frame = &m_view.m_host;
    if (hit.kind == ProgramKind::Ladder) {
        // Same kind: this view stays and shows the other program.
        frame->ShowFindHit(shown);
        return;
    }
    // The lambda copies the frame pointer and the hit and does not capture this, because the view
    // may be gone when the timer fires.
    QTimer::singleShot(0, qApp, [frame, shown] { frame->ShowFindHit(shown); });
}

void CLadderView::SearchHost::TakeUndoSnapshot(DeviceCommentChanges commentChanges,
                                               std::shared_ptr<ProgramReplaceUndo> otherPrograms) {
    m_view.TakeUndoSnapshot(std::move(commentChanges), std::move(otherPrograms));
}

void CLadderView::SearchHost::OpenFindAllWindow(const std::string& preset) {
    m_view.m_host.OpenFindAll(preset);
}

} // namespace qv
