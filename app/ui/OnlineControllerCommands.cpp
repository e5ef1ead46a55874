// The controller menu's Run, Stop, Clear PLC and station-number commands:
// each runs on the online worker with the main window as its host, so that
// the window stays responsive while the controller answers (Clear PLC waits
// five seconds for the erase).
#include "app/ui/CMainFrame.h"
#include "app/ui/ControllerCommandAdapter.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "link/ClearPlcCommand.h"
#include "link/RunStopCommands.h"
#include "link/StationNumberCommand.h"
#include "platform/CommandRouter.h"

#include <functional>
#include <string>

namespace qv {

namespace {

enum : uint32_t {
    kRunCommand = 32762,
    kStopCommand = 32761,
    kClearPlcCommand = 32758,
    kStationCommand = 32755
};

// Runs a command on the worker with the window as its host.
void StartOnWorker(OnlineCommands& commands, std::function<void(ControllerCommandHost&)> command) {
    commands.Runner().Start<int>(
        [&commands, command = std::move(command)] {
            ControllerCommandAdapter host(commands);
            command(host);
            return 0;
        },
        [](int) {});
}

// The port a cleared controller is opened on again: the serial port the
// link was opened on; none for a network link, which the erase leaves at a
// format the link cannot follow.
std::string ReopenPort(const OnlineState& online) {
    const std::shared_ptr<CPlcLink> link = online.Link();
    if (!link) return {};
    const std::string port = link->PortName();
    return port.rfind("TCPIP", 0) == 0 ? std::string() : port;
}

} // namespace

void RegisterControllerCommands(OnlineCommands& commands, CommandMap& map) {
    auto runOrStop = [&commands](bool run) {
        commands.Window().FocusFrame();
        StartOnWorker(commands, [&commands, run](ControllerCommandHost& host) {
            if (run)
                RunController(commands.Online(), host);
            else
                StopController(commands.Online(), host);
        });
    };
    map.OnCommand(kRunCommand, [runOrStop] { runOrStop(true); });
    map.OnCommand(kStopCommand, [runOrStop] { runOrStop(false); });
    map.OnCommand(kClearPlcCommand, [&commands] {
        const std::string port = ReopenPort(commands.Online());
        StartOnWorker(commands, [&commands, port](ControllerCommandHost& host) {
            ClearPlc(commands.Online(), host, port);
        });
    });
    map.OnCommand(kStationCommand, [&commands] {
        StartOnWorker(commands, [&commands](ControllerCommandHost& host) {
            StationNumberCommand(commands.Online(), host);
        });
    });

    auto runStopUpdate = [&commands](CommandUi& ui) {
        ui.Enable(!commands.Busy() && CanRunOrStop(commands.Online()));
    };
    map.OnUpdate(kRunCommand, runStopUpdate);
    map.OnUpdate(kStopCommand, runStopUpdate);
    map.OnUpdate(kClearPlcCommand, [&commands](CommandUi& ui) {
        ui.Enable(!commands.Busy() && CanClearPlc(commands.Online()));
    });
    map.OnUpdate(kStationCommand, [&commands](CommandUi& ui) { ui.Enable(!commands.Busy()); });
}

} // namespace qv
