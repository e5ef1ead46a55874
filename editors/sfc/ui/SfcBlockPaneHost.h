/*
 * Wraps one editor host in another: most calls pass straight through, while four callbacks set by
 * the owner take the watch lists, the monitor toggle and the question about the selected
 * transition. It keeps no state of its own beyond the callbacks and the reference, so the view and
 * the owner see the same project, modes and commands. An unset callback drops the call or answers
 * false.
 */
#pragma once
// The host the SFC frame hands the view of its block pane: everything goes to
// the frame's own host, except that the monitor's watch lists come back to
// the frame (which appends the chart's step relays before passing them on)
// and the block view's monitor toggle restarts monitoring through the frame.
#include "editors/EditorHost.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class SfcBlockPaneHost : public EditorHost {
public:
    // Only a reference is kept, so the wrapped host must outlive this object.
    explicit SfcBlockPaneHost(EditorHost& host) : m_host(host) {}

    std::function<void(std::vector<std::string>)> onWatchList;
    std::function<void(std::vector<std::string>)> onWatchTexts;
    std::function<void()> onMonitorToggle;
    // Asked anew at each ChartTransitionSelected call, so the answer follows the chart cursor
    // without being stored here.
    std::function<bool()> transitionSelected;

    ProjectDocument* GetProjectDoc() override { return m_host.GetProjectDoc(); }
    const ProjectRecords& Records() override { return m_host.Records(); }
    int32_t CurrentProgram() const override { return m_host.CurrentProgram(); }
    void ActivateProgram(int32_t index) override { m_host.ActivateProgram(index); }
    void SelectActiveProgramItem() override { m_host.SelectActiveProgramItem(); }
    void MarkProjectModified() override { m_host.MarkProjectModified(); }
    bool ProgramEditable() const override { return m_host.ProgramEditable(); }
    bool ChartTransitionSelected() const override { return transitionSelected && transitionSelected(); }
    void SetProgramEditable(bool editable) override { m_host.SetProgramEditable(editable); }
    // Goes to the wrapped host's compile, not to the frame's own OnCompile, which commits just the
    // cursor's block.
    void OnCompile() override { m_host.OnCompile(); }
    const std::string& ProgramDir() const override { return m_host.ProgramDir(); }
    bool IsHexDisplay() const override { return m_host.IsHexDisplay(); }
    bool IsMonitoring() const override { return m_host.IsMonitoring(); }
    bool IsSimulating() const override { return m_host.IsSimulating(); }
    OnlineState& GetOnlineState() override { return m_host.GetOnlineState(); }
    bool ForceSimulatedBit(const std::string& device) override { return m_host.ForceSimulatedBit(device); }
    void OpenSetValueDialog(const SetValueRequest& request) override { m_host.OpenSetValueDialog(request); }
    // The block view's toggle is the frame's: the chart decides.
    void StartMonitoring(std::function<void(bool)> started) override {
        // The view is told "not started" before the toggle runs, because the frame does the start
        // itself and then has the block view show its values.
        if (started) started(false);
        if (onMonitorToggle) onMonitorToggle();
    }
    // Start and stop both end in the same toggle, which picks the direction from IsMonitoring().
    // Call this only while monitoring runs, since the toggle would otherwise start it.
    void StopMonitoring() override {
        if (onMonitorToggle) onMonitorToggle();
    }
    // The frame keeps the list as the block's latest and sends it on only while monitoring.
    // Devices and texts are stored apart, so a new list of one kind leaves the other as it was.
    void SetMonitorWatchList(std::vector<std::string> texts) override {
        if (onWatchList) onWatchList(std::move(texts));
    }
    void SetMonitorWatchTexts(std::vector<std::string> texts) override {
        if (onWatchTexts) onWatchTexts(std::move(texts));
    }
    void ForceMonitoredBit(const std::string& device) override { m_host.ForceMonitoredBit(device); }
    PrintHost& Printing() override { return m_host.Printing(); }
    void LookupProgramPosition(int32_t& firstStep, int32_t& lastStep) const override {
        m_host.LookupProgramPosition(firstStep, lastStep);
    }
    void SetStatusPaneText(int32_t pane, const std::string& text) override {
        m_host.SetStatusPaneText(pane, text);
    }
    void PostCommand(uint32_t id) override { m_host.PostCommand(id); }
    // The router is shared with the chart, so a block view that makes itself the command target
    // takes that place from the chart.
    CommandRouter& Router() override { return m_host.Router(); }
    void DestroyEditorFrame(int32_t kind) override { m_host.DestroyEditorFrame(kind); }
    void SetLadderZoomItem(int32_t item) override { m_host.SetLadderZoomItem(item); }
    void SetSfcZoomItem(int32_t item) override { m_host.SetSfcZoomItem(item); }
    void ShowFindHit(const FindHit& hit) override { m_host.ShowFindHit(hit); }
    void OpenFindAll(const std::string& preset) override { m_host.OpenFindAll(preset); }
    void OpenInstructionHelp(const std::string& caption) override { m_host.OpenInstructionHelp(caption); }

private:
    EditorHost& m_host;
};

} // namespace qv
