// The Connect command (32763): opens the connect dialog modally over the main
// frame's online state and saved link settings; the dialog connects or
// disconnects itself. It is refused while a device-monitor or custom monitor
// window is open and while another exchange runs.
//
// A modem connection also starts the line poll (the main frame's timer 5):
// the timer only schedules the version read on the online worker, and a
// failed read stops it.
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "app/ui/OnlineModemCommands.h"
#include "app/ui/OnlineTransferState.h"
#include "link/LinePoll.h"
#include "link/ModemHangUp.h"
#include "link/ui/CConnectDlg.h"
#include "link/ui/CModemDlg.h"
#include "platform/CommandRouter.h"

#include <QTimer>

#include <memory>

namespace qv {

namespace {

// Timer 5 of the main frame.
QTimer* MakeLinePollTimer(OnlineCommands& commands) {
    auto* timer = new QTimer(commands.DialogParent());
    timer->setObjectName(QStringLiteral("linePoll"));
    QObject::connect(timer, &QTimer::timeout, timer, [&commands, timer] {
        OnlineState& online = commands.Online();
        if (!online.IsConnected()) return;
        // The line is busy with another exchange: it is in use already.
        if (commands.Busy()) return;
        commands.Runner().Start<bool>([&online] { return PollLineVersion(online); },
                                      [timer](bool answered) {
                                          if (!answered) timer->stop();
                                      });
    });
    return timer;
}

} // namespace

void RegisterConnectCommands(OnlineCommands& commands, CommandMap& map) {
    // What the connection told about the controller, kept for the next
    // opening of the dialog (the TCP/IP flag) and the station dialogs.
    auto facts = std::make_shared<ConnectionFacts>();
    QTimer* linePoll = MakeLinePollTimer(commands);
    SetConnectTimerStop(commands, [linePoll] { linePoll->stop(); });
    map.OnCommand(FrameCommand::Connect, [&commands, facts, linePoll] {
        MainFrame& frame = commands.Frame();
        OnlineState& online = frame.Online();
        ConnectDialogServices services;
        services.setStatusPane = [&commands](int32_t pane, const std::string& text) {
            commands.Window().SetStatusPaneText(pane, text);
        };
        services.projectOpen = [&frame] { return frame.GetProjectDoc() != nullptr; };
        services.setModelMode = [&frame](int32_t family) { frame.SetModelMode(family); };
        services.modelFamily = [&frame] { return frame.Online().ModelFamily(); };
        services.isMonitoring = [&frame] { return frame.IsMonitoring(); };
        // There is no monitor worker yet: stopping it is clearing its flag.
        services.stopMonitoring = [&online] { online.monitoring = false; };
        services.modemConnected = [&online] { return online.modemConnected.load(); };
        services.setModemConnected = [&online](bool on) { online.modemConnected = on; };
        services.startVersionTimer = [linePoll](uint32_t periodMs) { linePoll->start(int(periodMs)); };
        services.stopVersionTimer = [linePoll] { linePoll->stop(); };
        services.hangUpModem = [&online] { HangUpModem(online, Pz()); };
        services.modemSettings = [&online, &commands](const LinkFormat& format) {
            CModemDlg modem(online,
                            ModemPortSettings{format.port, format.baud, format.dataBits, format.parity,
                                              int32_t(format.stopBits)},
                            commands.DialogParent());
            modem.exec();
        };
        services.programDir = frame.ProgramDir();
        services.ports = [&commands] { return commands.Ports(); };
        services.moduleTargets = commands.ModuleTargets();
        CConnectDlg dialog(online, Pz(), *facts, std::move(services), commands.DialogParent());
        dialog.asciiCheck = online.AsciiMode() ? 1 : 0;
        dialog.exec();
        // The firmware version of this connection, for the commands that
        // depend on it; the versions the parameter dialog's ID page goes by
        // are the connected controller's from now on.
        OnlineTransferState& state = commands.TransferState();
        state.connectFirmware.Keep(online, facts->firmwareVersion);
        if (online.IsConnected()) {
            state.controllerVersion = facts->plcVersion;
            state.firmwareVersion = facts->firmwareVersion;
        }
    });
    map.OnUpdate(FrameCommand::Connect, [&commands](CommandUi& ui) {
        const MainFrame& frame = commands.Frame();
        ui.Enable(!commands.Busy() && frame.monitorWindows <= 0 && frame.customMonitorWindows <= 0);
    });
}

} // namespace qv
