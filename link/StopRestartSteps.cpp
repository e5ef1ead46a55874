/*
 * Carries out the question, stop and restart steps around a write. The two senders return 0 or a
 * message number and show nothing themselves; the two asking functions show that number, and they
 * change the run state pane only after the controller has confirmed.
 */
#include "link/StopRestartSteps.h"

#include "link/ControllerCommandFrames.h"
#include "link/FrameBuilders.h"
#include "link/RoadSteps.h"
#include "link/RunStopCommands.h"

namespace qv {

int32_t SendStopCommand(OnlineState& online, int32_t linkFailureMessage) {
    uint8_t request[kShortFrameLength];
    BuildSystemCommand(online.station, 'S', 'T', request);
    uint8_t reply[kCommandReplySize] = {};
    // linkFailureMessage replaces only a failed exchange; a delivered reply that is no stop reply
    // still gives kMsgCannotStop.
    if (const int32_t message = RoadExchange(online, request, sizeof request, reply, sizeof reply))
        return linkFailureMessage != 0 ? linkFailureMessage : message;
    return IsStopReply(reply) ? 0 : kMsgCannotStop;
}

int32_t SendRunCommand(OnlineState& online) {
    uint8_t request[kShortFrameLength];
    BuildSystemCommand(online.station, 'R', 'U', request);
    uint8_t reply[kCommandReplySize] = {};
    if (const int32_t message = RoadExchange(online, request, sizeof request, reply, sizeof reply))
        return message;
    return IsRunReply(reply) ? 0 : kMsgCannotRun;
}

bool StopAfterAsking(OnlineState& online, StopRestartHost& host, const StopQuestion& question) {
    if (!host.AskOkCancel(question.questionId, question.captionId)) return false;
    if (const int32_t message = SendStopCommand(online, question.linkFailureMessage)) {
        host.ShowMessage(message);
        return false;
    }
    host.SetRunStatePane(kRunStateStoppedText);
    return true;
}

bool OfferRestart(OnlineState& online, StopRestartHost& host) {
    // Declining counts as success: no frame is sent, the pane keeps its text, and false is left to
    // mean a failed run.
    if (!host.AskOkCancel(kRestartAfterWriteQuestion, kRunStopWarningCaption)) return true;
    if (const int32_t message = SendRunCommand(online)) {
        host.ShowMessage(message);
        return false;
    }
    host.SetRunStatePane(kRunStateRunningText);
    return true;
}

} // namespace qv
