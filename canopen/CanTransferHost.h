#pragma once
// What the gateway transfers of the network (download, upload, scan) need of
// the user interface while they run on the online worker: message boxes,
// the run/stop questions, the run-state pane, the scan's progress window and
// the pauses between repeated queries. The GUI carries each out on its UI
// thread (a question waits for its answer, the rest are posted values);
// tests script them and take the pauses on their own clock.
#include "link/StopRestartSteps.h"

#include <cstdint>
#include <string>

namespace qv {

class CanTransferHost : public StopRestartHost {
public:
    ~CanTransferHost() override = default;
    // A message box with a text made here; the transfer goes on at once, as
    // after the host's other messages.
    virtual void ShowMessageText(const std::string& text) = 0;
    // The progress window: shown with a text and the range 0 to range,
    // moved, and hidden.
    virtual void ShowProgress(int32_t textId, int32_t range) = 0;
    virtual void SetProgress(int32_t position) = 0;
    virtual void HideProgress() = 0;
    // Waits before a query is repeated.
    virtual void Pause(uint32_t ms) = 0;
};

} // namespace qv
