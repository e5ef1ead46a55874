// The clock command: the clock dialog over the connected controller, its
// reads and sets run on the online worker.
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "link/CartridgeRtcAvailability.h"
#include "link/ClockSettingSession.h"
#include "link/ui/CRtcDlg.h"
#include "platform/CommandRouter.h"

#include <memory>

namespace qv {

namespace {

constexpr uint32_t kClockCommand = 32756;

} // namespace

void RegisterClockCommands(OnlineCommands& commands, CommandMap& map) {
    map.OnCommand(kClockCommand, [&commands] {
        auto session = std::make_shared<ClockSettingSession>(commands.Online());
        CRtcDlg dialog(
            session,
            [&commands](CRtcDlg::Job job, std::function<void(int32_t)> done) {
                return commands.Runner().Start<int32_t>(std::move(job), std::move(done));
            },
            commands.DialogParent());
        dialog.exec();
    });
    map.OnUpdate(kClockCommand, [&commands](CommandUi& ui) {
        ui.Enable(!commands.Busy() && CartridgeRtcAvailable(commands.Online()));
    });
}

} // namespace qv
