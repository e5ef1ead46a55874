// The PLC parameters command (32759, also the project tree's parameter
// items): the parameter dialog on the open project, with the connection's
// model family, versions and identification values, and the controller
// password commands for its ID and password page.
#include "app/MainFrame.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "app/ui/OnlineTransferState.h"
#include "core/controller/ControllerModel.h"
#include "link/OnlineState.h"
#include "params/ui/CPlcParamDlg.h"
#include "platform/CommandRouter.h"

namespace qv {

namespace {

constexpr uint32_t kParametersCommand = 32759;

void OpenParameterDialog(OnlineCommands& commands) {
    MainFrame& frame = commands.Frame();
    ProjectDocument* doc = frame.GetProjectDoc();
    if (!doc) return;
    OnlineState& online = commands.Online();
    ParamDialogContext context;
    context.doc = doc;
    context.family = CurrentModel().ModelMode();
    context.connected = online.IsConnected();
    context.hardwareVersion = commands.TransferState().controllerVersion;
    context.firmwareVersion = commands.TransferState().firmwareVersion;
    context.ids = &online.identifications;
    context.runPasswordCommand = [&commands](uint32_t id) { RunPlcPasswordCommand(commands, id); };
    CPlcParamDlg dialog(std::move(context), commands.DialogParent());
    dialog.exec();
}

} // namespace

void RegisterParameterCommands(OnlineCommands& commands, CommandMap& map) {
    map.OnCommand(kParametersCommand, [&commands] { OpenParameterDialog(commands); });
    // Like the other commands on the project's programs, the parameters want
    // an editor window on a program; they change the project, so not while
    // an exchange uses it.
    map.OnUpdate(kParametersCommand, [&commands](CommandUi& ui) {
        ui.Enable(commands.Frame().NeedsPrograms() && !commands.Busy());
    });
}

} // namespace qv
