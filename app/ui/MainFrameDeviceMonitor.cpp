/*
 * Serves as the host the monitor windows and the set-value dialog talk to, passing their questions
 * on to the frame, the link worker and the simulation run. Opening a monitor adds it to the list
 * and to the frame's count, and ReleaseDeviceMonitor undoes both. The set-value dialog is run
 * through m_runSetValue whether it comes from command 32738, from a device monitor or from
 * OpenSetValue.
 */
#include "app/ui/MainFrameDeviceMonitor.h"

#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"
#include "app/ui/OnlineElementCommands.h"
#include "core/controller/ControllerModel.h"
#include "document/ProjectDocument.h"
#include "editors/ladder/LadderEditorHost.h"
#include "link/MessageWindow.h"
#include "monitor/ui/CDeviceMonitorDlg.h"
#include "monitor/ui/CSetValueDlg.h"
#include "platform/CommandRouter.h"

#include <algorithm>

namespace qv {

// m_graph receives this object while it is still being constructed, which works because its
// constructor only stores the reference.
MainFrameDeviceMonitor::MainFrameDeviceMonitor(CMainFrame& window)
    : m_window(window), m_prompt(&window), m_runSetValue([](CSetValueDlg& dialog) { dialog.exec(); }),
      m_graph(*this, &window) {
    // Command 32738 opens the dialog empty once its password check passed.
    SetElementSetValueOpener([this](OnlineCommands& commands) {
        CSetValueDlg dialog(*this, commands.DialogParent());
        m_runSetValue(dialog);
    });
}

// The registered opener captures this object, so it has to be emptied before the object goes.
MainFrameDeviceMonitor::~MainFrameDeviceMonitor() {
    SetElementSetValueOpener({});
}

void MainFrameDeviceMonitor::Register(CommandMap& map) {
    map.OnCommand(kDeviceMonitorCommand, [this] { OpenDeviceMonitor(); });
    map.OnUpdate(kDeviceMonitorCommand,
                 [this](CommandUi& ui) { ui.Enable(IsSimulating() || Online().IsConnected()); });
    m_graph.Register(map);
}

CDeviceMonitorDlg* MainFrameDeviceMonitor::OpenDeviceMonitor() {
    auto* dialog = new CDeviceMonitorDlg(*this, &m_window);
    // The lambda reads m_runSetValue when it is called, so a runner set later also applies to
    // monitors already open.
    dialog->SetSetValueOpener([this](CSetValueDlg& setValue) { m_runSetValue(setValue); });
    m_monitors.emplace_back(dialog);
    ++m_window.Frame().monitorWindows;
    dialog->show();
    return dialog;
}

std::vector<CDeviceMonitorDlg*> MainFrameDeviceMonitor::OpenMonitors() const {
    std::vector<CDeviceMonitorDlg*> open;
    for (const QPointer<CDeviceMonitorDlg>& monitor : m_monitors)
        if (monitor) open.push_back(monitor);
    return open;
}

void MainFrameDeviceMonitor::ReleaseDeviceMonitor(CDeviceMonitorDlg* dialog) {
    const auto it = std::find(m_monitors.begin(), m_monitors.end(), dialog);
    // A dialog that is not listed leaves the count alone, so a repeated release cannot lower it
    // twice.
    if (it == m_monitors.end()) return;
    m_monitors.erase(it);
    --m_window.Frame().monitorWindows;
    dialog->deleteLater();
}

void MainFrameDeviceMonitor::OpenSetValue(const SetValueRequest& request) {
    // With neither a simulation nor a connection the request is dropped without a message.
    if (!IsSimulating() && !Online().IsConnected()) return;
    CSetValueDlg dialog(*this, &m_window);
    dialog.m_strBitDevice = request.bitDevice;
    dialog.m_strWordDevice = request.wordDevice;
    // The element's width: 1 a double word, 2 a float, else 16 bits.
    dialog.m_nValueType = request.widthFlag == 1 ? 1 : request.widthFlag == 2 ? 2 : 0;
    dialog.m_nNumberBase = m_window.IsHexDisplay() ? 1 : 0;
    m_runSetValue(dialog);
}

OnlineState& MainFrameDeviceMonitor::Online() {
    return m_window.Frame().Online();
}

RoadRunner& MainFrameDeviceMonitor::LinkWorker() {
    return m_window.Online().Runner();
}

bool MainFrameDeviceMonitor::IsSimulating() {
    return m_window.Frame().IsSimulating();
}

// Null when no simulation is on, so callers have to check before reading the image.
std::shared_ptr<const SimDisplayImage> MainFrameDeviceMonitor::SimulatedDisplay() {
    SimulationRun& run = m_window.Frame().Simulation();
    return run.IsOn() ? run.Controller().Display() : nullptr;
}

// Hands out shared ownership: a window holding the pointer keeps the controller alive even after
// the run has let go of it.
std::shared_ptr<SimRunController> MainFrameDeviceMonitor::Simulator() {
    SimulationRun& run = m_window.Frame().Simulation();
    return run.IsOn() ? run.SharedController() : nullptr;
}

// Worked out from the current model at each call, so a change of model needs no notice here.
MonitorDeviceLimits MainFrameDeviceMonitor::Limits() {
    return MonitorLimitsOf(CurrentModel());
}

// The mark lives in the project document, so another document brings its own. Without a document
// the answer is false, and SetPasswordEntered has nowhere to store anything.
bool MainFrameDeviceMonitor::PasswordEntered() {
    const ProjectDocument* document = m_window.Frame().GetProjectDoc();
    return document && document->passwordUnlocked != 0;
}

void MainFrameDeviceMonitor::SetPasswordEntered() {
    if (ProjectDocument* document = m_window.Frame().GetProjectDoc()) document->passwordUnlocked = 1;
}

void MainFrameDeviceMonitor::ShowReadFailure(int32_t message) {
    PostToMessageWindow(message);
}

} // namespace qv

namespace qv {

// m_deviceMonitors is used unchecked, so it must exist before a view can ask for the dialog.
void CMainFrame::OpenSetValueDialog(const SetValueRequest& request) {
    m_deviceMonitors->OpenSetValue(request);
}

} // namespace qv
