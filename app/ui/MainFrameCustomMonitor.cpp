/*
 * Opens custom monitor windows and keeps track of them until they are released. OpenCustomMonitor
 * claims a list, passes the claim and its rows to the window and raises the frame's count;
 * ReleaseCustomMonitor takes the window out again and lowers it. Code outside the constructor
 * reaches m_slots through Slots(), which first brings it in line with the frame's current records.
 */
#include "app/ui/MainFrameCustomMonitor.h"

#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/MainFrameDeviceMonitor.h"
#include "core/controller/ControllerModel.h"
#include "monitor/ui/CCustomMonitorDlg.h"
#include "platform/CommandRouter.h"

#include <algorithm>

namespace qv {

MainFrameCustomMonitor::MainFrameCustomMonitor(CMainFrame& window)
    : m_window(window), m_slots(window.Frame().Records().monitorLists) {}

// A window already destroyed elsewhere leaves a null QPointer, and deleting null does nothing.
MainFrameCustomMonitor::~MainFrameCustomMonitor() {
    // The windows talk to this object; they go with it.
    for (const QPointer<CCustomMonitorDlg>& monitor : m_monitors)
        delete monitor.data();
}

void MainFrameCustomMonitor::Register(CommandMap& map) {
    map.OnCommand(kCustomMonitorCommand, [this] { OpenCustomMonitor(); });
    map.OnUpdate(kCustomMonitorCommand, [this](CommandUi& ui) {
        MainFrame& frame = m_window.Frame();
        ui.Enable(frame.IsSimulating() || frame.Online().IsConnected());
    });
}

CCustomMonitorDlg* MainFrameCustomMonitor::OpenCustomMonitor() {
    CCustomMonitorList rows;
    // Open fills rows as well as returning the claim, so it has to finish before rows is moved
    // into the dialog.
    const CustomMonitorClaim claim = Slots().Open(rows);
    auto* dialog = new CCustomMonitorDlg(m_window.DeviceMonitors(), *this, claim, std::move(rows), &m_window);
    m_monitors.emplace_back(dialog);
    ++m_window.Frame().customMonitorWindows;
    dialog->show();
    return dialog;
}

std::vector<CCustomMonitorDlg*> MainFrameCustomMonitor::OpenMonitors() const {
    std::vector<CCustomMonitorDlg*> open;
    for (const QPointer<CCustomMonitorDlg>& monitor : m_monitors)
        if (monitor) open.push_back(monitor);
    return open;
}

CustomMonitorSlots& MainFrameCustomMonitor::Slots() {
    m_slots.Follow(m_window.Frame().RecordsSerial());
    return m_slots;
}

void MainFrameCustomMonitor::MarkProjectModified() {
    m_window.Frame().MarkProjectModified();
}

const CControllerModel& MainFrameCustomMonitor::Model() {
    return CurrentModel();
}

void MainFrameCustomMonitor::ReleaseCustomMonitor(CCustomMonitorDlg* dialog) {
    const auto it = std::find(m_monitors.begin(), m_monitors.end(), dialog);
    // A dialog no longer listed, as on a second release, stops here, so the count drops once per
    // window.
    if (it == m_monitors.end()) return;
    m_monitors.erase(it);
    --m_window.Frame().customMonitorWindows;
    // Deletion waits for the event loop, so a dialog that releases itself can still finish its own
    // method.
    dialog->deleteLater();
}

} // namespace qv
