// The controller password commands of the PLC menu: set (32962), unlock
// (32963) and delete (32964), enabled while a controller is connected and no
// other exchange runs. Each runs on the online commands' worker; its dialogs
// and question are carried to the UI thread.
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "app/ui/OnlineTransferState.h"
#include "link/PlcPasswordCommands.h"
#include "link/ui/RoadPrompts.h"
#include "platform/CommandRouter.h"

#include <memory>

namespace qv {

namespace {

constexpr uint32_t kSetCommand = 32962;
constexpr uint32_t kUnlockCommand = 32963;
constexpr uint32_t kDeleteCommand = 32964;

} // namespace

void RunPlcPasswordCommand(OnlineCommands& commands, uint32_t id) {
    MainFrame& frame = commands.Frame();
    ProjectDocument* doc = frame.GetProjectDoc();
    if (!doc) return;
    OnlineState& online = frame.Online();
    const int32_t family = online.ModelFamily();
    auto host = std::make_shared<QtPlcPasswordHost>(commands.DialogParent(), online.IsConnected(), family);
    // The worker changes a copy; the UI thread takes it back with the result.
    auto deferred = std::make_shared<DeferredPlcPassword>(commands.TransferState().plcPassword);
    commands.Runner().Start<int>(
        [id, doc, &online, family, host, deferred] {
            if (id == kSetCommand)
                SetPlcPassword(*doc, online, family, *host, *deferred);
            else if (id == kUnlockCommand)
                UnlockPlcPassword(*doc, online, *host);
            else
                DeletePlcPassword(*doc, online, family, *host, *deferred);
            return 0;
        },
        [&commands, host, deferred](int) { commands.TransferState().plcPassword = *deferred; });
}

void RegisterPasswordCommands(OnlineCommands& commands, CommandMap& map) {
    for (uint32_t id : {kSetCommand, kUnlockCommand, kDeleteCommand}) {
        map.OnCommand(id, [&commands, id] { RunPlcPasswordCommand(commands, id); });
        map.OnUpdate(id, [&commands](CommandUi& ui) {
            MainFrame& frame = commands.Frame();
            ui.Enable(!commands.Busy() && frame.GetProjectDoc() != nullptr && frame.Online().IsConnected());
        });
    }
}

} // namespace qv
