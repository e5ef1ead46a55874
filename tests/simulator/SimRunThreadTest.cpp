// The simulator's run time on its threads: switching on and off in loops,
// scans with the clock running, readers and writers on other threads,
// switching off while a scan holds the image, on again while a scan of the
// previous run would never end, and input rules firing while their actions
// write.
#include "document/SimulationInputRule.h"
#include "simulator/SimClock.h"
#include "simulator/SimDeviceRanges.h"
#include "simulator/SimRunController.h"
#include "simulator/SimStatementList.h"
#include "support/WaitGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qv {
namespace {

using namespace std::chrono_literals;
using test::kWaitGuardMs;

// A clock that other threads may read; readings block while the gate is
// closed, so a test can hold a scan in the middle of its run.
class GatedSimClock : public SimClock {
public:
    uint32_t Milliseconds() override {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_closed; });
        --m_waiting;
        return m_now += 7;
    }
    SimLocalTime LocalTime() override { return {}; }
    void Close() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
    }
    void Open() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_closed = false;
        }
        m_changed.notify_all();
    }
    // Waits until a reading is held at the closed gate.
    bool WaitForHeldReading(std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, limit, [this] { return m_waiting > 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_closed = false;
    int m_waiting = 0;
    uint32_t m_now = 0;
};

// A clock the test sets; any thread may read it.
class SetSimClock : public SimClock {
public:
    std::atomic<uint32_t> now{0};
    uint32_t Milliseconds() override { return now.load(); }
    SimLocalTime LocalTime() override { return {}; }
};

SimRunController::Preparation SimThreadProgram(std::vector<std::string> statements) {
    return [statements = std::move(statements)](SimRunState& state) {
        std::vector<TextEntry> steps;
        for (const std::string& text : statements)
            steps.push_back(TextEntry{1, TextEntryKind::Statement, text, 0});
        state.ranges = SimDeviceRanges::ForFamily(0, DeviceRanges{});
        PrepareSimulation(state, {steps}, {}, nullptr);
    };
}

// Polls until the condition holds or the guard passes.
template <typename Condition>
bool SimEventually(Condition condition,
                   std::chrono::milliseconds limit = std::chrono::milliseconds(kWaitGuardMs)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// The program with input rules.
SimRunController::Preparation SimThreadProgramWithRules(std::vector<std::string> statements,
                                                        std::vector<SimulationInputRule> rules) {
    return [program = SimThreadProgram(std::move(statements)), rules = std::move(rules)](SimRunState& state) {
        program(state);
        state.inputRules.Start(rules);
    };
}

SimulationInputRule SimThreadRule(const char* element, int32_t value, const char* action,
                                  int32_t actionValue) {
    SimulationInputRule rule;
    rule.element1 = element;
    rule.value1 = value;
    rule.actionElement = action;
    rule.actionValue = actionValue;
    return rule;
}

// The firings of a run as the UI thread receives them: posted values.
class SimFiringQueue {
public:
    void Post(int32_t rule) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_rules.push_back(rule);
        }
        m_posted.notify_all();
    }
    // The next firing; -1 when none came within the limit.
    int32_t Take(std::chrono::milliseconds limit = 10s) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_posted.wait_for(lock, limit, [this] { return !m_rules.empty(); })) return -1;
        const int32_t rule = m_rules.front();
        m_rules.erase(m_rules.begin());
        return rule;
    }
    size_t Waiting() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_rules.size();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::vector<int32_t> m_rules;
};

int32_t SimDisplayed(const SimRunController& sim, const char* operand, int32_t width) {
    const auto display = sim.Display();
    int32_t value = -1;
    if (!display || !ReadSimOperand(*display, operand, value, width)) return -1;
    return value;
}

