// The commands on a worker thread: the caller's thread gets control back at
// once and stays free while the line is busy, and the progress, the messages
// and the result reach it as values posted to it.
#include "RoadRig.h"
#include "TestProjects.h"

#include "link/LinkMutex.h"
#include "link/RoadRunner.h"
#include "support/FrameGate.h"
#include "support/WaitGuard.h"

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

// Holds the command at its choice of parts (after its first exchanges)
// until the test opens the gate; the guard only ends a hang.
class GatedRoadPrompt : public ScriptedRoadPrompt {
public:
    bool ChooseWriteParts(int32_t family, WriteSelection& selection) override {
        m_gate.Reached();
        return ScriptedRoadPrompt::ChooseWriteParts(family, selection);
    }
    bool WaitReached() { return m_gate.WaitReached(); }
    void Open() { m_gate.Open(); }

private:
    FrameGate m_gate;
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
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::thread::id> progressThreads;
    TransferProgress progress(
        [&](const ProgressUpdate&) { progressThreads.push_back(std::this_thread::get_id()); });

    // The command waits at its choice of parts until the test lets it go:
    // a Start that ran it on this thread would return only at the gate's
    // guard.
    GatedRoadPrompt prompt;
    std::optional<WriteRoadOutcome> outcome;
    std::thread::id doneThread;
    const WriteRoadRequest request = t.WriteRequest(*doc);
    const auto start = Clock::now();
    ASSERT_TRUE(runner.Start<WriteRoadOutcome>(
        [&] { return WriteProjectToPlc(request, t.Online(), t.host, prompt, progress); },
        [&](WriteRoadOutcome result) {
            outcome = result;
            doneThread = std::this_thread::get_id();
        }));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(kWaitGuardMs));
    EXPECT_TRUE(runner.Running());
    // A second command waits for the first.
    EXPECT_FALSE(runner.Start<int>([] { return 0; }, [](int) {}));

    // The worker holds the line lock for each exchange, not for the whole
    // command: while the command waits between its exchanges, the line is
    // free.
    ASSERT_TRUE(prompt.WaitReached());
    EXPECT_FALSE(t.Fake().Frames().empty()) << "the first exchanges come before the choice";
    const bool lineFree = LinkMutex().try_lock();
    EXPECT_TRUE(lineFree);
    if (lineFree) LinkMutex().unlock();
    prompt.Open();

    ASSERT_TRUE(
        queued->PumpUntil([&] { return outcome.has_value(); }, std::chrono::milliseconds(kWaitGuardMs)));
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
    ASSERT_TRUE(queued->PumpUntil([&] { return results == 3; }, std::chrono::milliseconds(kWaitGuardMs)));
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
    ASSERT_TRUE(
        queued->PumpUntil([&] { return outcome.has_value(); }, std::chrono::milliseconds(kWaitGuardMs)));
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
