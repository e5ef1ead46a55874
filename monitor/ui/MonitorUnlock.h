#pragma once
// The controller's password check before a monitor window reads or writes:
// on the link worker, never while simulating and never without a connection.
// The question for the password goes through the host's prompt; a failure
// shows its message; the controller's acceptance marks the project.
#include "monitor/MonitorPasswordUnlock.h"

#include <functional>

class QObject;

namespace qv {

class MonitorWindowHost;

// While simulating, passed runs at once. Without a connection nothing
// happens. Otherwise the check starts and passed runs on the UI thread once
// it has passed (not at all after a failure or a cancelled question, nor
// once receiver is gone); true while the check is on its way.
bool UnlockMonitorThen(MonitorWindowHost& host, QObject* receiver, MonitorUnlockUse use,
                       std::function<void(bool passed)> done);

} // namespace qv