TEST(SimRunThreads, TicksRunAndStopAndTheTenthSecondDelta) {
    SetSimClock clock;
    SimRunController sim(clock, {0ms, 0ms, 1s});
    sim.SwitchOn(SimThreadProgram({"LD M8002", "SET M1", "LD M8000", "OUT Y0", "TTMR D0 K1"}));
    ASSERT_TRUE(SimEventually([&] { return sim.ScansDone() == 1; }));
    EXPECT_EQ(SimDisplayed(sim, "M1", 0), 1);
    EXPECT_EQ(sim.RunFlag(), 1);

    // The tenths of a second since the previous scan reach the timers.
    clock.now = 1250;
    ASSERT_TRUE(sim.Tick());
    ASSERT_TRUE(SimEventually([&] { return sim.ScansDone() == 2; }));
    int32_t delta = -1;
    EXPECT_TRUE(sim.EditImage([&](SimRunState& state) { delta = state.tenthSecondDelta; }));
    EXPECT_EQ(delta, 12);

    // Stop: the next scan runs no statement and shows STOP.
    EXPECT_EQ(sim.EditImage([](SimRunState& state) { state.image.m[1] = 0; }), true);
    EXPECT_EQ(sim.Stop(), SimWriteResult::Written);
    EXPECT_EQ(sim.RunFlag(), 0);
    ASSERT_TRUE(sim.Tick());
    ASSERT_TRUE(SimEventually([&] { return sim.ScansDone() == 3; }));
    EXPECT_EQ(SimDisplayed(sim, "M8000", 0), 0);
    EXPECT_EQ(SimDisplayed(sim, "Y0", 0), 1); // kept from the last RUN scan

    // Run: prepared again, and the initial pulse comes back.
    EXPECT_EQ(sim.Run(SimThreadProgram({"LD M8002", "SET M1"})), SimWriteResult::Written);
    ASSERT_TRUE(sim.Tick());
    ASSERT_TRUE(SimEventually([&] { return sim.ScansDone() == 4; }));
    EXPECT_EQ(SimDisplayed(sim, "Y0", 0), 0);
    EXPECT_EQ(SimDisplayed(sim, "M1", 0), 1);
    EXPECT_EQ(SimDisplayed(sim, "M8002", 0), 1);
    sim.SwitchOff();
    ASSERT_TRUE(SimEventually([&] { return sim.Finished(); }));
}

// A scan counts as done only once its end handler has run and the scan
// thread is free, so a caller who sees the count can tick at once.
TEST(SimRunThreads, AScanIsCountedOnceItHasWhollyEnded) {
    SetSimClock clock;
    SimRunController sim(clock, {0ms, 0ms, 1s});
    std::mutex mutex;
    std::condition_variable changed;
    bool inHandler = false, release = false;
    sim.SetScanEndHandler([&] {
        std::unique_lock<std::mutex> lock(mutex);
        inHandler = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
    });
    sim.SwitchOn(SimThreadProgram({"LD M8000", "OUT Y0"}));
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(
            changed.wait_for(lock, std::chrono::milliseconds(kWaitGuardMs), [&] { return inHandler; }));
        EXPECT_EQ(sim.ScansDone(), 0u);
        release = true;
    }
    changed.notify_all();
    ASSERT_TRUE(SimEventually([&] { return sim.ScansDone() == 1; }));
    EXPECT_TRUE(sim.Tick());
    ASSERT_TRUE(SimEventually([&] { return sim.ScansDone() == 2; }));
}

TEST(SimRunThreads, SwitchingOnAndOffInLoops) {
    SteadySimClock clock;
    for (int round = 0; round < 3; ++round) {
        SimRunController sim(clock, {1ms, 1ms, 1s});
        for (int k = 0; k < 40; ++k) {
            sim.SwitchOn(SimThreadProgram({"LD M8011", "OUT Y0", "LD X0", "OUT Y1"}));
            EXPECT_TRUE(sim.IsOn());
            std::this_thread::sleep_for(std::chrono::microseconds(100 * (k % 7)));
            sim.SwitchOff();
            EXPECT_FALSE(sim.IsOn());
        }
        ASSERT_TRUE(SimEventually([&] { return sim.Finished(); }));
        EXPECT_GE(sim.ScansDone(), 40u); // every run has its first scan
        EXPECT_FALSE(sim.Tick());        // off: no scan starts
        // The last round is left on: the destructor ends it.
        if (round == 2) sim.SwitchOn(SimThreadProgram({"LD X0", "OUT Y0"}));
    }
}

TEST(SimRunThreads, ScansRunWithTheClockRelaysChanging) {
    SteadySimClock clock;
    SimRunController sim(clock, {2ms, 1ms, 1s});
    std::atomic<int> scanEnds{0};
    sim.SetScanEndHandler([&] { ++scanEnds; });
    sim.SwitchOn(SimThreadProgram({"LD M8011", "OUT Y0", "LD M8000", "OUT Y2", "LD M8002", "SET M0"}));
    bool sawOn = false, sawOff = false;
    ASSERT_TRUE(SimEventually([&] {
        const int32_t y0 = SimDisplayed(sim, "Y0", 0);
        sawOn |= y0 == 1;
        sawOff |= y0 == 0;
        return sawOn && sawOff && sim.ScansDone() >= 20;
    }));
    EXPECT_EQ(SimDisplayed(sim, "Y2", 0), 1);
    EXPECT_EQ(SimDisplayed(sim, "M0", 0), 1);
    EXPECT_EQ(SimDisplayed(sim, "M8002", 0), 0);
    EXPECT_EQ(sim.RunFlag(), 1);
    sim.SwitchOff();
    ASSERT_TRUE(SimEventually([&] { return sim.Finished(); }));
    EXPECT_EQ(uint64_t(scanEnds.load()), sim.ScansDone());
}

