// The simulation run as the frame owns it, with a write of the set-value
// dialog waiting on another thread for the image that a scan holds: the
// frame ends the run meanwhile, and the write still finds its simulator.
#include "app/SimulationRun.h"
#include "core/services/CVorbixLib.h"
#include "monitor/SetValueWriteJob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace qv::test {
namespace {

using namespace std::chrono_literals;

// A clock that stands still (a scan that jumps back for ever never meets the
// watchdog) and counts its readings.
class StillSimClock : public SimClock {
public:
    uint32_t Milliseconds() override {
        ++readings;
        return 0;
    }
    SimLocalTime LocalTime() override { return {}; }
    std::atomic<uint32_t> readings{0};
};

template <typename Condition> bool RunThreadsEventually(Condition condition) {
    const auto guard = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > guard) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// The write wakes as the ending scan lets the image go, racing the end of the
// run: several rounds give the race its chances.
TEST(SimulationRunThreads, ASetValueWriteWaitingForTheImageOutlivesTheRunTheFrameEnds) {
    SimulationSetup setup;
    setup.ranges = SimDeviceRanges::ForFamily(0, DeviceRanges{});
    std::vector<TextEntry> steps;
    for (const char* text : {"P0", "LD M8000", "CJ P0", "END"})
        steps.push_back({GetVorbixLib().GetStepCount(text), TextEntryKind::Statement, text, 0});
    setup.programs = {steps};
    SetValueWrite write;
    write.kind = SetValueWrite::Kind::BitInvert;
    write.device = "M100";
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        StillSimClock clock;
        SimulationRun run;
        run.UseClock(clock, {0ms, 0ms, 60s});
        run.SwitchOn(setup, {});
        // The first scan loops, reading the clock at every statement past
        // its first 2,000, and holds the image.
        ASSERT_TRUE(RunThreadsEventually([&] { return clock.readings.load() > 100; }));

        SetValueWriteResult result;
        std::thread job([simulator = run.SharedController(), write, &result] {
            result = RunSimulatedSetValue(*simulator, write);
        });
        EXPECT_TRUE(RunThreadsEventually([&] { return run.Controller().ImageWaiters() == 1; }));
        // The frame ends the run (its window goes): the scan ends early and
        // the write takes the image it waited for.
        run.Shutdown();
        job.join();
        EXPECT_TRUE(result.written);
        EXPECT_EQ(result.message, 0);
    }
}

} // namespace
} // namespace qv::test
