// Every online command run as the shell runs it: on a worker, with the test's
// thread as the window's thread that takes what the worker posts, and the
// window's-thread check armed. A command that compiles, fills the error
// list, shows a message or changes the project on the worker fails here.
#include "canopen/CanDownload.h"
#include "canopen/CanUpload.h"
#include "document/CNetworkNode.h"
#include "link/CartridgeTransfer.h"
#include "link/ControllerClock.h"
#include "link/PlcPasswordCommands.h"
#include "link/ProgramCompare.h"
#include "link/ProgramsCompileCheck.h"
#include "link/RoadFrames.h"
#include "link/RoadRig.h"
#include "link/SyncUpdateSupport.h"
#include "link/UncompilableChart.h"
#include "params/CamTransfer.h"
#include "platform/UiThreadCall.h"
#include "support/WindowThreadCheck.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace qv::test {
namespace {

// Scripted services whose posted work waits for the window's thread, as
// the program's event loop takes it.
class WindowQueueServices : public ScriptedUiServices {
public:
    void PostToUiThread(std::function<void()> fn) override {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(fn));
        m_posted.notify_all();
    }

    // Runs work on a worker while this thread takes what it posts, until the
    // work has ended and nothing is left to take.
    void RunOnWorker(const std::function<void()>& work) {
        std::atomic<bool> done{false};
        std::thread worker([&] {
            work();
            std::lock_guard lock(m_mutex);
            done = true;
            m_posted.notify_all();
        });
        for (;;) {
            std::function<void()> next;
            {
                std::unique_lock lock(m_mutex);
                m_posted.wait(lock, [&] { return done.load() || !m_queue.empty(); });
                if (m_queue.empty()) break;
                next = std::move(m_queue.front());
                m_queue.pop_front();
            }
            next();
        }
        worker.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<std::function<void()>> m_queue;
};

// The compare's host as the shell's: its compile is carried to the window's
// thread, and a failure listed in the frame's error list.
class WindowCompileSyncHost : public ScriptedSyncHost {
public:
    using ScriptedSyncHost::ScriptedSyncHost;
    bool CompileAll() override {
        bool ok = false;
        CallOnUiThread([&] { ok = CompileAllListingFailure(doc, lists); });
        return ok;
    }
    RecordingErrorListHost lists;
};

class NoCartridgeHost : public CartridgeHost {
public:
    void ShowMessage(int32_t) override {}
    bool AskPassword(std::string&) override { return false; }
    int32_t PasswordUnlocked() override { return 1; }
    bool ChooseCartridgeNumber(int32_t& choice, int32_t& number) override {
        choice = 0;
        number = 1;
        return true;
    }
    void ShowProgress(int32_t, int32_t) override {}
    void SetProgress(int32_t) override {}
    void HideProgress() override {}
    void Pause(uint32_t) override {}
};

class AnsweringPasswordHost : public PlcPasswordHost {
public:
    int Ask(int32_t, int32_t, unsigned) override { return MsgBox::IdOk; }
    bool AskPasswordChange(std::string&, std::string&, int32_t&) override { return false; }
    bool AskNewPassword(std::string& password, int32_t& levelIndex) override {
        password = "12345678";
        levelIndex = 0;
        return true;
    }
    bool AskPassword(std::string&) override { return false; }
};

class QuietCanHost : public CanTransferHost {
public:
    void ShowMessage(int32_t) override {}
    void ShowMessageText(const std::string&) override {}
    bool AskOkCancel(int32_t, int32_t) override { return true; }
    void SetRunStatePane(int32_t) override {}
    void ShowProgress(int32_t, int32_t) override {}
    void SetProgress(int32_t) override {}
    void HideProgress() override {}
    void Pause(uint32_t) override {}
};

class QuietCamHost : public CamTransferHost {
public:
    void ShowMessage(int32_t) override {}
    bool AskOkCancel(int32_t, int32_t) override { return true; }
    void SetRunStatePane(int32_t) override {}
};

class OnlineCommandsWindowThread : public ::testing::Test {
protected:
    void SetUp() override { MarkUiThread(); }

    // A road rig whose services (installed after the rig's own) hand
    // posted work to this thread.
    struct Rig : RoadRig {
        WindowQueueServices queue;
    };

