#pragma once
// The controller password commands: set (32962), unlock (32963) and delete
// (32964) the password held by the connected controller. Each reads the
// controller's protection level first; a password is proven with a password
// frame of value 4 before it is changed or cleared. Families 0 and 1 take
// the change at once; families 2-5 take it with the next program write, so
// the new password is only kept (DeferredPlcPassword). Families 0 and 1
// stop a running controller first, with the user's consent, and leave it
// stopped.
//
// Runs on a worker thread: the dialogs and the question go through the
// host, every message is posted to the UI thread, and the command ends at
// its first failure.
#include "core/program/CProgramUnit.h"
#include "link/TransferPrompt.h"

#include <cstdint>
#include <string>

namespace qv {

class OnlineState;
class ProjectDocument;

inline constexpr int32_t kPasswordLevelFailedText = 62722;  // "读密码标号出错!"
inline constexpr int32_t kPasswordSetFailedText = 62726;    // "设置密码失败!"
inline constexpr int32_t kPasswordDeleteFailedText = 62728; // "删除密码失败 !"
inline constexpr int32_t kPasswordDeletedLaterText = 62779; // "密码将在程序写入后被删除!"

// The password the next program write gives a family 2-5 controller, and
// its level (0: none).
struct DeferredPlcPassword {
    std::string password = kNoProgramPassword;
    int32_t level = 0;

    bool operator==(const DeferredPlcPassword&) const = default;
};

// The dialogs and the question of the commands (the password input dialog
// is TransferPrompt's). Each dialog has checked what was typed on OK.
class PlcPasswordHost : public TransferPrompt {
public:
    // A message box of string-table numbers; returns the button (MsgBox).
    virtual int Ask(int32_t textId, int32_t captionId, unsigned flags) = 0;
    // Dialog 200: the old password, the new one and the level radio index
    // (0-2); false on Cancel.
    virtual bool AskPasswordChange(std::string& oldPassword, std::string& newPassword,
                                   int32_t& levelIndex) = 0;
    // Dialog 199: the new password and the level radio index.
    virtual bool AskNewPassword(std::string& password, int32_t& levelIndex) = 0;
};

// Whether a protection level read holds a password to give: 1-3, or a
// stored level 5-7 (1025-1027).
bool PlcPasswordExists(int32_t level);

// The commands; deferred is the main frame's kept password, changed only
// for families 2-5.
void SetPlcPassword(ProjectDocument& document, OnlineState& online, int32_t family, PlcPasswordHost& host,
                    DeferredPlcPassword& deferred);
void UnlockPlcPassword(ProjectDocument& document, OnlineState& online, PlcPasswordHost& host);
void DeletePlcPassword(ProjectDocument& document, OnlineState& online, int32_t family, PlcPasswordHost& host,
                       DeferredPlcPassword& deferred);

} // namespace qv
