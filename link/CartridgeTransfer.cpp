#include "link/CartridgeTransfer.h"
#include "link/FunctionCodes.h"

#include "core/controller/ModelFamilies.h"
#include "link/ControllerCommandFrames.h"
#include "link/ControllerWordReads.h"
#include "link/FrameBuilders.h"
#include "link/LinkMutex.h"
#include "link/LinkResultMessages.h"
#include "link/PasswordGate.h"
#include "link/PlcReadFunctions.h"
#include "link/ReplyCrc.h"
#include "link/RoadSteps.h"
#include "link/RunStopCommands.h"

#include <mutex>

namespace qv {

namespace {

constexpr uint16_t kModelRegister = 0x6279;
constexpr uint16_t kUnlockLevel = 4;

// The checks both directions make first: connected, not a QH controller, a
// version with cartridge commands. The model code on success.
bool CommonChecks(OnlineState& online, CartridgeHost& host, int32_t& modelCode) {
    if (!online.IsConnected()) {
        host.ShowMessage(kMsgNotConnected);
        return false;
    }
    const RoadRegister model = ReadRoadRegister(online, kModelRegister, kMsgTransferComm);
    if (model.message != 0) {
        host.ShowMessage(model.message);
        return false;
    }
    if (IsModelQH(model.value)) {
        host.ShowMessage(kMsgCartridgeQh);
        return false;
    }
    const RoadRegister version = ReadRoadRegister(online, kVersionRegister, kMsgTransferComm);
    if (version.message != 0) {
        host.ShowMessage(version.message);
        return false;
    }
    if (version.value < kCartridgeMinVersion) {
        host.ShowMessage(kMsgCartridgeOldVersion);
        return false;
    }
    modelCode = model.value;
    return true;
}

// The password level word, adjusted as the transfers read it (5 and above
// + 1020); false after its message.
bool ReadLevel(OnlineState& online, CartridgeHost& host, int32_t& level) {
    uint8_t request[kShortFrameLength];
    BuildDataReadFrame(online.station, 1, request, uint8_t(kPasswordLevelAddress >> 8),
                       uint8_t(kPasswordLevelAddress & 0xFF));
    uint8_t reply[kModelReplySize] = {};
    if (const int32_t message = RoadExchange(online, request, sizeof request, reply, sizeof reply);
        message != 0) {
        host.ShowMessage(message);
        return false;
    }
    if (reply[1] != kDataRead) {
        host.ShowMessage(kMsgCartridgeLevelUnread);
        return false;
    }
    level = reply[3] * 256 + reply[4];
    if (level > 4) level += 1020;
    return true;
}

// Asks for and gives the password when the level demands it; false after
// its message (or the cancel message).
bool GivePassword(OnlineState& online, CartridgeHost& host) {
    int32_t level = 0;
    if (!ReadLevel(online, host, level)) return false;
    if (!PasswordLevelAsks(level, host.PasswordUnlocked())) return true;
    std::string password;
    if (!host.AskPassword(password)) {
        host.ShowMessage(kMsgCartridgeCancelled);
        return false;
    }
    uint8_t request[kPasswordFrameLength];
    const uint16_t length = MakePasswordFrame(online.station, password, kUnlockLevel, request);
    if (length == 0) {
        // Not eight digits: no controller takes it.
        host.ShowMessage(kMsgCartridgeWrongPassword);
        return false;
    }
    uint8_t reply[kCommandReplySize] = {};
    if (const int32_t message = RoadExchange(online, request, length, reply, sizeof reply); message != 0) {
        host.ShowMessage(message);
        return false;
    }
    if (reply[1] != kSystemCommand) {
        host.ShowMessage(kMsgCartridgeWrongPassword);
        return false;
    }
    return true;
}

// The controller must be stopped; false after its message.
bool CheckStopped(OnlineState& online, CartridgeHost& host) {
    uint8_t reply[kCommandReplySize] = {};
    if (const int32_t message = SendStatusRequest(online, reply); message != 0) {
        host.ShowMessage(message);
        return false;
    }
    const StatusReading status = ReadStatusReply(reply);
    if (!status.recognised) {
        host.ShowMessage(kMsgStateReadFailed);
        return false;
    }
    if (status.state == ControllerRunState::Running) {
        host.ShowMessage(kMsgCartridgeRunning);
        return false;
    }
    return true;
}

// Takes the line for the whole command, waiting at most
// kCartridgeLineWaitMs for an exchange in hand (the monitor's) to end.
bool TakeLine(std::unique_lock<std::recursive_mutex>& lock, CartridgeHost& host) {
    for (uint32_t waited = 0;; waited += kCartridgeLineStepMs) {
        if (lock.try_lock()) return true;
        if (waited >= kCartridgeLineWaitMs) return false;
        host.Pause(kCartridgeLineStepMs);
    }
}

// The cartridge command, the wait and the completion reply, with the line
// held throughout so that no other exchange comes between. True when the
// controller reported the copy done.
bool RunCartridgeTransfer(OnlineState& online, CartridgeHost& host, uint8_t number, const CartridgeWait& wait,
                          bool writeFirst) {
    const std::shared_ptr<CPlcLink> link = online.ConnectedLink();
    if (!link) return false;
    uint8_t command[kShortFrameLength];
    BuildCartridgeCommand(online.station, 0x00, number, command);
    std::unique_lock<std::recursive_mutex> lock(LinkMutex(), std::defer_lock);
    if (!TakeLine(lock, host)) return false;
    // A command that did not go out is never answered: no point waiting.
    auto write = [&] {
        return link->WriteRaw(command, sizeof command, nullptr, nullptr, kCartridgeWriteTimeoutMs) == 0;
    };
    if (writeFirst && !write()) return false;
    host.ShowProgress(wait.pauses, wait.textId);
    if (!writeFirst) {
        host.Pause(0);
        if (!write()) {
            host.HideProgress();
            return false;
        }
    }
    for (int32_t i = 0; i < wait.pauses; ++i) {
        host.SetProgress(i);
        host.Pause(wait.pauseMs);
    }
    uint8_t reply[kCommandReplySize] = {};
    uint32_t read = 0;
    const int32_t result = link->ReadRaw(reply, sizeof reply, &read);
    host.HideProgress();
    lock.unlock();
    return result == 0 && read == sizeof reply && reply[1] == kSystemCommand && reply[2] == 0xFF &&
           reply[3] == 0x04 && CheckReplyCrc(reply, sizeof reply);
}

} // namespace

bool AsksCartridgeNumber(int32_t modelCode, int32_t version) {
    return (IsModelVB8(modelCode) && version > 17) || (IsModelMV200(modelCode) && version > 16) ||
           (IsModelMV300(modelCode) && version > 16);
}

void PlcToCartridge(OnlineState& online, CartridgeHost& host) {
    int32_t modelCode = 0;
    if (!CommonChecks(online, host, modelCode)) return;
    if (!GivePassword(online, host)) return;
    if (!CheckStopped(online, host)) return;
    int32_t number = kCartridgeNoNumber;
    if (AsksCartridgeNumber(modelCode, ReadPlcVersion(online))) {
        int32_t choice = 0;
        int32_t chosen = 1;
        if (!host.ChooseCartridgeNumber(choice, chosen)) return;
        // The dialog keeps the number to 1-255.
        if (choice == 1 && chosen >= 1 && chosen <= 255) number = chosen;
    }
    const bool done = RunCartridgeTransfer(online, host, uint8_t(number), kToCartridgeWait, true);
    host.ShowMessage(done ? kToCartridgeWait.doneText : kToCartridgeWait.failedText);
}

void CartridgeToPlc(OnlineState& online, CartridgeHost& host) {
    int32_t modelCode = 0;
    if (!CommonChecks(online, host, modelCode)) return;
    if (!CheckStopped(online, host)) return;
    const bool done = RunCartridgeTransfer(online, host, 0, kFromCartridgeWait, false);
    host.ShowMessage(done ? kFromCartridgeWait.doneText : kFromCartridgeWait.failedText);
}

} // namespace qv