    ArmedWindowThreadCheck check;
};

TEST_F(OnlineCommandsWindowThread, WriteAndReadTouchTheProjectOnTheWindowsThreadOnly) {
    Rig t;
    // A project of a compatible model takes the controller's.
    ASSERT_TRUE(t.Connect(Transport::Pty, false, 148));
    t.Fake().SetModelCode(kFamily0Code);
    auto doc = t.NewProject();
    AddTestProgram(*doc, ProgramKind::IL, "main", {"LD X000", "OUT Y000"});
    WriteRoadOutcome written;
    t.queue.RunOnWorker([&] { written = t.Write(t.WriteRequest(*doc)); });
    EXPECT_EQ(written.written, 1) << ::testing::PrintToString(t.queue.shown);

    // A chart that does not compile: its list and the refusal.
    AddChartWithoutConditions(*doc, "steps");
    t.queue.shown.clear();
    t.queue.RunOnWorker([&] { written = t.Write(t.WriteRequest(*doc)); });
    EXPECT_EQ(written.written, 0);
    EXPECT_EQ(t.host.commands.shown.size(), 1u);
    EXPECT_EQ(t.queue.shown.size(), 1u);

    t.queue.shown.clear();
    auto back = t.NewProject();
    ReadRoadOutcome read;
    t.queue.RunOnWorker([&] { read = t.Read(t.ReadRequest(back.get())); });
    EXPECT_EQ(read.result, 1) << ::testing::PrintToString(t.queue.shown);
}

TEST_F(OnlineCommandsWindowThread, CompareCompilesOnTheWindowsThread) {
    Rig t;
    ASSERT_TRUE(t.Connect(Transport::Pty, false, kFamily0Code));
    auto doc = t.NewProject();
    AddTestProgram(*doc, ProgramKind::IL, "main", {"LD X000", "OUT Y000"});
    WriteRoadOutcome written;
    t.queue.RunOnWorker([&] { written = t.Write(t.WriteRequest(*doc)); });
    ASSERT_EQ(written.written, 1);
    WindowCompileSyncHost host(*doc);
    CompareOutcome outcome;
    t.queue.RunOnWorker([&] { outcome = CompareWithPlc(*doc, t.Online(), host, t.progress); });
    EXPECT_TRUE(outcome.show) << ::testing::PrintToString(host.shown);
    EXPECT_TRUE(outcome.same);
}

// A compare of a project that does not compile says why, with the error
// list, before the controller is asked for its programs.
TEST_F(OnlineCommandsWindowThread, CompareOfAChartThatDoesNotCompileNamesIt) {
    Rig t;
    ASSERT_TRUE(t.Connect(Transport::Pty, false, kFamily0Code));
    auto doc = t.NewProject();
    AddChartWithoutConditions(*doc, "steps");
    WindowCompileSyncHost host(*doc);
    CompareOutcome outcome;
    const size_t frames = t.Fake().Frames().size();
    t.queue.RunOnWorker([&] { outcome = CompareWithPlc(*doc, t.Online(), host, t.progress); });
    EXPECT_FALSE(outcome.show);
    EXPECT_EQ(t.Fake().Frames().size(), frames) << "nothing was asked of the controller";
    for (const std::string& text : t.queue.shown)
        EXPECT_EQ(text.find(ResourceString(kBadProgramCountText)), std::string::npos) << text;
    ASSERT_EQ(host.lists.shown.size(), 1u);
    EXPECT_NE(Joined(host.lists.shown[0]).find("steps"), std::string::npos) << Joined(host.lists.shown[0]);
}

TEST_F(OnlineCommandsWindowThread, PasswordsCartridgeAndClock) {
    Rig t;
    ASSERT_TRUE(t.Connect(Transport::Pty, false, kFamily0Code));
    auto doc = t.NewProject();
    AnsweringPasswordHost passwords;
    DeferredPlcPassword deferred;
    t.queue.RunOnWorker([&] { SetPlcPassword(*doc, t.Online(), t.family, passwords, deferred); });
    NoCartridgeHost cartridge;
    t.queue.RunOnWorker([&] { PlcToCartridge(t.Online(), cartridge); });
    t.queue.RunOnWorker([&] { CartridgeToPlc(t.Online(), cartridge); });
    ClockReading clock;
    t.queue.RunOnWorker([&] { clock = ReadControllerClock(t.Online()); });
    EXPECT_EQ(clock.message, 0);
    int32_t sent = -1;
    t.queue.RunOnWorker([&] { sent = SendControllerClock(t.Online(), clock.time); });
    EXPECT_EQ(sent, 0);
}

TEST_F(OnlineCommandsWindowThread, CanNetworkAndCamTables) {
    Rig t;
    ASSERT_TRUE(t.Connect(Transport::Pty, false, kMV300Code));
    QuietCanHost can;
    const std::vector<CNetworkNode> nodes{MakeMasterNode()};
    t.queue.RunOnWorker([&] { DownloadCanNetwork(t.Online(), can, nodes); });
    t.queue.RunOnWorker([&] { (void)UploadCanNetwork(t.Online(), can, {}, {}); });
    QuietCamHost cam;
    CamTableWrite table;
    table.pointCount = 2;
    table.master[1] = 100;
    table.slave[1] = 50;
    t.queue.RunOnWorker([&] { WriteCamTableToPlc(t.Online(), cam, table); });
    t.queue.RunOnWorker([&] { (void)ReadCamTableFromPlc(t.Online(), cam, 0); });
}

} // namespace
} // namespace qv::test