TEST(SimRunThreads, ReadersAndWritersOnOtherThreads) {
    SteadySimClock clock;
    // Writers always get the image here: their time-out only guards a hang.
    SimRunController sim(clock, {1ms, 1ms, std::chrono::milliseconds(kWaitGuardMs)});
    sim.SwitchOn(SimThreadProgram({"LD X0", "OUT Y0", "LD M8000", "MOV D0 D1"}));
    std::atomic<bool> done{false};
    std::vector<std::thread> readers;
    std::atomic<int64_t> reads{0};
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&] {
            while (!done) {
                const auto display = sim.Display();
                int32_t value = 0;
                if (display && GetSimDeviceValue(*display, "K4Y0", 0, value, 1)) ++reads;
                sim.Status();
                sim.RunFlag();
            }
        });
    }
    std::thread writer([&] {
        for (int i = 1; i <= 300; ++i) {
            EXPECT_EQ(sim.WriteOperand("D0", i, 16), SimWriteResult::Written);
            EXPECT_EQ(sim.WriteOperand("X0", i % 2, 0), SimWriteResult::Written);
            EXPECT_EQ(sim.WriteOperand("K1", 1, 16), SimWriteResult::Refused);
        }
    });
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(sim.Stop(), SimWriteResult::Written);
        std::this_thread::sleep_for(1ms);
        EXPECT_EQ(sim.Run(SimThreadProgram({"LD X0", "OUT Y0", "LD M8000", "MOV D0 D1"})),
                  SimWriteResult::Written);
    }
    writer.join();
    // The preparation of Run clears X and D: force them again afterwards.
    EXPECT_EQ(sim.WriteOperand("X0", 1, 0), SimWriteResult::Written);
    EXPECT_EQ(sim.WriteOperand("D0", 777, 16), SimWriteResult::Written);
    EXPECT_TRUE(
        SimEventually([&] { return SimDisplayed(sim, "Y0", 0) == 1 && SimDisplayed(sim, "D1", 16) == 777; }));
    done = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_GT(reads.load(), 0);
    sim.SwitchOff();
}

TEST(SimRunThreads, SwitchingOffWhileAScanHoldsTheImage) {
    GatedSimClock clock;
    SimRunController sim(clock, {0ms, 0ms, 50ms});
    sim.SwitchOn(SimThreadProgram({"LD X0", "OUT Y0"}));
    ASSERT_TRUE(SimEventually([&] { return sim.ScansDone() == 1; }));

    // Hold the next scan at its first clock reading.
    clock.Close();
    ASSERT_TRUE(SimEventually([&] { return sim.Tick(); }));
    ASSERT_TRUE(clock.WaitForHeldReading(std::chrono::milliseconds(kWaitGuardMs)));
    EXPECT_FALSE(sim.Tick()); // one scan at a time

    // A writer gives up after its time-out and writes nothing.
    EXPECT_EQ(sim.WriteOperand("X0", 1, 0), SimWriteResult::TimedOut);
    EXPECT_EQ(sim.Stop(), SimWriteResult::TimedOut);
    int edits = 0;
    EXPECT_FALSE(sim.EditImage([&](SimRunState&) { ++edits; }));
    EXPECT_EQ(edits, 0);

    // Switching off returns while the scan still runs (held at the gate as
    // long as the test likes: waiting for it would never end).
    const auto before = std::chrono::steady_clock::now();
    sim.SwitchOff();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(kWaitGuardMs));
    EXPECT_FALSE(sim.IsOn());
    EXPECT_FALSE(sim.Finished());
    EXPECT_FALSE(sim.Tick());

    clock.Open();
    ASSERT_TRUE(SimEventually([&] { return sim.Finished(); }));
    EXPECT_EQ(sim.ScansDone(), 2u);
    EXPECT_EQ(SimDisplayed(sim, "X0", 0), 0);
    EXPECT_EQ(sim.WriteOperand("X0", 1, 0), SimWriteResult::Written);

    // On again: a new run from its first scan.
    sim.SwitchOn(SimThreadProgram({"LD M8002", "OUT Y1"}));
    ASSERT_TRUE(SimEventually([&] { return sim.ScansDone() == 3; }));
    EXPECT_EQ(SimDisplayed(sim, "Y1", 0), 1);
    sim.SwitchOff();
}

