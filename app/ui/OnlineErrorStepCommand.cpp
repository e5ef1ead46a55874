// The jump to the controller's error step (32995): every program is
// compiled on the UI thread, the step at which the connected controller
// stopped on a program error is read on the online worker, and back on the
// UI thread the statement at that step is shown. Every failure ends the
// command without a message.
#include "app/MainFrame.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "link/PlcReadFunctions.h"
#include "platform/CommandRouter.h"

namespace qv {

namespace {
constexpr uint32_t kGotoPlcErrorCommand = 32995;
}

void RegisterErrorStepCommand(OnlineCommands& commands, CommandMap& map) {
    map.OnCommand(kGotoPlcErrorCommand, [&commands] {
        MainFrame& frame = commands.Frame();
        if (!frame.GetProjectDoc() || frame.CompileAllPrograms() != 1) return;
        OnlineState* online = &commands.Online();
        // The read leaves the project alone: other commands may use it meanwhile.
        commands.Runner().Start<int32_t>([online] { return ReadPlcErrorStep(*online); },
                                         [&frame](int32_t step) { frame.GotoControllerErrorStep(step); },
                                         false);
    });
    map.OnUpdate(kGotoPlcErrorCommand, [&commands](CommandUi& ui) {
        ui.Enable(!commands.Busy() && commands.Online().IsConnected());
    });
}

} // namespace qv
