#pragma once
// The main window's side of the custom monitors: command 33005 opens a new
// window on the first list no window shows (a new list when every one is
// shown); the windows are counted in the frame, whose Connect command waits
// until all are closed. The project's lists and their open marks are kept
// here for the windows, following the project in force.
#include "monitor/CustomMonitorSlots.h"
#include "monitor/ui/CustomMonitorHost.h"

#include <QtCore/QPointer>

#include <cstdint>
#include <vector>

namespace qv {

class CMainFrame;
class CommandMap;

inline constexpr uint32_t kCustomMonitorCommand = 33005;

class MainFrameCustomMonitor : public CustomMonitorHost {
public:
    explicit MainFrameCustomMonitor(CMainFrame& window);
    ~MainFrameCustomMonitor() override;

    void Register(CommandMap& map);
    // A new custom monitor, shown.
    CCustomMonitorDlg* OpenCustomMonitor();
    std::vector<CCustomMonitorDlg*> OpenMonitors() const;

    // CustomMonitorHost
    CustomMonitorSlots& Slots() override;
    void MarkProjectModified() override;
    const CControllerModel& Model() override;
    void ReleaseCustomMonitor(CCustomMonitorDlg* dialog) override;

private:
    CMainFrame& m_window;
    CustomMonitorSlots m_slots;
    std::vector<QPointer<CCustomMonitorDlg>> m_monitors;
};

} // namespace qv
