/*
 * Reads the controller's password level and, where the level and the intended use call for it,
 * asks for the password and sends it. The steps run in a fixed order and the first failure returns
 * with passed still false. Passing without a question leaves the unlocked result false, as it
 * reports only a password accepted in this call.
 */
#include "monitor/MonitorPasswordUnlock.h"

#include "link/ElementSettingsGate.h"
#include "link/FrameBuilders.h"
#include "link/FunctionCodes.h"
#include "link/PasswordEntry.h"
#include "link/RoadSteps.h"
#include "link/TransferPrompt.h"

#include <string>

namespace qv {

namespace {

constexpr uint16_t kMonitorUnlockLevelValue = 4;
constexpr uint8_t kMonitorLevelHigh = 0xF0;
constexpr uint8_t kMonitorLevelLow = 0xEA;

} // namespace

int32_t MonitorPasswordLevel(int32_t word) {
    return word > 4 ? word + 1020 : word;
}

// Level 1 asks even when already unlocked, while 0x401 and 0x403 ask only until then. Levels 3 and
// 0x403 concern writing alone.
bool MonitorUnlockAsks(int32_t level, MonitorUnlockUse use, bool unlocked) {
    if (use == MonitorUnlockUse::Read) return level == 1 || (!unlocked && level == 0x401);
    return level == 1 || level == 3 || (!unlocked && (level == 0x401 || level == 0x403));
}

MonitorUnlockResult RunMonitorUnlock(OnlineState& online, TransferPrompt& prompt, MonitorUnlockUse use,
                                     bool unlocked) {
    MonitorUnlockResult result;
    uint8_t request[8];
    BuildDataReadFrame(online.station, 1, request, kMonitorLevelHigh, kMonitorLevelLow);
    uint8_t reply[7] = {};
    if ((result.message = RoadExchange(online, request, sizeof request, reply, sizeof reply)) != 0)
        return result;
    if (reply[1] != kDataRead) {
        result.message = kMsgLevelUnreadable;
        return result;
    }
    // The word follows station, function and byte count, high byte first: 0x00 0x07 gives 7,
    // raised to 0x403.
    const int32_t level = MonitorPasswordLevel(reply[3] << 8 | reply[4]);
    if (MonitorUnlockAsks(level, use, unlocked)) {
        std::string password;
        // Cancelling returns with message 0, which tells it apart from a failure.
        if (!prompt.AskPassword(password)) return result;
        // Only 8 hexadecimal digits make a password frame; anything else is
        // refused before a byte is sent.
        if ((result.message = PasswordEntryMessage(password)) != 0) return result;
        uint8_t frame[kPasswordFrameLength];
        MakePasswordFrame(online.station, password, kMonitorUnlockLevelValue, frame);
        uint8_t answer[8] = {};
        if ((result.message = RoadExchange(online, frame, sizeof frame, answer, sizeof answer)) != 0)
            return result;
        // A completed exchange is not yet acceptance; the reply must also carry the system
        // command's function code.
        if (answer[1] != kSystemCommand) {
            result.message = kMsgWrongPassword;
            return result;
        }
        result.unlocked = true;
    }
    result.passed = true;
    return result;
}

} // namespace qv
