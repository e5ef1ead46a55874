// The input rules of the frame's simulation run: firings come from real
// scans as list positions; an action waits for the image at most the writer
// time-out and past it writes nothing; an action due after simulation was
// switched off still writes, once.
#include "app/SimulationRun.h"
#include "core/services/CVorbixLib.h"
#include "simulator/CSimCpu.h"
#include "simulator/SimClock.h"
#include "simulator/SimRunState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>

namespace qv {
namespace {

using namespace std::chrono_literals;

// A clock whose readings wait while it is held, so that a test can keep a
// scan in the middle of its run (holding the image).
class HeldRuleClock : public SimClock {
public:
    uint32_t Milliseconds() override {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_held; });
        --m_waiting;
        return 0;
    }
    SimLocalTime LocalTime() override { return {}; }
    void Hold(bool held) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_held = held;
        }
        m_changed.notify_all();
    }
    bool WaitForHeldReading() {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, 10s, [this] { return m_waiting > 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    int m_waiting = 0;
};

// What the scan thread hands on: scan ends and rule firings.
class RuleRunEvents {
public:
    void ScanEnded() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            ++m_scans;
        }
        m_changed.notify_all();
    }
    void Fired(int32_t rule) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_fired.push_back(rule);
        }
        m_changed.notify_all();
    }
    int Scans() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_scans;
    }
    bool WaitForScans(int scans) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, 10s, [&] { return m_scans >= scans; });
    }
    std::vector<int32_t> Fired() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_fired;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_scans = 0;
    std::vector<int32_t> m_fired;
};

class SimulationRuleRun : public ::testing::Test {
protected:
    void SetUp() override {
        SimRunOptions manual;
        manual.scanPeriod = 0ms;
        manual.clockPeriod = 0ms;
        manual.writerTimeout = 50ms;
        run.UseClock(clock, manual);
        rule.element1 = "Y000";
        rule.value1 = 1;
        rule.actionElement = "X000";
        rule.actionValue = 1;
        rule.delay = 500;
        SimulationSetup setup;
        std::vector<TextEntry> program;
        for (const char* text : {"LD X001", "OUT Y000"})
            program.push_back({GetVorbixLib().GetStepCount(text), TextEntryKind::Statement, text, 0});
        setup.programs = {program};
        setup.ranges = SimDeviceRanges::ForFamily(0, DeviceRanges{});
        setup.rules = {rule};
        run.SwitchOn(
            std::move(setup), [this] { events.ScanEnded(); }, [this](int32_t fired) { events.Fired(fired); });
        ASSERT_TRUE(events.WaitForScans(1));
    }
    void TearDown() override {
        clock.Hold(false);
        run.Shutdown();
    }
    // One scan, started once the previous one has let go of the scan thread,
    // and waited for.
    void Scan() {
        const int before = events.Scans();
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (!run.Controller().Tick())
            ASSERT_LT(std::chrono::steady_clock::now(), end);
        ASSERT_TRUE(events.WaitForScans(before + 1));
    }
    int32_t Image(const char* operand) {
        int32_t value = -1;
        EXPECT_TRUE(run.Controller().EditImage(
            [&](SimRunState& state) { CSimCpu(state).ReadOperand(operand, value, 0); }));
        return value;
    }
    // Runs a job on a thread of its own, as the online worker would.
    static SimWriteResult OnWorker(const std::function<SimWriteResult()>& job) {
        return std::async(std::launch::async, job).get();
    }

    HeldRuleClock clock;
    SimulationRun run;
    SimulationInputRule rule;
    RuleRunEvents events;
};

TEST_F(SimulationRuleRun, AnActionDueAfterSwitchingOffStillWritesOnce) {
    ASSERT_EQ(run.Controller().WriteOperand("X1", 1, 0), SimWriteResult::Written);
    Scan();
    EXPECT_EQ(events.Fired(), std::vector<int32_t>{0});
    run.SwitchOff();
    EXPECT_EQ(OnWorker(run.RuleActionJob(rule)), SimWriteResult::Written);
    EXPECT_EQ(Image("X0"), 1);
}

TEST_F(SimulationRuleRun, AnActionElementStoredInLowerCaseWritesItsDevice) {
    SimulationInputRule lower = rule;
    lower.actionElement = "x0";
    EXPECT_EQ(OnWorker(run.RuleActionJob(lower)), SimWriteResult::Written);
    EXPECT_EQ(Image("X0"), 1);
}

TEST_F(SimulationRuleRun, AnActionWhoseWaitTimesOutWritesNothing) {
    clock.Hold(true);
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!run.Controller().Tick())
        ASSERT_LT(std::chrono::steady_clock::now(), end);
    ASSERT_TRUE(clock.WaitForHeldReading());
    EXPECT_EQ(OnWorker(run.RuleActionJob(rule)), SimWriteResult::TimedOut);
    clock.Hold(false);
    ASSERT_TRUE(events.WaitForScans(2));
    EXPECT_EQ(Image("X0"), 0);
    // A rule whose action type names no width writes nothing either.
    SimulationInputRule damaged = rule;
    damaged.actionType = 9;
    EXPECT_EQ(OnWorker(run.RuleActionJob(damaged)), SimWriteResult::Refused);
    EXPECT_EQ(Image("X0"), 0);
}

} // namespace
} // namespace qv
