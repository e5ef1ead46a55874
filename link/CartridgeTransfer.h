#pragma once
// The memory cartridge commands: the controller copies its program memory
// to a plugged-in cartridge (PLC to cartridge) or back (cartridge to PLC).
// The system checks that the controller can do it and is stopped, gives the
// password when the controller asks for one, sends one cartridge command,
// waits a fixed time with a progress window and reads the controller's
// completion reply. Runs on a worker; everything it shows or asks goes
// through the host. Every failure ends in one message box.
#include "link/OnlineState.h"

#include <cstdint>
#include <string>

namespace qv {

inline constexpr int32_t kMsgCartridgeQh = 62827;          // "QH机型无此功能!"
inline constexpr int32_t kMsgCartridgeOldVersion = 62828;  // "PLC版本太旧，不支持此功能!"
inline constexpr int32_t kMsgCartridgeLevelUnread = 62722; // "读密码标号出错!"
inline constexpr int32_t kMsgCartridgeCancelled = 62730;   // "读失败!"
inline constexpr int32_t kMsgCartridgeWrongPassword = 62727;
inline constexpr int32_t kMsgCartridgeRunning = 62821; // "PLC当前状态为RUN,不能执行该操作!"
inline constexpr int32_t kMsgToCartridgeText = 62857;  // progress text, PLC to cartridge
inline constexpr int32_t kMsgFromCartridgeText = 62858;
inline constexpr int32_t kMsgToCartridgeDone = 61689;     // "写成功"
inline constexpr int32_t kMsgToCartridgeFailed = 61545;   // "PLC->KMC出错!"
inline constexpr int32_t kMsgFromCartridgeDone = 62822;   // "读成功!"
inline constexpr int32_t kMsgFromCartridgeFailed = 61546; // "KMC->PLC出错!"

// The oldest controller version word with cartridge commands.
inline constexpr int32_t kCartridgeMinVersion = 12;
// The number the PLC-to-cartridge command carries when none was chosen.
inline constexpr int32_t kCartridgeNoNumber = 255;

// The fixed wait of each direction: pauses of pauseMs, the progress bar
// running 0..pauses.
struct CartridgeWait {
    int32_t pauses = 0;
    uint32_t pauseMs = 0;
    int32_t textId = 0;
    int32_t doneText = 0;
    int32_t failedText = 0;
};
inline constexpr CartridgeWait kToCartridgeWait{30, 1500, kMsgToCartridgeText, kMsgToCartridgeDone,
                                                kMsgToCartridgeFailed};
inline constexpr CartridgeWait kFromCartridgeWait{20, 1000, kMsgFromCartridgeText, kMsgFromCartridgeDone,
                                                  kMsgFromCartridgeFailed};

// How long the command waits for the line before it gives up with the
// direction's failure message, and the step of that wait.
inline constexpr uint32_t kCartridgeLineWaitMs = 10000;
inline constexpr uint32_t kCartridgeLineStepMs = 20;
// The time allowed to write the cartridge command.
inline constexpr uint32_t kCartridgeWriteTimeoutMs = 800;

class CartridgeHost {
public:
    virtual ~CartridgeHost() = default;
    // A message box with the text of a string-table number.
    virtual void ShowMessage(int32_t messageId) = 0;
    // The password input dialog: true with the text on OK.
    virtual bool AskPassword(std::string& password) = 0;
    // The active document's password-unlocked flag; 0 without a document.
    virtual int32_t PasswordUnlocked() = 0;
    // The cartridge number dialog: false on Cancel; on OK the choice (0: no
    // number, 1: the number) and the number (1-255).
    virtual bool ChooseCartridgeNumber(int32_t& choice, int32_t& number) = 0;
    // The progress window: shown with range 0..upper, the text of textId
    // and position 0; moved on; hidden.
    virtual void ShowProgress(int32_t upper, int32_t textId) = 0;
    virtual void SetProgress(int32_t position) = 0;
    virtual void HideProgress() = 0;
    // Waits ms milliseconds (the worker sleeps; tests only count).
    virtual void Pause(uint32_t ms) = 0;
};

// Whether the PLC-to-cartridge command asks for a cartridge number: VB8
// controllers from version word 18, MV200 and MV300 from 17.
bool AsksCartridgeNumber(int32_t modelCode, int32_t version);

void PlcToCartridge(OnlineState& online, CartridgeHost& host);
void CartridgeToPlc(OnlineState& online, CartridgeHost& host);

} // namespace qv