// Rules fire on the scan thread while scans run every millisecond; their
// actions write from another thread between and during scans, with inputs
// changing meanwhile: each change of Y0 fires its rule once, and every
// action is written.
TEST(SimRunThreads, RuleFiringsAndActionsDuringScans) {
    SteadySimClock clock;
    SimRunController sim(clock, {1ms, 1ms, 5s});
    SimFiringQueue firings;
    sim.SetRuleFiredHandler([&](int32_t rule) { firings.Post(rule); });
    const std::vector<SimulationInputRule> rules = {SimThreadRule("Y000", 1, "X000", 1),
                                                    SimThreadRule("Y000", 0, "X000", 0)};
    sim.SwitchOn(SimThreadProgramWithRules({"LD X1", "OUT Y0"}, rules));
    for (int i = 1; i <= 41; ++i) {
        const int32_t on = i % 2;
        ASSERT_EQ(sim.WriteOperand("X1", on, 0), SimWriteResult::Written);
        const int32_t rule = firings.Take();
        ASSERT_EQ(rule, on ? 0 : 1) << "change " << i;
        const SimulationInputRule& fired = rules[size_t(rule)];
        EXPECT_EQ(sim.WriteOperand(fired.actionElement, fired.actionValue, 0), SimWriteResult::Written);
    }
    // Y0 stays on: no further firing while scans go on.
    const uint64_t scans = sim.ScansDone();
    ASSERT_TRUE(SimEventually([&] { return sim.ScansDone() >= scans + 10; }));
    EXPECT_EQ(firings.Waiting(), 0u);
    EXPECT_TRUE(SimEventually([&] { return SimDisplayed(sim, "X0", 0) == 1; }));
    sim.SwitchOff();
}

// A rule's firing is handed on once the scan has let go of the image: an
// action written from the handler itself finds it free.
TEST(SimRunThreads, RuleFiringsComeWithTheImageFree) {
    SetSimClock clock;
    SimRunController sim(clock, {0ms, 0ms, 50ms});
    std::atomic<int> written{0};
    std::atomic<int> scanEnds{0};
    sim.SetRuleFiredHandler([&](int32_t rule) {
        EXPECT_EQ(scanEnds.load(), 0) << "fired before the scan's end notice";
        EXPECT_EQ(rule, 0);
        if (sim.WriteOperand("X0", 1, 0) == SimWriteResult::Written) ++written;
    });
    sim.SetScanEndHandler([&] { ++scanEnds; });
    sim.SwitchOn(SimThreadProgramWithRules({"LD M8002", "OUT Y0"}, {SimThreadRule("Y000", 1, "X000", 1)}));
    ASSERT_TRUE(SimEventually([&] { return scanEnds.load() == 1; }));
    EXPECT_EQ(written.load(), 1);
    ASSERT_TRUE(sim.Tick());
    ASSERT_TRUE(SimEventually([&] { return scanEnds.load() == 2; }));
    EXPECT_EQ(SimDisplayed(sim, "X0", 0), 1);
    sim.SwitchOff();
}

// A scan of a program that jumps back for ever, under a clock that stands
// still, never ends by itself. Switching simulation on again ends that scan
// of the previous run instead of waiting for it, and the new run scans.
TEST(SimRunThreads, SwitchingOnAgainEndsAScanThatWouldNeverEnd) {
    SetSimClock clock;
    SimRunController sim(clock, {0ms, 0ms, 50ms});
    sim.SwitchOn(SimThreadProgram({"P0", "LD M8000", "CJ P0"}));
    // The endless scan holds the image: a writer gives up.
    ASSERT_TRUE(SimEventually([&] { return sim.WriteOperand("X0", 1, 0) == SimWriteResult::TimedOut; }));
    sim.SwitchOff();

    std::atomic<bool> on{false};
    std::thread again([&] {
        sim.SwitchOn(SimThreadProgram({"LD M8002", "OUT Y1"}));
        on = true;
    });
    const bool prompt = SimEventually([&] { return on.load(); });
    // Without the early end the watchdog has to end the scan.
    if (!prompt) clock.now = 1000000;
    again.join();
    ASSERT_TRUE(prompt);
    ASSERT_TRUE(SimEventually([&] { return SimDisplayed(sim, "Y1", 0) == 1; }));
    sim.SwitchOff();
}

} // namespace
} // namespace qv
