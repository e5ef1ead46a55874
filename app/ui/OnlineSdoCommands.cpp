// The send-SDO tool (33010): the dialog on the main frame's last request,
// kept when it is closed with Close. Installs the line every SDO dialog
// uses: the main frame's online state and the online commands' worker.
#include "app/MainFrame.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "canopen/ui/CSendSdoDlg.h"
#include "canopen/ui/SdoLine.h"
#include "core/program/ViewKind.h"
#include "platform/CommandRouter.h"

namespace qv {

namespace {

constexpr uint32_t kCmdSendSdo = 33010;

void OpenSendSdo(OnlineCommands& commands) {
    MainFrame& frame = commands.Frame();
    CSendSdoDlg dialog(commands.DialogParent());
    dialog.fields = frame.LastSdoRequest();
    if (dialog.exec() == CSendSdoDlg::Accepted) frame.LastSdoRequest() = dialog.fields;
}

} // namespace

void RegisterSdoCommands(OnlineCommands& commands, CommandMap& map) {
    SetSdoLine({&commands.Online(), &commands.Runner()});
    map.OnCommand(kCmdSendSdo, [&commands] { OpenSendSdo(commands); });
    map.OnUpdate(kCmdSendSdo, [&commands](CommandUi& ui) {
        const MainFrame& frame = commands.Frame();
        ui.Enable(frame.GetProjectDoc() != nullptr && frame.ViewKind() == ViewKind::Network);
    });
}

} // namespace qv
