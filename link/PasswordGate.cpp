/*
 * Decides from the controller's password level whether a transfer may go on, asking for the
 * password and sending it when the level demands one. PassPasswordGate reads the level and hands
 * it to RunPasswordGate, whose asking rule the caller can replace. An accepted password is
 * recorded in the document's passwordUnlocked, which the default rule consults at the next
 * transfer.
 */
#include "link/PasswordGate.h"
#include "link/FunctionCodes.h"
#include "link/PasswordDialogChecks.h"

#include "document/ProjectDocument.h"
#include "link/ControllerWordReads.h"
#include "link/FrameBuilders.h"
#include "link/LinkResultMessages.h"
#include "link/TransferExchange.h"
#include "link/TransferPrompt.h"

#include <string>

namespace qv {

namespace {

constexpr int32_t kPasswordGateLevelUnreadableText = 62722;
constexpr uint16_t kPasswordGateUnlockLevel = 4;

} // namespace

bool PasswordLevelAsks(int32_t level, int32_t passwordUnlocked) {
    if (level >= 1 && level <= 3) return true;
    // Level 1100 asks while passwordUnlocked is 0 and passes once it is 1; levels 1-3 above ask
    // regardless of it.
    return passwordUnlocked == 0 && level >= 1024 && level <= 1279;
}

int32_t RunPasswordGate(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt, int32_t level,
                        int32_t cancelText) {
    return RunPasswordGate(document, online, prompt, level, cancelText, PasswordLevelAsks);
}

int32_t RunPasswordGate(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt, int32_t level,
                        int32_t cancelText, PasswordAskRule asks) {
    if (!asks(level, document.passwordUnlocked)) {
        // A level that does not ask passes without a password frame, except -1, which means the
        // level could not be read and stops the transfer.
        if (level != -1) return 1;
        SetTransferError(document, kPasswordGateLevelUnreadableText);
        return 0;
    }
    std::string password;
    if (!prompt.AskPassword(password)) {
        SetTransferError(document, cancelText);
        return 0;
    }
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return 0;
    uint8_t request[kPasswordFrameLength];
    const uint16_t length = MakePasswordFrame(online.station, password, kPasswordGateUnlockLevel, request);
    if (length == 0) {
        // Not eight digits: no controller takes it.
        SetTransferError(document, kWrongPasswordText);
        return 0;
    }
    uint8_t reply[8] = {};
    if (!TransferExchange(document, *link, request, length, reply, sizeof reply, kSystemCommand,
                          kWrongPasswordText))
        return 0;
    // Set only after the exchange succeeds, so a refused password or a failed link leaves the flag
    // as it was.
    document.passwordUnlocked = 1;
    return 1;
}

int32_t PassPasswordGate(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                         int32_t cancelText) {
    return RunPasswordGate(document, online, prompt, ReadPasswordLevel(document, online), cancelText);
}

} // namespace qv
