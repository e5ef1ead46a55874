#pragma once
// The main window's side of the device monitors and the set-value dialog:
// command 32809 opens a new device monitor each time (counted in the frame,
// whose Connect command waits until all are closed); the set-value dialog
// opens from the views, the device monitors and command 32738; command
// 32978 opens the graph monitor on the same host.
#include "app/ui/MainFrameGraphMonitor.h"
#include "app/ui/PasswordPromptAdapter.h"
#include "monitor/ui/MonitorWindowHost.h"

#include <QtCore/QPointer>

#include <functional>
#include <vector>

namespace qv {

class CMainFrame;
class CSetValueDlg;
class CommandMap;
struct SetValueRequest;

inline constexpr uint32_t kDeviceMonitorCommand = 32809;

class MainFrameDeviceMonitor : public MonitorWindowHost {
public:
    explicit MainFrameDeviceMonitor(CMainFrame& window);
    ~MainFrameDeviceMonitor() override;

    void Register(CommandMap& map);
    // A new device monitor, shown.
    CDeviceMonitorDlg* OpenDeviceMonitor();
    std::vector<CDeviceMonitorDlg*> OpenMonitors() const;
    // The set-value dialog of a view's double click.
    void OpenSetValue(const SetValueRequest& request);
    // How the set-value dialog runs once filled (modal; tests replace it).
    void SetSetValueRunner(std::function<void(CSetValueDlg&)> runner) { m_runSetValue = std::move(runner); }
    MainFrameGraphMonitor& GraphMonitor() { return m_graph; }

    // MonitorWindowHost
    OnlineState& Online() override;
    RoadRunner& LinkWorker() override;
    bool IsSimulating() override;
    std::shared_ptr<const SimDisplayImage> SimulatedDisplay() override;
    std::shared_ptr<SimRunController> Simulator() override;
    MonitorDeviceLimits Limits() override;
    bool PasswordEntered() override;
    void SetPasswordEntered() override;
    TransferPrompt& Prompt() override { return m_prompt; }
    void ShowReadFailure(int32_t message) override;
    void ReleaseDeviceMonitor(CDeviceMonitorDlg* dialog) override;

private:
    CMainFrame& m_window;
    PasswordPromptAdapter m_prompt;
    std::vector<QPointer<CDeviceMonitorDlg>> m_monitors;
    std::function<void(CSetValueDlg&)> m_runSetValue;
    MainFrameGraphMonitor m_graph;
};

} // namespace qv
