// The Connect command (32763): opens the connect dialog modally over the main
// frame's online state and saved link settings; the dialog connects or
// disconnects itself. It is refused while a device-monitor or custom monitor
// window is open and while another exchange runs.
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "link/ui/CConnectDlg.h"
#include "platform/CommandRouter.h"

#include <memory>

namespace qv {

void RegisterConnectCommands(OnlineCommands& commands, CommandMap& map) {
    // What the connection told about the controller, kept for the next
    // opening of the dialog (the TCP/IP flag) and the station dialogs.
    auto facts = std::make_shared<ConnectionFacts>();
    map.OnCommand(FrameCommand::Connect, [&commands, facts] {
        MainFrame& frame = commands.Frame();
        ConnectDialogServices services;
        services.setStatusPane = [&commands](int32_t pane, const std::string& text) {
            commands.Window().SetStatusPaneText(pane, text);
        };
        services.projectOpen = [&frame] { return frame.GetProjectDoc() != nullptr; };
        services.setModelMode = [&frame](int32_t family) { frame.SetModelMode(family); };
        services.modelFamily = [&frame] { return frame.Online().ModelFamily(); };
        services.isMonitoring = [&frame] { return frame.IsMonitoring(); };
        services.programDir = frame.ProgramDir();
        CConnectDlg dialog(frame.Online(), Pz(), *facts, std::move(services), commands.DialogParent());
        dialog.asciiCheck = frame.Online().AsciiMode() ? 1 : 0;
        dialog.exec();
    });
    map.OnUpdate(FrameCommand::Connect, [&commands](CommandUi& ui) {
        const MainFrame& frame = commands.Frame();
        ui.Enable(!commands.Busy() && frame.monitorWindows <= 0 && frame.customMonitorWindows <= 0);
    });
}

} // namespace qv
