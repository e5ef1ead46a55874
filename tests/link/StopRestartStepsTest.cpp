// The stop before a write and the restart offered after it, against the fake
// controller: the questions, the frames and the message of each failure.
#include "link/StopRestartSteps.h"
#include "support/FakeLinkRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;
using StopRestartCalls = std::vector<std::string>;

// Records the host's messages, questions and pane changes as strings in one list, so each case can
// check their content and order together. Questions get the preset answer. The tests set the
// fake's run state directly, inject a fault on the first frame and then compare the result, the
// list, the frame count and, where no fault was set, the controller's state.
class StopRestartRecorder : public StopRestartHost {
public:
    void ShowMessage(int32_t messageId) override { calls.push_back("msg " + std::to_string(messageId)); }
    bool AskOkCancel(int32_t messageId, int32_t captionId) override {
        calls.push_back("ask " + std::to_string(messageId) + " " + std::to_string(captionId));
        return answer;
    }
    void SetRunStatePane(int32_t messageId) override { calls.push_back("pane " + std::to_string(messageId)); }

    bool answer = true;
    StopRestartCalls calls;
};

TEST(StopRestartSteps, StopAfterAsking) {
    // The empty question uses caption 61519 and the link's own messages. With {0, 61489} the
    // caption becomes 0 and the missing reply is reported as 61489, but a refusal keeps 61520,
    // since the controller did answer.
    const struct {
        const char* name;
        bool answer;
        Fault fault; // on the stop frame
        StopQuestion question;
        bool stopped;
        StopRestartCalls calls;
    } cases[] = {
        {"declined", false, Fault::None, {}, false, {"ask 61518 61519"}},
        {"stopped", true, Fault::None, {}, true, {"ask 61518 61519", "pane 61500"}},
        {"refused", true, Fault::WrongCount, {}, false, {"ask 61518 61519", "msg 61520"}},
        {"no reply", true, Fault::NoReply, {}, false, {"ask 61518 61519", "msg 61459"}},
        {"bad check", true, Fault::BadCrc, {}, false, {"ask 61518 61519", "msg 61488"}},
        // The caller's caption, and its own message in place of the link's.
        {"no reply, own message", true, Fault::NoReply, {0, 61489}, false, {"ask 61518 0", "msg 61489"}},
        {"refused, own message", true, Fault::WrongCount, {0, 61489}, false, {"ask 61518 0", "msg 61520"}},
    };
    for (const auto& c : cases) {
        FakeLinkRig rig;
        ASSERT_TRUE(rig.Connect(Transport::Pty, false, 0, 200));
        // Set directly, not by a frame, so the stop is frame 0 for the fault below.
        rig.Fake().SetRunning(true);
        rig.Fake().FailFrame(0, c.fault);
        StopRestartRecorder host;
        host.answer = c.answer;
        EXPECT_EQ(StopAfterAsking(rig.state, host, c.question), c.stopped) << c.name;
        EXPECT_EQ(host.calls, c.calls) << c.name;
        // One frame at most: this step sends the stop without asking for the state first, and a
        // declined question sends nothing.
        EXPECT_EQ(rig.Fake().Frames().size(), c.answer ? 1u : 0u) << c.name;
        // With a faulty reply the controller may or may not have acted on the frame, so its state
        // is compared only without a fault.
        if (c.fault == Fault::None) {
            EXPECT_EQ(rig.Fake().Running(), !c.stopped) << c.name;
        }
    }
}

// Declining the restart is no failure; only a run frame that fails is.
TEST(StopRestartSteps, OfferRestart) {
    // Both "declined" and "running" return true, so the result alone does not tell whether the
    // controller runs; the pane entry appears only after a restart that worked.
    const struct {
        const char* name;
        bool answer;
        Fault fault; // on the run frame
        bool result;
        StopRestartCalls calls;
    } cases[] = {
        {"declined", false, Fault::None, true, {"ask 61521 61519"}},
        {"running", true, Fault::None, true, {"ask 61521 61519", "pane 62716"}},
        {"refused", true, Fault::WrongCount, false, {"ask 61521 61519", "msg 61522"}},
        {"no reply", true, Fault::NoReply, false, {"ask 61521 61519", "msg 61459"}},
    };
    for (const auto& c : cases) {
        FakeLinkRig rig;
        ASSERT_TRUE(rig.Connect(Transport::Pty, false, 0, 200));
        rig.Fake().SetRunning(false);
        rig.Fake().FailFrame(0, c.fault);
        StopRestartRecorder host;
        host.answer = c.answer;
        EXPECT_EQ(OfferRestart(rig.state, host), c.result) << c.name;
        EXPECT_EQ(host.calls, c.calls) << c.name;
        EXPECT_EQ(rig.Fake().Frames().size(), c.answer ? 1u : 0u) << c.name;
        if (c.fault == Fault::None) {
            // Without a fault the controller runs exactly when the user agreed.
            EXPECT_EQ(rig.Fake().Running(), c.answer) << c.name;
        }
    }
}

} // namespace
} // namespace qv::test
