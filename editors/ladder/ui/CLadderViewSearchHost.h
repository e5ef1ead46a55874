#pragma once
// The search side of the ladder view: what LadderSearchCommands needs of it.
// It stands apart from the view because both hosts name a DeviceComments of
// their own.
#include "editors/ladder/ui/CLadderView.h"

namespace qv {

class CLadderView::SearchHost : public LadderSearchHost {
public:
    explicit SearchHost(CLadderView& view) : m_view(view) {}

    std::vector<ProgramEntry>* Programs() override;
    int32_t ShownProgramIndex() override;
    CLadderProgram* ShownProgram() override;
    CDeviceCommentStore& DeviceComments() override;
    ProgramUndoSteps* PendingUndo() override;
    int32_t CurrentProgramIndex() override;
    void RedrawShownProgram() override;
    // The hit's program becomes current in ShowHit, through the frame's
    // find-hit path, so that a hit in a program of another kind (whose
    // editor replaces this view) is shown after this call has returned.
    void ActivateProgram(int32_t index) override { m_pendingProgram = index; }
    void ShowHit(const LadderFindResult& hit) override;
    void TakeUndoSnapshot(DeviceCommentChanges commentChanges,
                          std::shared_ptr<ProgramReplaceUndo> otherPrograms) override;
    void OpenFindAllWindow(const std::string& preset) override;

private:
    CLadderView& m_view;
    int32_t m_pendingProgram = -1;
};

} // namespace qv
