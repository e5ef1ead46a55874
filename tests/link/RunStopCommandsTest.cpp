// Run and Stop against the fake controller, and against a scripted peer for
// replies the fake never gives.
#include "link/RunStopCommands.h"
#include "RecordingCommandHost.h"
#include "link/ClearPlcCommand.h"
#include "support/AsciiFrame.h"
#include "support/FakeLinkRig.h"
#include "support/ScriptedPeer.h"
#include "support/TestTransport.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Fault = FakeController::Fault;
using RunStopCommandsBytes = std::vector<uint8_t>;

// Checks each run or stop command by two records: the frames that reached the controller and the
// strings the host kept, such as "msg 61524" for a message or "pane 62716" for the run-state pane.
// With a connection, a command first asks for the controller's state and sends the run or stop
// frame only if the answer calls for it. The fake controller serves the ordinary paths and the
// injected faults, and a scripted peer gives the odd replies. The last two tests check the
// decision helpers without traffic.
const RunStopCommandsBytes kRunStopCommandsStatus = WithCrc({0x01, 0x6C, 0xFF, 0x02, 0x00, 0x00});
// The fourth byte tells a switch (0x00, then two letters) from the status request above (0x02).
const RunStopCommandsBytes kRun = WithCrc({0x01, 0x6C, 0xFF, 0x00, 'R', 'U'});
const RunStopCommandsBytes kRunStopCommandsStop = WithCrc({0x01, 0x6C, 0xFF, 0x00, 'S', 'T'});

std::vector<RunStopCommandsBytes> Sent(FakeController& fake) {
    std::vector<RunStopCommandsBytes> frames;
    for (const auto& f : fake.Frames())
        frames.push_back(f.bytes);
    return frames;
}

class RunStop : public ::testing::TestWithParam<Transport> {};

// The frame log is not emptied between the steps, so the counts add up: 2 after the first run
// (status, run), 3 after the repeated one (status only), 5 after the stop and 6 after the repeated
// stop.
TEST_P(RunStop, SwitchesTheControllerAfterAskingItsState) {
    FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(GetParam()));
    RecordingCommandHost host;

    RunController(rig.state, host);
    EXPECT_TRUE(rig.Fake().Running());
    EXPECT_EQ(host.calls, Calls{"pane 62716"});
    EXPECT_EQ(Sent(rig.Fake()), (std::vector<RunStopCommandsBytes>{kRunStopCommandsStatus, kRun}));

    // Already running: the message and nothing more is sent.
    host.calls.clear();
    RunController(rig.state, host);
    EXPECT_EQ(host.calls, Calls{"msg 61524"});
    EXPECT_EQ(rig.Fake().Frames().size(), 3u);

    host.calls.clear();
    StopController(rig.state, host);
    EXPECT_FALSE(rig.Fake().Running());
    EXPECT_EQ(host.calls, Calls{"pane 61500"});
    const auto frames = Sent(rig.Fake());
    EXPECT_EQ(RunStopCommandsBytes(frames.back()), kRunStopCommandsStop);

    host.calls.clear();
    StopController(rig.state, host);
    EXPECT_EQ(host.calls, Calls{"msg 61525"});
    EXPECT_EQ(rig.Fake().Frames().size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(Transports, RunStop, ::testing::Values(Transport::Pty, Transport::Tcp));

TEST(RunStopCommands, SimulatorAndMissingConnectionSendNothing) {
    FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(Transport::Pty));
    RecordingCommandHost host;

    // The connection is still up here, so this also shows that simulation takes precedence: the
    // host's simulator is switched and no frame goes out.
    rig.state.simulating = true;
    RunController(rig.state, host);
    StopController(rig.state, host);
    EXPECT_EQ(host.calls, (Calls{"sim run", "pane 62716", "sim stop", "pane 61500"}));
    rig.state.simulating = false;

    host.calls.clear();
    // The link itself stays; the cleared flag alone must end both commands with message 61486.
    rig.state.connected = false;
    RunController(rig.state, host);
    StopController(rig.state, host);
    EXPECT_EQ(host.calls, (Calls{"msg 61486", "msg 61486"}));
    EXPECT_TRUE(rig.Fake().Frames().empty());
}

TEST(RunStopCommands, LinkFailuresGiveTheirMessages) {
    FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(Transport::Pty, false, 0, 200));
    // A bad check or silence gives the same message on either frame, 61488 or 61459. A reply that
    // arrives but does not fit is told apart by step: 61517 for the status request, 61522 for the
    // run request.
    const struct {
        size_t frame; // 0 the status request, 1 the run request
        Fault fault;
        const char* message;
    } cases[] = {
        {0, Fault::BadCrc, "msg 61488"},        {0, Fault::NoReply, "msg 61459"},
        {0, Fault::WrongFunction, "msg 61517"}, {0, Fault::Exception, "msg 61517"},
        {1, Fault::BadCrc, "msg 61488"},        {1, Fault::NoReply, "msg 61459"},
        {1, Fault::WrongCount, "msg 61522"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(rig.Connect(Transport::Pty, false, 0, 200));
        RecordingCommandHost host;
        rig.Fake().FailFrame(c.frame, c.fault);
        RunController(rig.state, host);
        // The exact match also rules out a pane entry, so a failed run leaves the displayed state
        // alone.
        EXPECT_EQ(host.calls, Calls{c.message}) << c.frame << " " << int(c.fault);
    }
}

