// The element settings command: while simulating its set-value dialog opens
// at once; on a connected controller the password check runs on the online
// worker first.
#include "app/ui/OnlineElementCommands.h"

#include "app/MainFrame.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "app/ui/PasswordPromptAdapter.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "link/ElementSettingsGate.h"
#include "platform/CommandRouter.h"

namespace qv {

namespace {

constexpr uint32_t kElementSettingsCommand = 32738;

// The opener is a function-local static, built on first use, and the command looks it up at each
// run, so it may be set before or after RegisterElementCommands.
std::function<void(OnlineCommands&)>& SetValueOpener() {
    static std::function<void(OnlineCommands&)> opener;
    return opener;
}

// Does nothing while no opener is set; calling an empty std::function would throw.
void OpenSetValueDialog(OnlineCommands& commands) {
    if (SetValueOpener()) SetValueOpener()(commands);
}

} // namespace

void SetElementSetValueOpener(std::function<void(OnlineCommands&)> opener) {
    SetValueOpener() = std::move(opener);
}

void RegisterElementCommands(OnlineCommands& commands, CommandMap& map) {
    map.OnCommand(kElementSettingsCommand, [&commands] {
        OnlineState& online = commands.Online();
        // Simulation is tested first and wins even when the connected flag is set too: no password
        // check runs and the worker stays idle.
        if (online.simulating) {
            OpenSetValueDialog(commands);
            return;
        }
        // Read here on the UI thread and handed to the worker as a plain bool, so the worker never
        // touches the document. Without a project the check still runs, as not unlocked.
        const ProjectDocument* document = commands.Frame().GetProjectDoc();
        const bool unlocked = document && document->passwordUnlocked != 0;
        commands.Runner().Start<ElementSettingsGateResult>(
            [&commands, unlocked] {
                PasswordPromptAdapter prompt(commands.DialogParent());
                return PassElementSettingsGate(commands.Online(), prompt, unlocked);
            },
            [&commands](ElementSettingsGateResult result) {
                // The project may have changed meanwhile: the one open now
                // takes the unlock.
                if (result.unlocked)
                    if (ProjectDocument* open = commands.Frame().GetProjectDoc()) open->passwordUnlocked = 1;
                // The unlock is stored before this test, so it is kept even when the dialog does
                // not open. A message of zero or below ends the command silently.
                if (!result.open) {
                    if (result.message > 0) ShowMessage(result.message);
                    return;
                }
                OpenSetValueDialog(commands);
            });
    });
    map.OnUpdate(kElementSettingsCommand, [&commands](CommandUi& ui) {
        const OnlineState& online = commands.Online();
        // Either flag is enough. A running exchange disables the command during simulation too,
        // although that path does not need the worker.
        ui.Enable(!commands.Busy() && (online.connected.load() || online.simulating.load()));
    });
}

} // namespace qv
