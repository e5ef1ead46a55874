/*
 * Decides whether the set-value dialog may open by reading the controller's password level and,
 * where that level calls for it, sending a password the user enters. The result starts out closed
 * and is opened only at the very end, so every early return refuses; a message of 0 then means the
 * user cancelled. It works from the online state and the caller's unlocked flag alone and leaves
 * recording an unlock to the caller.
 */
#include "link/ElementSettingsGate.h"
#include "link/FunctionCodes.h"

#include "link/ControllerWordReads.h"
#include "link/FrameBuilders.h"
#include "link/PasswordEntry.h"
#include "link/RoadSteps.h"
#include "link/TransferPrompt.h"

#include <string>

namespace qv {

namespace {

constexpr uint16_t kElementSettingsGateUnlockLevel = 4;

} // namespace

bool ElementSettingsAsksPassword(int32_t level, bool unlocked) {
    if (level == 1 || level == 3) return true;
    return !unlocked && (level == 5 || level == 7);
}

ElementSettingsGateResult PassElementSettingsGate(OnlineState& online, TransferPrompt& prompt,
                                                  bool unlocked) {
    ElementSettingsGateResult result;
    uint8_t request[8];
    // The raw level word: this gate needs no project, so it reads without
    // ReadPasswordLevel's document error text.
    BuildDataReadFrame(online.station, 1, request, uint8_t(kPasswordLevelAddress >> 8),
                       uint8_t(kPasswordLevelAddress & 0xFF));
    uint8_t reply[7] = {};
    if (const int32_t message = RoadExchange(online, request, sizeof request, reply, sizeof reply);
        message != 0) {
        result.message = message;
        return result;
    }
    // The exchange can succeed with a reply of another function code; its bytes are then not a
    // level and must not be used as one.
    if (reply[1] != kDataRead) {
        result.message = kMsgLevelUnreadable;
        return result;
    }
    // The word follows station, function and byte count, high byte first: 00 05 is level 5.
    const int32_t level = reply[3] << 8 | reply[4];
    if (ElementSettingsAsksPassword(level, unlocked)) {
        std::string password;
        if (!prompt.AskPassword(password)) return result;
        // Only 8 hexadecimal digits make a password frame; anything else is
        // refused before a byte is sent.
        if ((result.message = PasswordEntryMessage(password)) != 0) return result;
        uint8_t frame[kPasswordFrameLength];
        MakePasswordFrame(online.station, password, kElementSettingsGateUnlockLevel, frame);
        uint8_t answer[8] = {};
        if (const int32_t message = RoadExchange(online, frame, sizeof frame, answer, sizeof answer);
            message != 0) {
            result.message = message;
            return result;
        }
        if (answer[1] != kSystemCommand) {
            result.message = kMsgWrongPassword;
            return result;
        }
        // Set only for a password accepted in this call. When none was asked it stays false, even
        // if the caller passed 'unlocked' as true.
        result.unlocked = true;
    }
    result.open = true;
    return result;
}

} // namespace qv
