/*
 * Switches a controller, or the simulator, between running and stopped. Both public commands go
 * through SwitchController, which differs between them just by the Switch table it is given. On a
 * real controller it first asks the state, then sends the command if the state is the opposite
 * one, and changes the pane once the answer confirms it. An exchange that fails on the way shows
 * its message and ends the command.
 */
#include "link/RunStopCommands.h"
#include "link/FunctionCodes.h"

#include "link/ControllerCommandFrames.h"
#include "link/FrameBuilders.h"
#include "link/LinkResultMessages.h"
#include "link/RoadSteps.h"

namespace qv {

namespace {

// Run and Stop differ only in their frames, replies and texts.
struct Switch {
    bool run;
    ControllerRunState already;
    // The one state from which the command is sent.
    ControllerRunState from;
    int32_t alreadyText;
    int32_t refusedText;
    int32_t paneText;
    uint8_t p1, p2;
};

constexpr Switch kRun{true,
                      ControllerRunState::Running,
                      ControllerRunState::Stopped,
                      kMsgAlreadyRunning,
                      kMsgCannotRun,
                      kRunStateRunningText,
                      'R',
                      'U'};
constexpr Switch kStop{false,
                       ControllerRunState::Stopped,
                       ControllerRunState::Running,
                       kMsgAlreadyStopped,
                       kMsgCannotStop,
                       kRunStateStoppedText,
                       'S',
                       'T'};

void SwitchController(OnlineState& online, ControllerCommandHost& host, const Switch& to) {
    // Tested before the connection, so the simulator can be switched with no controller connected
    // and nothing goes over the line.
    if (online.simulating) {
        // The pane follows only when the host reports that the simulated run flag was set.
        if (host.SetSimulatedRun(to.run)) host.SetRunStatePane(to.paneText);
        return;
    }
    if (!online.IsConnected()) {
        host.ShowMessage(kMsgNotConnected);
        return;
    }
    uint8_t reply[kCommandReplySize] = {};
    if (const int32_t message = SendStatusRequest(online, reply); message != 0) {
        host.ShowMessage(message);
        return;
    }
    const StatusReading status = ReadStatusReply(reply);
    if (!status.recognised) {
        host.ShowMessage(kMsgStateReadFailed);
        return;
    }
    // Run on a controller that answers 'R' stops here with the already-running text, and no
    // command frame goes out.
    if (status.state == to.already) {
        host.ShowMessage(to.alreadyText);
        return;
    }
    // A state byte that is neither "R" nor "S" is taken as the state asked
    // for: nothing is sent.
    if (status.state != to.from) {
        host.SetRunStatePane(to.paneText);
        return;
    }
    uint8_t request[kShortFrameLength];
    BuildSystemCommand(online.station, to.p1, to.p2, request);
    uint8_t answer[kCommandReplySize] = {};
    if (const int32_t message = RoadExchange(online, request, sizeof request, answer, sizeof answer);
        message != 0) {
        host.ShowMessage(message);
        return;
    }
    // A delivered reply is not yet consent: it must be the one that belongs to the command sent,
    // or the refused text is shown and the pane keeps its old state.
    const bool accepted = to.run ? IsRunReply(answer) : IsStopReply(answer);
    if (accepted)
        host.SetRunStatePane(to.paneText);
    else
        host.ShowMessage(to.refusedText);
}

} // namespace

StatusReading ReadStatusReply(std::span<const uint8_t> reply) {
    StatusReading reading;
    // The size is tested first, so a short span is never indexed. On a mismatch the default
    // reading goes back, with recognised false.
    if (reply.size() < kCommandReplySize || reply[1] != kSystemCommand || reply[2] != 0xFF ||
        reply[3] != 0x02)
        return reading;
    reading.recognised = true;
    reading.state = reply[4] == 'R'   ? ControllerRunState::Running
                    : reply[4] == 'S' ? ControllerRunState::Stopped
                                      : ControllerRunState::Other;
    return reading;
}

// The array reference fixes the buffer at 8 bytes and lets sizeof give the reply length to
// RoadExchange; a plain pointer would give the pointer's size instead.
int32_t SendStatusRequest(OnlineState& online, uint8_t (&reply)[8]) {
    uint8_t request[kShortFrameLength];
    BuildStatusRequest(online.station, request);
    return RoadExchange(online, request, sizeof request, reply, sizeof reply);
}

bool CanRunOrStop(const OnlineState& online) {
    return online.IsConnected() || online.simulating;
}

void RunController(OnlineState& online, ControllerCommandHost& host) {
    SwitchController(online, host, kRun);
}

void StopController(OnlineState& online, ControllerCommandHost& host) {
    SwitchController(online, host, kStop);
}

} // namespace qv
