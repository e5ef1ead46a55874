/*
 * Erases a stopped controller and reconnects to it afterwards. ClearPlc asks for the run state,
 * then for the user's consent, then reads the model, and sends the erase only when these have
 * passed. The first exchanges go through the shared request helpers, while the erase writes and
 * reads the link directly with a long pause between. SavedPortName turns a stored index into a
 * name of the kind the reopening takes.
 */
#include "link/ClearPlcCommand.h"
#include "link/FunctionCodes.h"

#include "link/ControllerCommandFrames.h"
#include "link/FrameBuilders.h"
#include "link/LinkResultMessages.h"
#include "link/ReplyCrc.h"
#include "link/RoadSteps.h"
#include "link/RunStopCommands.h"
#include "platform/UiServices.h"

#include <array>
#include <chrono>
#include <thread>

namespace qv {

namespace {

// The erase reply is read on its own after the pause: it counts only when it
// is whole, sound and a system command's.
bool ReadClearReply(CPlcLink& link) {
    uint8_t reply[kCommandReplySize] = {};
    uint32_t read = 0;
    if (link.ReadRaw(reply, sizeof reply, &read) != 0 || read != sizeof reply) return false;
    return reply[1] == kSystemCommand && CheckReplyCrc(reply, sizeof reply);
}

} // namespace

std::string SavedPortName(int32_t savedIndex) {
    // The index counts from zero, so 8 gives COM9 and 9 gives COM10, where Windows starts to need
    // the device prefix.
    if (savedIndex >= 0 && savedIndex <= 8) return "COM" + std::to_string(savedIndex + 1);
    if (savedIndex >= 9 && savedIndex <= 31) return "\\\\.\\COM" + std::to_string(savedIndex + 1);
    return {};
}

bool CanClearPlc(const OnlineState& online) {
    return online.IsConnected() && !online.monitoring;
}

void SleepPause(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void ClearPlc(OnlineState& online, ControllerCommandHost& host, const std::string& reopenPort,
              const ClearPause& pause) {
    uint8_t status[kCommandReplySize] = {};
    if (const int32_t message = SendStatusRequest(online, status); message != 0) {
        host.ShowMessage(message);
        return;
    }
    if (status[1] != kSystemCommand) {
        host.ShowMessage(kMsgClearFailed);
        return;
    }
    if (status[4] == 'R') {
        host.ShowMessage(kMsgClearWhileRunning);
        return;
    }
    if (host.Ask(kMsgClearConfirm, kMsgClearCaption, MsgBox::OkCancel | MsgBox::IconInformation) !=
        MsgBox::IdOk)
        return;

    // The model itself goes unused: the exchange only proves that the controller still answers
    // after a question that may have stood open for long.
    const std::array<uint8_t, 8> modelRead = BuildModelReadFrame(online.station);
    uint8_t model[kModelReplySize] = {};
    if (const int32_t message =
            RoadExchange(online, modelRead.data(), uint32_t(modelRead.size()), model, sizeof model);
        message != 0) {
        host.ShowMessage(message);
        return;
    }
    if (model[1] != kReadRegisters) {
        host.ShowMessage(kMsgClearFailed);
        return;
    }

    const std::shared_ptr<CPlcLink> link = online.ConnectedLink();
    if (!link) {
        host.ShowMessage(kMsgNotConnected);
        return;
    }
    uint8_t clear[kShortFrameLength] = {online.station, kSystemCommand, 0x43, 0x6C, 0x65, 0x61};
    // The CRC covers the six bytes before it and fills places 6 and 7, so they must be set first.
    AppendFrameCrc(clear, 6);
    uint32_t written = 0;
    link->WriteRaw(clear, sizeof clear, &written, nullptr, kClearWriteTimeoutMs);
    host.SetWaitCursor(true);
    pause(kClearPauseMs);
    const bool cleared = ReadClearReply(*link);
    host.SetWaitCursor(false);
    if (!cleared) {
        host.ShowMessage(kMsgClearFailed);
        return;
    }
    host.ShowMessage(kMsgClearDone);
    // The open port still has the old format, so it is closed before InitComm; only a result of 1
    // keeps the connection.
    link->Close();
    if (link->InitComm(reopenPort, kClearedBaud, 8, 0, 2.0f, kClearedReplyTimeoutMs, 2048, 2048) != 1)
        online.DropLink();
}

} // namespace qv
