/*
 * Enables and opens the graph monitor. The dialog edits its own copy of m_stored, which is
 * replaced only after an accepted exec, so a cancelled session leaves no trace and the next one
 * starts from the last accepted settings.
 */
#include "app/ui/MainFrameGraphMonitor.h"

#include "link/OnlineState.h"
#include "monitor/ui/CGraphMonitorDlg.h"
#include "monitor/ui/MonitorWindowHost.h"
#include "platform/CommandRouter.h"

namespace qv {

MainFrameGraphMonitor::MainFrameGraphMonitor(MonitorWindowHost& host, QWidget* parent)
    : m_host(host), m_parent(parent) {}

void MainFrameGraphMonitor::Register(CommandMap& map) {
    map.OnCommand(kGraphMonitorCommand, [this] { OpenGraphMonitor(); });
    map.OnUpdate(kGraphMonitorCommand, [this](CommandUi& ui) {
        ui.Enable(m_host.IsSimulating() || m_host.Online().IsConnected());
    });
}

void MainFrameGraphMonitor::OpenGraphMonitor() {
    CGraphMonitorDlg dialog(m_host, m_parent);
    dialog.m_settings = m_stored;
    if (dialog.exec() == CGraphMonitorDlg::Accepted) m_stored = dialog.m_settings;
}

} // namespace qv
