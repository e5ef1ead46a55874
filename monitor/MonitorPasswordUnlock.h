#pragma once
// The controller's password check before a device monitor reads or writes:
// the level word tells whether the password is needed; the password typed
// is sent only when it is 8 hexadecimal digits. Runs on the online worker;
// the question goes through the prompt interface.
#include <cstdint>

namespace qv {

class OnlineState;
class TransferPrompt;

enum class MonitorUnlockUse : uint8_t { Read, Write };

// The level word as read (0xF0EA) with the stored levels from 5 up raised
// by 1020 (5 becomes 0x401); whether it asks for the use. unlocked: the
// project's password-entered flag.
int32_t MonitorPasswordLevel(int32_t word);
bool MonitorUnlockAsks(int32_t level, MonitorUnlockUse use, bool unlocked);

struct MonitorUnlockResult {
    bool passed = false;
    // The message to show when it did not pass (0: cancelled).
    int32_t message = 0;
    // The controller accepted the password just given.
    bool unlocked = false;
};

MonitorUnlockResult RunMonitorUnlock(OnlineState& online, TransferPrompt& prompt, MonitorUnlockUse use,
                                     bool unlocked);

} // namespace qv
