/*
 * Settles the controller's password check before a caller goes on, at once while simulating and
 * otherwise through a link-worker job whose result reaches done.
 */
#include "monitor/ui/MonitorUnlock.h"

#include "document/MessageText.h"
#include "link/OnlineState.h"
#include "monitor/ui/LinkWorkerQueue.h"
#include "monitor/ui/MonitorWindowHost.h"

namespace qv {

bool UnlockMonitorThen(MonitorWindowHost& host, QObject* receiver, MonitorUnlockUse use,
                       std::function<void(bool passed)> done) {
    if (host.IsSimulating()) {
        done(true);
        return false;
    }
    if (!host.Online().IsConnected()) return false;
    OnlineState* online = &host.Online();
    TransferPrompt* prompt = &host.Prompt();
    // Read before the job starts, so the worker gets a copy and need not ask the host.
    const bool entered = host.PasswordEntered();
    StartOnLinkWorker<MonitorUnlockResult>(
        host.LinkWorker(), receiver,
        [online, prompt, entered, use] { return RunMonitorUnlock(*online, *prompt, use, entered); },
        [&host, done](MonitorUnlockResult result) {
            if (result.unlocked) host.SetPasswordEntered();
            if (!result.passed && result.message > 0) ShowMessage(result.message);
            // Runs with false after a failure too, so done must look at its argument.
            done(result.passed);
        });
    return true;
}

} // namespace qv
