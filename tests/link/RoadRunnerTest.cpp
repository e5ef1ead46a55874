// The commands on a worker thread: the caller's thread gets control back at
// once and stays free while the line is busy, and the progress, the messages
// and the result reach it as values posted to it.
#include "RoadRig.h"
#include "TestProjects.h"

#include "link/LinkMutex.h"
#include "link/RoadRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace qv::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A UI thread for tests: posted work waits in a queue until the test's
// thread runs it; message boxes record their text (on whatever thread runs
// them) and answer OK.
class QueuedUiServices : public ScriptedUiServices {
public:
    void PostToUiThread(std::function<void()> fn) override {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(fn));
        m_ready.notify_all();
    }
    // Runs what was posted until done() holds or the time is up.
    bool PumpUntil(const std::function<bool()>& done, Clock::duration limit) {
        const auto end = Clock::now() + limit;
        while (!done()) {
            std::function<void()> fn;
            {
                std::unique_lock lock(m_mutex);
                if (!m_ready.wait_until(lock, end, [this] { return !m_queue.empty(); })) return done();
                fn = std::move(m_queue.front());
                m_queue.pop_front();
            }
            fn();
        }
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_queue;
};

struct RoadRunnerTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(t.Connect(Transport::Pty, false, kFamily0Code, 25, 2500, 1000));
        // Installed after the rig's own services, so that posted work waits.
        queued = std::make_unique<QueuedUiServices>();
    }

    RoadRig t;
    std::unique_ptr<QueuedUiServices> queued;
    RoadRunner runner;
};

TEST_F(RoadRunnerTest, CallerIsFreeWhileTheLineIsBusyAndGetsTheResultPosted) {
    auto doc = t.NewProject();
    AddTestProgram(*doc, ProgramKind::IL, "main", {"LD X000", "OUT Y000"});
    // Every register read takes a while on the controller's side.
    t.Fake().DelayReplies(0x03, 150);
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::thread::id> progressThreads;
    TransferProgress progress(
        [&](const ProgressUpdate&) { progressThreads.push_back(std::this_thread::get_id()); });

    std::optional<WriteRoadOutcome> outcome;
    std::thread::id doneThread;
    const WriteRoadRequest request = t.WriteRequest(*doc);
    const auto start = Clock::now();
    ASSERT_TRUE(runner.Start<WriteRoadOutcome>(
        [&] { return WriteProjectToPlc(request, t.Online(), t.host, t.prompt, progress); },
        [&](WriteRoadOutcome result) {
            outcome = result;
            doneThread = std::this_thread::get_id();
        }));
    EXPECT_LT(Clock::now() - start, 50ms);
    EXPECT_TRUE(runner.Running());
    // A second command waits for the first.
    EXPECT_FALSE(runner.Start<int>([] { return 0; }, [](int) {}));

    // The worker holds the line lock for each exchange, not for the whole
    // command: the lock comes free within one exchange.
    std::this_thread::sleep_for(60ms);
    const auto lockStart = Clock::now();
    { std::lock_guard lock(LinkMutex()); }
    EXPECT_LT(Clock::now() - lockStart, 400ms);

    ASSERT_TRUE(queued->PumpUntil([&] { return outcome.has_value(); }, 20s));
    runner.Wait();
    EXPECT_EQ(outcome->written, 1);
    EXPECT_EQ(doneThread, caller);
    ASSERT_FALSE(progressThreads.empty());
    for (const std::thread::id id : progressThreads)
        EXPECT_EQ(id, caller);
    EXPECT_EQ(queued->shown, std::vector<std::string>{Text(kWriteSucceededText)});
    EXPECT_FALSE(runner.Running());
}

TEST_F(RoadRunnerTest, NextCommandMayStartFromTheResult) {
    int results = 0;
    std::function<void(int)> done;
    done = [&](int value) {
        results += value;
        if (results == 1) {
            EXPECT_TRUE(runner.Start<int>([] { return 2; }, done));
        }
    };
    ASSERT_TRUE(runner.Start<int>([] { return 1; }, done));
    ASSERT_TRUE(queued->PumpUntil([&] { return results == 3; }, 5s));
}

TEST_F(RoadRunnerTest, ReadRoadOnTheWorkerPostsItsProgress) {
    auto doc = t.NewProject();
    AddTestProgram(*doc, ProgramKind::IL, "main", {"LD X000", "OUT Y000"});
    ASSERT_EQ(t.Write(t.WriteRequest(*doc)).written, 1);
    std::vector<ProgressUpdate> updates;
    TransferProgress progress([&](const ProgressUpdate& u) { updates.push_back(u); });
    std::optional<ReadRoadOutcome> outcome;
    const ReadRoadRequest request = t.ReadRequest(nullptr);
    t.prompt.readChoice = ReadSelection{1, 1, 1, 1, 1};
    ASSERT_TRUE(runner.Start<ReadRoadOutcome>(
        [&] { return ReadProjectFromPlc(request, t.Online(), t.host, t.prompt, progress); },
        [&](ReadRoadOutcome result) { outcome = result; }));
    ASSERT_TRUE(queued->PumpUntil([&] { return outcome.has_value(); }, 20s));
    EXPECT_EQ(outcome->result, 1);
    // Pane 7 and the captions of the three transfers.
    EXPECT_EQ(updates.front().statusPane, kVersionPane);
    int32_t captions = 0;
    for (const ProgressUpdate& u : updates)
        captions += u.textId != 0 ? 1 : 0;
    EXPECT_GE(captions, 3);
}

} // namespace
} // namespace qv::test