// Replies the fake does not give: a state byte that is neither "R" nor "S",
// and run and stop echoes that differ.
TEST(RunStopCommands, OddRepliesFromAScriptedController) {
    const auto status = [](uint8_t state) { return WithCrc({0x01, 0x6C, 0xFF, 0x02, state, 0x00}); };
    // The first two scripts have a single step: on an unknown state the command sends no switch
    // frame, yet still sets the pane. The third reply has 0x03 where the request had 0x02 and is
    // not taken as a status. The last two change one byte of the echo, which is enough for 61522
    // or 61520.
    const struct {
        bool run;
        std::vector<PeerStep> script;
        Calls calls;
    } cases[] = {
        {true, {PeerStep::Answer(kRunStopCommandsStatus, status('X'))}, {"pane 62716"}},
        {false, {PeerStep::Answer(kRunStopCommandsStatus, status(0x00))}, {"pane 61500"}},
        {true,
         {PeerStep::Answer(kRunStopCommandsStatus, WithCrc({0x01, 0x6C, 0xFF, 0x03, 'S', 0x00}))},
         {"msg 61517"}},
        {true,
         {PeerStep::Answer(kRunStopCommandsStatus, status('S')),
          PeerStep::Answer(kRun, WithCrc({0x01, 0x6C, 0xFF, 0x00, 'R', 'X'}))},
         {"msg 61522"}},
        {false,
         {PeerStep::Answer(kRunStopCommandsStatus, status('R')),
          PeerStep::Answer(kRunStopCommandsStop, WithCrc({0x01, 0x6C, 0xFF, 0x01, 'S', 'T'}))},
         {"msg 61520"}},
    };
    for (const auto& c : cases) {
        TransportPeer peer;
        ASSERT_TRUE(peer.Open(Transport::Pty));
        ScriptedPeer scripted(peer.Channel(), c.script, 2000);
        scripted.Start();
        OnlineState state;
        ASSERT_EQ(state.EnsureLink()->InitComm(peer.PortName(), 115200, 8, 0, 1.0f, 300, 2048, 2048), 1);
        // The link is opened directly here, without the rig, so the flag is set by hand; without
        // it the command would end at message 61486.
        state.connected = true;
        RecordingCommandHost host;
        if (c.run)
            RunController(state, host);
        else
            StopController(state, host);
        scripted.Join();
        EXPECT_TRUE(scripted.AllMatched());
        EXPECT_EQ(scripted.Received().size(), c.script.size());
        EXPECT_EQ(host.calls, c.calls);
    }
}

TEST(RunStopCommands, WhenTheCommandsCanBeChosen) {
    OnlineState state;
    // Run and stop need a link with a connection, or the simulator alone. Clearing is stricter:
    // row four loses it through monitoring, row five has only the simulator.
    const struct {
        bool link, connected, simulating, monitoring;
        bool runStop, clear;
    } cases[] = {
        {false, false, false, false, false, false}, {true, false, false, false, false, false},
        {true, true, false, false, true, true},     {true, true, false, true, true, false},
        {false, false, true, false, true, false},   {true, true, true, true, true, false},
    };
    for (const auto& c : cases) {
        // One state serves all rows, so a link left by the row before must go first.
        state.DropLink();
        if (c.link) state.EnsureLink();
        state.connected = c.connected;
        state.simulating = c.simulating;
        state.monitoring = c.monitoring;
        EXPECT_EQ(CanRunOrStop(state), c.runStop);
        EXPECT_EQ(CanClearPlc(state), c.clear);
    }
}

TEST(RunStopCommands, StatusReplyStates) {
    // The letter is case-sensitive: 'r' is a recognised reply with state Other. A wrong second or
    // third byte, or a reply cut to five bytes, is not recognised at all. The zero check bytes
    // show that the check is not tested here.
    const struct {
        RunStopCommandsBytes reply;
        bool recognised;
        ControllerRunState state;
    } cases[] = {
        {{1, 0x6C, 0xFF, 0x02, 'R', 0, 0, 0}, true, ControllerRunState::Running},
        {{1, 0x6C, 0xFF, 0x02, 'S', 0, 0, 0}, true, ControllerRunState::Stopped},
        {{1, 0x6C, 0xFF, 0x02, 'r', 0, 0, 0}, true, ControllerRunState::Other},
        {{1, 0x6C, 0xFE, 0x02, 'R', 0, 0, 0}, false, ControllerRunState::Other},
        {{1, 0x03, 0xFF, 0x02, 'R', 0, 0, 0}, false, ControllerRunState::Other},
        {{1, 0x6C, 0xFF, 0x02, 'R'}, false, ControllerRunState::Other},
    };
    for (const auto& c : cases) {
        const StatusReading reading = ReadStatusReply(c.reply);
        EXPECT_EQ(reading.recognised, c.recognised);
        EXPECT_EQ(reading.state, c.state);
    }
}

} // namespace
} // namespace qv::test
