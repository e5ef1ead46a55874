#pragma once
// What the device monitor and the set-value dialog ask of the main frame:
// the online state and its one link worker, the simulator, the selected
// model's limits, the project's password-entered flag, the password prompt,
// the message window, and the release of a closed device monitor.
#include "monitor/MonitorDeviceLimits.h"

#include <cstdint>
#include <memory>

namespace qv {

class CDeviceMonitorDlg;
class OnlineState;
class RoadRunner;
class SimRunController;
class TransferPrompt;
struct SimDisplayImage;

class MonitorWindowHost {
public:
    virtual ~MonitorWindowHost() = default;

    virtual OnlineState& Online() = 0;
    // The worker of every exchange with the controller; one job at a time.
    virtual RoadRunner& LinkWorker() = 0;
    virtual bool IsSimulating() = 0;
    // The display image of the latest simulated scan (null before one).
    virtual std::shared_ptr<const SimDisplayImage> SimulatedDisplay() = 0;
    // The running simulator (null while simulation is off); a write job
    // keeps it while it waits for the image, whatever the frame does.
    virtual std::shared_ptr<SimRunController> Simulator() = 0;
    virtual MonitorDeviceLimits Limits() = 0;
    // The open project's flag that the controller took its password.
    virtual bool PasswordEntered() = 0;
    virtual void SetPasswordEntered() = 0;
    // Asks for the password on the UI thread; called from the worker.
    virtual TransferPrompt& Prompt() = 0;
    // A failed read of a device monitor, in the message window.
    virtual void ShowReadFailure(int32_t message) = 0;
    // A device monitor closed: the frame deletes it once and counts it off.
    virtual void ReleaseDeviceMonitor(CDeviceMonitorDlg* dialog) = 0;
};

} // namespace qv
