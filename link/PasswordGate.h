#pragma once
// The check every program, comment and parameter transfer makes before its
// first frame: when the controller's password level demands it, the user is
// asked for the password and it is given to the controller (a password frame
// with level value 4). The document remembers that the controller accepted
// a password on this connection, so that a stored level of 5 and above (a
// password given before) is asked only once.
#include "link/OnlineState.h"

#include <cstdint>

namespace qv {

class ProjectDocument;
class TransferPrompt;

// Texts of a cancelled password entry.
inline constexpr int32_t kReadCancelledText = 62730;  // "读失败!"
inline constexpr int32_t kWriteCancelledText = 62729; // "写失败!"

// Whether a password level read by ReadPasswordLevel asks for the password:
// levels 1-3 always, stored levels 5-259 (1024-1279) while the document has
// not unlocked the controller.
bool PasswordLevelAsks(int32_t level, int32_t passwordUnlocked);

// The gate with the level already read: 1 to go on; 0 with the reason in
// the document's error text (cancelText on Cancel, the link message, 62727
// for a refused password, 62722 for an unreadable level, -1).
int32_t RunPasswordGate(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt, int32_t level,
                        int32_t cancelText);
// Which levels ask, for transfers with their own rule.
using PasswordAskRule = bool (*)(int32_t level, int32_t passwordUnlocked);
// The same gate with the levels that ask decided by asks.
int32_t RunPasswordGate(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt, int32_t level,
                        int32_t cancelText, PasswordAskRule asks);
// Reads the level, then the gate.
int32_t PassPasswordGate(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                         int32_t cancelText);

} // namespace qv
