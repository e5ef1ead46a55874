#pragma once
// The password check of the element settings command before its set-value
// dialog opens on a connected controller: the controller's password level
// word decides whether the password is asked; an accepted password marks
// the project as having unlocked the controller.
//
// Runs on a worker: the question goes through TransferPrompt; every
// exchange is one bounded CommandSend.
#include "link/OnlineState.h"

#include <cstdint>

namespace qv {

class TransferPrompt;

inline constexpr int32_t kMsgLevelUnreadable = 62722; // "读密码标号出错!"
inline constexpr int32_t kMsgWrongPassword = 62727;   // "密码出错 !"

// Levels 1 and 3 ask every time; 5 and 7 only while the project has not
// unlocked the controller; any other level (0, 2, 4, 6, 8 and above) asks
// nothing.
bool ElementSettingsAsksPassword(int32_t level, bool unlocked);

struct ElementSettingsGateResult {
    // The set-value dialog may open.
    bool open = false;
    // The message to show when it may not (0: the user cancelled).
    int32_t message = 0;
    // The controller accepted the password just given.
    bool unlocked = false;
};

// Reads the level word (0xF0EA) and, when it asks, the password, which is
// sent with level value 4. unlocked: the project's password-unlocked flag
// (false without a project).
ElementSettingsGateResult PassElementSettingsGate(OnlineState& online, TransferPrompt& prompt, bool unlocked);

} // namespace qv
