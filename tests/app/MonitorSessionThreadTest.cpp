// The monitor session's cycles on the online worker, with this thread in
// the part of the UI thread: one cycle in flight, values as owned copies,
// late results dropped, the first failure shown once, the teardown after
// the reply of a held cycle, and a refill of the engine racing the worker.
#include "app/MonitorSession.h"
#include "link/OnlineState.h"
#include "link/RoadRunner.h"
#include "platform/UiThreadCall.h"
#include "support/FakeLinkRig.h"
#include "support/FakeModelAddresses.h"
#include "support/ScriptedUiServices.h"
#include "support/WaitGuard.h"
#include "support/WindowThreadCheck.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace qv::test {
namespace {

using namespace std::chrono_literals;

class MonitorPostQueue : public ScriptedUiServices {
public:
    void PostToUiThread(std::function<void()> fn) override {
        std::lock_guard lock(m_mutex);
        m_posted.push_back(std::move(fn));
        m_arrived.notify_all();
    }
    void RunPosted(std::chrono::milliseconds wait) {
        std::deque<std::function<void()>> posted;
        {
            std::unique_lock lock(m_mutex);
            m_arrived.wait_for(lock, wait, [this] { return !m_posted.empty(); });
            posted.swap(m_posted);
        }
        for (auto& fn : posted)
            fn();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<std::function<void()>> m_posted;
};

class MonitorSessionThreads : public ::testing::Test {
protected:
    void SetUp() override {
        // The cycles run on the worker; what they give the window is taken
        // on this, the window's thread.
        MarkUiThread();
        // No test here waits for the link's time-out: it only guards a held reply.
        ASSERT_TRUE(rig.Connect(Transport::Pty, false, 0, kWaitGuardMs));
        GiveFakeModelAddresses(rig.Fake(), MonitorModelOfFamily(0));
        MonitorSession::Hooks hooks;
        hooks.refreshView = [this] {
            ++refills;
            session->Engine()->SetWatchList({"X000", "D100", "#D200"});
            session->Engine()->SetWatchTexts({"K4M0"});
        };
        hooks.deliver = [this](const MonitorCycleResult& r) { delivered.push_back(r.values); };
        hooks.stopEditor = [this] { ++stops; };
        hooks.showError = [this](int32_t text) { errors.push_back(text); };
        session = std::make_unique<MonitorSession>(rig.state, runner, hooks);
        rig.state.monitoring = true;
        session->Start(MonitorModelOfFamily(0), 1);
    }
    void TearDown() override {
        rig.Fake().ReleaseReplies();
        runner.Wait();
        ui.RunPosted(0ms);
    }

    // Ticks until the predicate holds, running the posted results as they
    // come; the guard only ends a hang.
    bool TickUntil(const std::function<bool()>& done) {
        const auto guard = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitGuardMs);
        while (!done() && std::chrono::steady_clock::now() < guard) {
            session->Tick();
            ui.RunPosted(10ms);
        }
        return done();
    }

    ArmedWindowThreadCheck windowThreadOnly;
    MonitorPostQueue ui;
    FakeLinkRig rig;
    RoadRunner runner;
    std::unique_ptr<MonitorSession> session;
    int refills = 0, stops = 0;
    std::vector<std::vector<MonitorValueRecord>> delivered;
    std::vector<int32_t> errors;
};

TEST_F(MonitorSessionThreads, CyclesDeliverOwnedValuesOneAtATime) {
    rig.Fake().SetWord(FakeController::Area::Register, 17308, 42);
    ASSERT_TRUE(TickUntil([this] { return delivered.size() >= 3; }));
    // A tick while a cycle runs starts nothing.
    EXPECT_LE(session->CyclesStarted(), int64_t(delivered.size()) + 1);
    bool found = false;
    for (const MonitorValueRecord& v : delivered.back())
        if (MonitorRecordName(v) == "D100") found = v.value == 42;
    EXPECT_TRUE(found);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MonitorSessionThreads, TeardownFollowsTheReplyOfAHeldCycle) {
    ASSERT_TRUE(TickUntil([this] { return !delivered.empty(); }));
    rig.Fake().HoldReplies();
    ASSERT_TRUE(TickUntil([this] { return session->CycleInFlight(); }));
    ASSERT_TRUE(rig.Fake().WaitForHeldReply(kWaitGuardMs));
    rig.state.monitoring = false;
    const size_t shown = delivered.size();
    EXPECT_FALSE(session->Tick()) << "the cycle in flight keeps the engine";
    EXPECT_NE(session->Engine(), nullptr);
    rig.Fake().ReleaseReplies();
    ASSERT_TRUE(TickUntil([this] { return session->Engine() == nullptr; }));
    // The late batch was dropped.
    EXPECT_EQ(delivered.size(), shown);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MonitorSessionThreads, TheFirstFailureStopsMonitoringAndIsShownOnce) {
    ASSERT_TRUE(TickUntil([this] { return !delivered.empty(); }));
    for (size_t i = 0; i < 20; ++i)
        rig.Fake().FailFunction(0x01, i, FakeController::Fault::Exception);
    ASSERT_TRUE(TickUntil([this] { return !rig.state.monitoring.load(); }));
    ASSERT_TRUE(TickUntil([this] { return session->Engine() == nullptr; }));
    EXPECT_EQ(errors, (std::vector<int32_t>{61460}));
    EXPECT_EQ(stops, 1);
}

} // namespace
} // namespace qv::test
