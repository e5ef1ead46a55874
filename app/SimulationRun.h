#pragma once
// The simulated controller as the main frame runs it: the run controller with
// the clock it reads, a run prepared from the open project's compiled
// programs, the display image the views read, and the writes of the forcing,
// of the Run and Stop commands and of the input rules' actions as jobs for a
// worker. Free of any window system; the window posts the scan-end notice
// and the rule firings to its own thread.
#include "core/program/TextEntry.h"
#include "document/SimulationInputRule.h"
#include "editors/ladder/BitForcing.h"
#include "simulator/SimClock.h"
#include "simulator/SimDeviceRanges.h"
#include "simulator/SimRunController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class SimulationImageReader;
struct SimDisplayImage;

// What a run starts from: the programs' step lists in project order, the
// latch ranges, the model's device ranges and code, the input rules.
struct SimulationSetup {
    std::vector<std::vector<TextEntry>> programs;
    std::vector<std::string> latchRanges;
    SimDeviceRanges ranges;
    int32_t modelCode = 0;
    std::vector<SimulationInputRule> rules;
};

class SimulationRun {
public:
    SimulationRun();
    ~SimulationRun();
    SimulationRun(const SimulationRun&) = delete;
    SimulationRun& operator=(const SimulationRun&) = delete;

    // Replaces the clock and the tick periods (tests drive a run with a
    // scripted clock and ticks of their own). Ignored while a run is on.
    void UseClock(SimClock& clock, SimRunOptions options);
    // Starts a run; scanEnd is called on the scan thread after every scan,
    // ruleFired before it with the list position of each rule that fired.
    void SwitchOn(SimulationSetup setup, std::function<void()> scanEnd,
                  std::function<void(int32_t)> ruleFired = {});
    // Returns at once; a running scan ends on its own.
    void SwitchOff();
    bool IsOn() const;
    // Writes into the simulated image as jobs for a worker, empty while
    // simulation is off. A job waits for the image where it runs (a scan
    // holds it for the whole scan) and holds the run controller, so the
    // frame may end the run meanwhile.
    // Inverts a bit device (the editors' forcing).
    std::function<ForceResult()> ForceBitJob(const std::string& device) const;
    // The controller's Run (prepares the run again) or Stop command.
    std::function<SimWriteResult()> RunJob(bool run) const;
    // A rule's action: it waits for the image at most the writer time-out
    // and then writes the rule's action value, or past it writes nothing.
    // Unlike the jobs above it is made while simulation is off too: the
    // image outlives the run, so an action due after simulation was
    // switched off still writes, once.
    std::function<SimWriteResult()> RuleActionJob(const SimulationInputRule& rule) const;
    // Takes the display image of the latest scan for the views; called on the
    // window's thread, so painters never see it change under them.
    void TakeLatestDisplay();
    // The display image taken last; null while simulation is off or before
    // the first scan.
    const SimulationImageReader* Image() const;
    // The display image taken last (null as Image()).
    const SimDisplayImage* TakenDisplay() const;
    SimScanStatus Status() const;
    int32_t RunFlag() const;
    SimRunController& Controller() { return *m_controller; }
    // The run controller for a job on another thread, which keeps it.
    std::shared_ptr<SimRunController> SharedController() const { return m_controller; }
    // Ends every thread of the run (the frame is going away).
    void Shutdown();

private:
    class DisplayReader;
    SimRunOptions m_options;
    std::shared_ptr<SimRunController> m_controller;
    SimRunController::Preparation m_prepare;
    std::unique_ptr<DisplayReader> m_reader;
};

} // namespace qv
