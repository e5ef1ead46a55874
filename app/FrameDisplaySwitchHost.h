#pragma once
// The main frame as the display switch and the save's check of the texts'
// code page see it (app/display/DisplaySwitchHost.h).
#include "app/display/DisplaySwitchHost.h"

namespace qv {

class FrameWindow;
class MainFrame;

class FrameDisplaySwitchHost : public DisplaySwitchHost {
public:
    FrameDisplaySwitchHost(MainFrame& frame, FrameWindow& window) : m_frame(frame), m_window(window) {}

    bool SaveProject() override;
    ProjectDocument* GetProjectDoc() override;
    PrintSettings& GetPrintSettings() override;
    std::vector<DeviceValueTable>& GetValueTables() override;
    std::vector<CNetworkNode>& GetCanNodes() override;
    int32_t ViewKind() const override;
    void MarkProjectModified() override;
    void ForgetEditHistories() override;
    void ShowDeviceCommentsAnew() override;
    void InvalidateFrame() override;
    void RebuildActiveViewList() override;
    void RebuildProjectTree() override;

private:
    MainFrame& m_frame;
    FrameWindow& m_window;
};

} // namespace qv
