#include "link/PlcPasswordCommands.h"

#include "document/ProjectDocument.h"
#include "link/ControllerCommandFrames.h"
#include "link/ControllerWordReads.h"
#include "link/FrameBuilders.h"
#include "link/LinkResultMessages.h"
#include "link/OnlineState.h"
#include "link/PasswordDialogChecks.h"
#include "link/RoadSteps.h"
#include "link/StopRestartSteps.h"
#include "platform/UiServices.h"

namespace qv {

namespace {

constexpr int32_t kStatusFailedText = 61517; // "读状态失败!"
constexpr uint16_t kGivePassword = 4;        // the frame value that proves a password
constexpr uint16_t kClearPassword = 0;

bool OldFamily(int32_t family) {
    return family == 0 || family == 1;
}

bool Fail(int32_t messageId) {
    PostRoadMessage(messageId);
    return false;
}

// A family 0 or 1 controller that runs is stopped first, when the user
// agrees. Every link failure of these two exchanges shows 61489.
bool StopForPassword(OnlineState& online, int32_t family, PlcPasswordHost& host) {
    if (!OldFamily(family)) return true;
    uint8_t request[kShortFrameLength];
    BuildStatusRequest(online.station, request);
    uint8_t reply[kCommandReplySize] = {};
    if (RoadExchange(online, request, sizeof request, reply, sizeof reply) != 0)
        return Fail(kMsgTransferComm);
    const std::optional<bool> running = RunStateFromReply(reply);
    if (!running) return Fail(kStatusFailedText);
    if (!*running) return true;
    if (host.Ask(kStopForWriteQuestion, kRunStopWarningCaption, MsgBox::OkCancel | MsgBox::IconInformation) !=
        MsgBox::IdOk)
        return false;
    if (const int32_t message = SendStopCommand(online, kMsgTransferComm)) return Fail(message);
    return true;
}

// One password frame: 0 when the controller accepted it, else the message
// (the link's, or refusedText).
int32_t SendPassword(OnlineState& online, const std::string& password, uint16_t value, int32_t refusedText) {
    uint8_t request[kPasswordFrameLength];
    // The dialogs accept only 8 hexadecimal digits; anything else is
    // refused without a frame.
    const uint16_t length = MakePasswordFrame(online.station, password, value, request);
    if (length == 0) return refusedText;
    uint8_t reply[kCommandReplySize] = {};
    if (const int32_t message = RoadExchange(online, request, length, reply, sizeof reply)) return message;
    return IsPasswordReply(reply) ? 0 : refusedText;
}

// Proves a password; the document then knows the controller is unlocked.
bool PlcPasswordCommandsGivePassword(ProjectDocument& document, OnlineState& online,
                                     const std::string& password, int32_t refusedText) {
    if (const int32_t message = SendPassword(online, password, kGivePassword, refusedText))
        return Fail(message);
    document.passwordUnlocked = 1;
    return true;
}

// A new password for a family 0 or 1 controller now; for the others with
// the next program write.
void ApplyNewPassword(ProjectDocument& document, OnlineState& online, int32_t family,
                      DeferredPlcPassword& deferred, const std::string& password, int32_t levelIndex) {
    const int32_t level = levelIndex + 1;
    if (!OldFamily(family)) {
        deferred.password = password;
        deferred.level = level;
        return;
    }
    if (const int32_t message = SendPassword(online, password, uint16_t(level), kPasswordSetFailedText)) {
        Fail(message);
        return;
    }
    // The new password must be given before the next protected transfer.
    document.passwordUnlocked = 0;
}

// The opening of the commands that change the password: connected, a
// family 0 or 1 controller stopped, the password level read. -1 when one of
// them failed (its message posted) or the user kept the controller running.
int32_t LevelForChange(ProjectDocument& document, OnlineState& online, int32_t family,
                       PlcPasswordHost& host) {
    if (!online.IsConnected()) {
        Fail(kMsgNotConnected);
        return -1;
    }
    if (!StopForPassword(online, family, host)) return -1;
    const int32_t level = ReadPasswordLevel(document, online);
    if (level == -1) Fail(kPasswordLevelFailedText);
    return level;
}

} // namespace

bool PlcPasswordExists(int32_t level) {
    return (level >= 1 && level <= 3) || (level >= 1025 && level <= 1027);
}

void SetPlcPassword(ProjectDocument& document, OnlineState& online, int32_t family, PlcPasswordHost& host,
                    DeferredPlcPassword& deferred) {
    const int32_t level = LevelForChange(document, online, family, host);
    if (level == -1) return;
    std::string password;
    int32_t levelIndex = 1;
    if (PlcPasswordExists(level)) {
        std::string oldPassword;
        if (!host.AskPasswordChange(oldPassword, password, levelIndex)) return;
        if (!PlcPasswordCommandsGivePassword(document, online, oldPassword, kWrongPasswordText)) return;
    } else if (!host.AskNewPassword(password, levelIndex)) {
        return;
    }
    ApplyNewPassword(document, online, family, deferred, password, levelIndex);
}

void UnlockPlcPassword(ProjectDocument& document, OnlineState& online, PlcPasswordHost& host) {
    if (!online.IsConnected()) {
        Fail(kMsgNotConnected);
        return;
    }
    const int32_t level = ReadPasswordLevel(document, online);
    if (level == -1) {
        Fail(kPasswordLevelFailedText);
        return;
    }
    if (!PlcPasswordExists(level)) return;
    std::string password;
    if (!host.AskPassword(password)) return;
    PlcPasswordCommandsGivePassword(document, online, password, kWrongPasswordText);
}

void DeletePlcPassword(ProjectDocument& document, OnlineState& online, int32_t family, PlcPasswordHost& host,
                       DeferredPlcPassword& deferred) {
    const int32_t level = LevelForChange(document, online, family, host);
    if (level == -1) return;
    if (!PlcPasswordExists(level)) {
        // No password to delete: the controller asks for none.
        document.passwordUnlocked = 1;
        return;
    }
    std::string password;
    if (!host.AskPassword(password)) return;
    if (!PlcPasswordCommandsGivePassword(document, online, password, kPasswordDeleteFailedText)) return;
    if (!OldFamily(family)) {
        deferred = DeferredPlcPassword{};
        PostRoadMessage(kPasswordDeletedLaterText);
        return;
    }
    if (const int32_t message =
            SendPassword(online, kNoProgramPassword, kClearPassword, kPasswordDeleteFailedText))
        Fail(message);
}

} // namespace qv
