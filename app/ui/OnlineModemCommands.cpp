#include "app/ui/OnlineModemCommands.h"

#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "core/services/PzSettings.h"
#include "link/ModemHangUp.h"
#include "link/UsbAdapterWatch.h"

#include <QtCore/QObject>

#include <memory>

namespace qv {

namespace {

// The watch's view of the main frame.
class FrameRemovalHost : public PortRemovalHost {
public:
    explicit FrameRemovalHost(OnlineCommands& commands) : m_commands(commands) {}

    bool Busy() override { return m_commands.Busy(); }
    // Clearing the flag stops the monitor; the watch acts only while no
    // exchange runs, so no cycle is in flight.
    void StopMonitoring() override { m_commands.Window().StopMonitoring(); }
    void KillConnectTimer() override {
        if (stopConnectTimer) stopConnectTimer();
    }
    void SetStatusPaneText(int32_t pane, const std::string& text) override {
        m_commands.Window().SetStatusPaneText(pane, text);
    }

    std::function<void()> stopConnectTimer;

private:
    OnlineCommands& m_commands;
};

// Lives as a child of the main window, as long as the online commands.
class ModemShellState : public QObject {
public:
    explicit ModemShellState(OnlineCommands& commands)
        : QObject(commands.DialogParent()), host(commands), watch(commands.Online(), host) {
        setObjectName(QStringLiteral("modemShellState"));
    }

    FrameRemovalHost host;
    UsbAdapterWatch watch;
};

ModemShellState* StateOf(OnlineCommands& commands) {
    return commands.DialogParent()->findChild<ModemShellState*>(QStringLiteral("modemShellState"),
                                                                Qt::FindDirectChildrenOnly);
}

} // namespace

void RegisterModemCommands(OnlineCommands& commands, CommandMap& map) {
    (void)map;
    if (StateOf(commands)) return;
    auto* state = new ModemShellState(commands);
    state->watch.Start();
    // A command that found the line broken leaves no connection shown.
    commands.Runner().SetAfterResult([&commands] {
        if (ModemShellState* shell = StateOf(commands)) DropLostLink(commands.Online(), shell->host);
    });
}

bool HangUpModem(OnlineCommands& commands, std::function<void()> done) {
    OnlineState& online = commands.Online();
    if (!online.modemConnected) {
        if (done) done();
        return true;
    }
    if (commands.Busy()) return false;
    // The link object belongs to the UI thread: made here when there is none.
    online.EnsureLink();
    const PzSettings saved = Pz();
    return commands.Runner().Start<bool>([&online, saved] { return HangUpModem(online, saved); },
                                         [done](bool) {
                                             if (done) done();
                                         });
}

void SetConnectTimerStop(OnlineCommands& commands, std::function<void()> stop) {
    if (ModemShellState* state = StateOf(commands)) state->host.stopConnectTimer = std::move(stop);
}

bool ScanUsbAdapters(OnlineCommands& commands) {
    ModemShellState* state = StateOf(commands);
    return state && state->watch.Tick();
}

} // namespace qv
