#pragma once
// A monitor window's host for tests: its online state talks to the fake
// controller (once the rig connects), one link worker whose results come
// through the event loop, and the device limits of a model family.
#include "link/OnlineState.h"
#include "link/RoadRunner.h"
#include "link/TransferPrompt.h"
#include "monitor/ui/MonitorWindowHost.h"
#include "simulator/SimDisplayImage.h"
#include "support/FakeLinkRig.h"
#include "support/MonitorFamilyLimits.h"

#include <memory>
#include <vector>

namespace qv::test {

class GraphTestHost : public MonitorWindowHost {
public:
    class NoPassword : public TransferPrompt {
    public:
        bool AskPassword(std::string&) override { return false; }
    };

    OnlineState& Online() override { return rig.state; }
    RoadRunner& LinkWorker() override { return runner; }
    bool IsSimulating() override { return simulating; }
    std::shared_ptr<const SimDisplayImage> SimulatedDisplay() override { return display; }
    std::shared_ptr<SimRunController> Simulator() override { return nullptr; }
    MonitorDeviceLimits Limits() override { return limits; }
    bool PasswordEntered() override { return passwordEntered; }
    void SetPasswordEntered() override { passwordEntered = true; }
    TransferPrompt& Prompt() override { return prompt; }
    void ShowReadFailure(int32_t message) override { failures.push_back(message); }
    void ReleaseDeviceMonitor(CDeviceMonitorDlg*) override {}

    FakeLinkRig rig;
    // After the rig: it goes first, waiting for a job still on the line.
    RoadRunner runner;
    bool simulating = false;
    std::shared_ptr<SimDisplayImage> display;
    MonitorDeviceLimits limits = FamilyMonitorLimits(0);
    bool passwordEntered = false;
    std::vector<int32_t> failures;
    NoPassword prompt;
};

} // namespace qv::test
