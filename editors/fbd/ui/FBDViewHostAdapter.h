#pragma once
// What the FBD view's rules ask of the frame, answered through the editor
// host interface and the open project: program access, simulation and
// monitoring, the online-edit mode, the model's family and ranges, the
// status pane, message boxes, the find-all window and the project's other
// programs for a find that goes on past the shown one.
#include "document/FindAllSearch.h"
#include "editors/fbd/FBDViewHost.h"

#include <memory>

namespace qv {

class EditorHost;
class ProgramReplaceUndo;
class ProjectDocument;

class FBDViewHostAdapter : public FBDViewHost {
public:
    explicit FBDViewHostAdapter(EditorHost& host) : m_host(host) {}

    bool ProgramAccess() const override;
    bool IsSimulating() const override;
    bool IsMonitoring() const override;
    bool OnlineEditMode() const override;
    int32_t ModelFamily() const override;
    DeviceRanges ModelRanges() const override;
    void MarkProjectModified() override;
    void SetStatusPaneText(int32_t pane, const std::string& text) override;
    void ShowMessage(int32_t stringId) override;
    void ShowErrorText(const std::string& text) override;
    void ShowAllComments(int32_t shown) override;
    void OpenFindAll(const std::string& preset) override;
    CodePage ProjectTextCodePage() const override;
    int32_t ProgramCount() const override;
    int32_t ProgramKind(int32_t index) const override;
    int32_t CurrentProgramIndex() const override;
    CFBDProgram* FbdProgramAt(int32_t index) override;
    bool SearchOtherProgram(int32_t index, const std::string& text, bool instruction,
                            bool downwards) override;
    void ShowHitInProgram(int32_t index) override;
    std::string DeviceComment(const std::string& device) const override;
    void SetDeviceComment(const std::string& device, const std::string& text) override;
    void RemoveDeviceComment(const std::string& device) override;
    int32_t ReplaceInOtherProgram(int32_t index, const std::string& oldDevice, const std::string& newDevice,
                                  bool moveComments) override;
    void BeginReplaceNotes() override;
    void NoteFbdReplace(int32_t index, CFBDProgram& program, int32_t network, CElement& element, int32_t role,
                        const std::string& before, const std::string& after) override;
    void EndReplaceNotes(int32_t shownPlaces) override;
    std::vector<std::shared_ptr<ProgramUndoStep>> TakePendingUndo(const CFBDProgram& program) override;

private:
    ProjectDocument* Doc() const;

    EditorHost& m_host;
    // The hit the last search of another IL or ladder program found.
    FindHit m_hit;
    // What a replace in all programs changed in the other programs, while it runs.
    std::shared_ptr<ProgramReplaceUndo> m_replaceNotes;
};

} // namespace qv
